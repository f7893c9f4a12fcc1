#pragma once

#include "api/ConnectionError.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>

namespace tournel {

/// A failure as the screens present it. A failed load shows the connection-error view of
/// `errorType` when `isConnectionError` holds and the panel's own error view otherwise; a failed
/// action shows `actionMessage` in a bottom notice.
class FailureInfo {
    Q_GADGET
    QML_ANONYMOUS
    /// Whether something failed at all (false for the default value).
    Q_PROPERTY(bool failed MEMBER failed)
    Q_PROPERTY(bool isConnectionError MEMBER isConnectionError)
    /// A `ConnectionErrorType` value (0 noNetwork, 1 serverUnavailable).
    Q_PROPERTY(int errorType MEMBER errorType)
    /// The failure's text form, e.g. "ApiException: 503 - busy".
    Q_PROPERTY(QString text MEMBER text)
    /// The bottom-notice text of a failed action.
    Q_PROPERTY(QString actionMessage MEMBER actionMessage)
public:
    bool failed = false;
    bool isConnectionError = false;
    int errorType = int(ConnectionErrorType::serverUnavailable);
    QString text;
    QString actionMessage;

    ConnectionErrorType connectionErrorType() const { return ConnectionErrorType(errorType); }
    friend bool operator==(const FailureInfo&, const FailureInfo&) = default;
};

/// The common rule by which screens turn a failure into a message.
class FailureRule {
    Q_DECLARE_TR_FUNCTIONS(FailureRule)
public:
    static FailureInfo of(const std::exception& error);
    static FailureInfo of(std::exception_ptr error);
    /// "The server is temporarily unavailable. Please try again." for a connection error,
    /// otherwise "Error: {text}".
    static QString actionMessage(const std::exception& error);
    static QString actionMessage(std::exception_ptr error);
    /// The failure of a load started with no ApiService registered.
    static FailureInfo missingApi();
};

} // namespace tournel
