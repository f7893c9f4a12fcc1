#pragma once

#include <QString>

namespace tournel {

/// The rule that keeps the API key off the wire in clear: a server address must be https://,
/// except for a loopback host (localhost, 127.0.0.0/8, ::1), which may use http://. The
/// configure step of a release build applies the same rule to the environment file
/// (cmake/CheckServerAddresses.cmake); start-up applies it to the addresses it will use.
namespace ServerAddress {

/// True for "localhost", a dotted IPv4 address in 127.0.0.0/8 and "::1" (any case).
bool isLoopbackHost(const QString& host);

/// Empty when `url` may carry the key; otherwise the reason, naming the key and the value:
/// `TOURNEL_API_URL "http://api.example.com" is not an https:// address (http:// is allowed
/// only for localhost, 127.0.0.0/8 and ::1)`.
QString problem(const QString& key, const QString& url);

} // namespace ServerAddress

} // namespace tournel
