#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tournel {

/// A failure of the pairing protocol itself: "PairingException: {message}".
class PairingException : public std::exception {
public:
    explicit PairingException(QString message);
    const QString& message() const { return _message; }
    QString text() const { return QStringLiteral("PairingException: ") + _message; }
    const char* what() const noexcept override { return _what.c_str(); }

private:
    QString _message;
    std::string _what;
};

/// A start or claim answer of the wrong shape: "FormatError: {path}: {detail}".
class PairingFormatError : public std::exception {
public:
    PairingFormatError(QString path, QString detail);
    const QString& path() const { return _path; }
    QString text() const { return QString::fromStdString(_what); }
    const char* what() const noexcept override { return _what.c_str(); }

private:
    QString _path;
    std::string _what;
};

/// No answer from the pairing server: "NetworkError: {reason}", the reason beginning with the
/// standard phrase of the failure ("Connection refused", "Failed host lookup", ...).
class PairingNetworkError : public std::exception {
public:
    explicit PairingNetworkError(QString reason);
    QString text() const { return QString::fromStdString(_what); }
    const char* what() const noexcept override { return _what.c_str(); }

private:
    std::string _what;
};

} // namespace tournel
