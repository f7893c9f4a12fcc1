#pragma once

#include <QString>
#include <exception>
#include <string>

namespace tournel {

/// Base of every failure the program raises itself. `text()` is the user-visible text form
/// that screens show after "Error: ".
class TournelError : public std::exception {
public:
    virtual QString text() const = 0;
    const char* what() const noexcept override;

private:
    mutable std::string _what;
};

/// A failed answer of the admin API: "ApiException: {status} - {message}".
class ApiException : public TournelError {
public:
    ApiException(int statusCode, QString message)
        : _statusCode(statusCode), _message(std::move(message)) {}
    int statusCode() const { return _statusCode; }
    const QString& message() const { return _message; }
    QString text() const override;

private:
    int _statusCode;
    QString _message;
};

/// A transport failure (no answer at all). The text carries the standard phrase of the
/// failure ("Connection refused", "Failed host lookup", ...) that the connection-error rule
/// recognises.
class NetworkError : public TournelError {
public:
    explicit NetworkError(QString message) : _message(std::move(message)) {}
    const QString& message() const { return _message; }
    QString text() const override { return QStringLiteral("NetworkError: ") + _message; }

private:
    QString _message;
};

/// An answer larger than the program reads (a limit against servers that send without end):
/// it was cut off and nothing of it was used. Not a connection error: the server did answer.
class AnswerTooLarge : public TournelError {
public:
    /// `oneEntry`: the answer is read entry by entry (the refills batch), and one entry alone
    /// passed the limit.
    AnswerTooLarge(QString request, qint64 limitBytes, bool oneEntry = false)
        : _request(std::move(request)), _limitBytes(limitBytes), _oneEntry(oneEntry) {}
    /// The request, as "GET /admin/clients".
    const QString& request() const { return _request; }
    QString text() const override;

private:
    QString _request;
    qint64 _limitBytes;
    bool _oneEntry;
};

/// JSON of the wrong shape. The path names the bad value, e.g. `clients[3].name`.
class FormatError : public TournelError {
public:
    FormatError(QString path, QString detail) : _path(std::move(path)), _detail(std::move(detail)) {}
    const QString& path() const { return _path; }
    const QString& detail() const { return _detail; }
    QString text() const override;

private:
    QString _path;
    QString _detail;
};

/// Text form of any exception, as screens show it: the program's own errors by `text()`,
/// anything else by `what()`.
QString errorText(const std::exception& e);
QString errorText(std::exception_ptr e);

} // namespace tournel
