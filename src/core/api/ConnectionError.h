#pragma once

#include <QString>
#include <exception>

namespace tournel {

/// Why a panel could not talk to the server, as the connection-error view shows it.
enum class ConnectionErrorType {
    noNetwork,          ///< the workstation reaches no network or cannot resolve names
    serverUnavailable,  ///< everything else: the server refused, reset or failed
};

/// True when a failure is a transport failure rather than an answer from the server: a
/// `NetworkError`, or any failure whose text form holds one of the standard transport phrases
/// ("SocketException", "Connection refused", "Network is unreachable", "No route to host",
/// "Failed host lookup"), case-sensitive. An `ApiException` only qualifies through its text.
bool isConnectionError(const std::exception& error);
bool isConnectionError(std::exception_ptr error);

/// Classification of connection errors for the connection-error view.
class ConnectionErrorRule {
public:
    /// `noNetwork` when the lower-cased text form mentions an unreachable network, a missing
    /// route or a failed name lookup; `serverUnavailable` otherwise.
    static ConnectionErrorType _detectErrorType(const std::exception& error);
    static ConnectionErrorType _detectErrorType(std::exception_ptr error);
    /// The same rules applied to a text form (for failures already turned into text).
    static bool isConnectionErrorText(const QString& text);
    static ConnectionErrorType _detectErrorTypeOfText(const QString& text);
};

} // namespace tournel
