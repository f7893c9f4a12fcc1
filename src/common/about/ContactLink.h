#pragma once

#include <QString>
#include <QUrl>

namespace tournel {

/// The "mailto:" link to `address` with the query "subject=" followed by `subject`
/// (percent-encoded).
QUrl contactMailUrl(const QString& address, const QString& subject);

/// The text the contact QR code holds: the "mailto:" link to the address.
QString contactQrText(const QString& address);

} // namespace tournel
