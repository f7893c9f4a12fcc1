#include "api/ConnectionError.h"

#include "api/Errors.h"

#include <array>

namespace tournel {

namespace {

constexpr std::array kTransportPhrases = {
    "SocketException", "Connection refused", "Network is unreachable", "No route to host",
    "Failed host lookup",
};

constexpr std::array kNoNetworkPhrases = {
    "network is unreachable", "no route to host", "no address associated",
    "failed host lookup", "getaddrinfo failed",
};

} // namespace

bool ConnectionErrorRule::isConnectionErrorText(const QString& text) {
    for (const char* phrase : kTransportPhrases) {
        if (text.contains(QLatin1String(phrase), Qt::CaseSensitive))
            return true;
    }
    return false;
}

ConnectionErrorType ConnectionErrorRule::_detectErrorTypeOfText(const QString& text) {
    const QString lower = text.toLower();
    for (const char* phrase : kNoNetworkPhrases) {
        if (lower.contains(QLatin1String(phrase)))
            return ConnectionErrorType::noNetwork;
    }
    return ConnectionErrorType::serverUnavailable;
}

bool isConnectionError(const std::exception& error) {
    if (dynamic_cast<const NetworkError*>(&error))
        return true;
    return ConnectionErrorRule::isConnectionErrorText(errorText(error));
}

bool isConnectionError(std::exception_ptr error) {
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return isConnectionError(e);
    } catch (...) {
        return false;
    }
}

ConnectionErrorType ConnectionErrorRule::_detectErrorType(const std::exception& error) {
    return _detectErrorTypeOfText(errorText(error));
}

ConnectionErrorType ConnectionErrorRule::_detectErrorType(std::exception_ptr error) {
    return _detectErrorTypeOfText(errorText(error));
}

} // namespace tournel
