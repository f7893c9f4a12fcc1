/*
 * Builds each pairing error's what() text once, at construction, into a string the exception owns.
 */
#include "pairing/PairingException.h"

namespace tournel {

// _message is declared before _what, so it is already set when text() reads it.
PairingException::PairingException(QString message)
    : _message(std::move(message)), _what(text().toStdString()) {}

PairingFormatError::PairingFormatError(QString path, QString detail)
    : _path(std::move(path)),
      _what(QStringLiteral("FormatError: %1: %2").arg(_path, detail).toStdString()) {}

PairingNetworkError::PairingNetworkError(QString reason)
    : _what((QStringLiteral("NetworkError: ") + reason).toStdString()) {}

} // namespace tournel
