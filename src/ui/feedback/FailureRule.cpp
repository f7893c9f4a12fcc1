/*
 * Turns exceptions into FailureInfo values. Both overloads of of() classify the error as a
 * connection error or not, and also take its connection error type and its text. The action
 * message comes from that classification, and actionMessage returns just that field.
 */
#include "feedback/FailureRule.h"

#include "api/Errors.h"

namespace tournel {

namespace {

FailureInfo makeInfo(bool connection, ConnectionErrorType type, const QString& text) {
    FailureInfo info;
    info.failed = true;
    info.isConnectionError = connection;
    info.errorType = int(type);
    info.text = text;
    info.actionMessage =
        connection ? FailureRule::tr("The server is temporarily unavailable. Please try again.")
                   : FailureRule::tr("Error: %1").arg(text);
    return info;
}

} // namespace

FailureInfo FailureRule::of(const std::exception& error) {
    return makeInfo(isConnectionError(error), ConnectionErrorRule::_detectErrorType(error),
                    errorText(error));
}

FailureInfo FailureRule::of(std::exception_ptr error) {
    // A null exception_ptr gives the default FailureInfo, with failed false and empty texts.
    if (!error)
        return {};
    return makeInfo(isConnectionError(error), ConnectionErrorRule::_detectErrorType(error),
                    errorText(error));
}

QString FailureRule::actionMessage(const std::exception& error) {
    return of(error).actionMessage;
}

QString FailureRule::actionMessage(std::exception_ptr error) {
    return of(error).actionMessage;
}

// isConnectionError stays false, so screens show their own error view with this fixed text.
FailureInfo FailureRule::missingApi() {
    FailureInfo missing;
    missing.failed = true;
    missing.text = QStringLiteral("ApiService is not registered");
    missing.actionMessage = tr("Error: %1").arg(missing.text);
    return missing;
}

} // namespace tournel
