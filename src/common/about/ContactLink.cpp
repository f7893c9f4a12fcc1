/*
 * Builds mailto: text for a contact address: with a percent-encoded subject for the link, and
 * without one for the QR text.
 */
#include "ContactLink.h"

namespace tournel {

QUrl contactMailUrl(const QString& address, const QString& subject) {
    // Encoding keeps spaces, "&" and "=" in the subject from breaking the query; the address goes
    // in unencoded.
    const QByteArray encodedSubject = QUrl::toPercentEncoding(subject);
    return QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?subject=") +
                    QString::fromLatin1(encodedSubject),
                QUrl::StrictMode);
}

QString contactQrText(const QString& address) {
    return QStringLiteral("mailto:") + address;
}

} // namespace tournel
