/*
 * Turns a reply that failed without an HTTP answer into text led by a standard phrase. Known Qt
 * error codes map directly. Other errors are matched by words in the error string, and anything
 * unmatched is prefixed "SocketException".
 */
#include "net/TransportFailure.h"

#include <QNetworkReply>

namespace tournel {

QString transportFailureText(const QNetworkReply& reply) {
    const QString detail = reply.errorString();
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Connection refused (%1)").arg(detail);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Failed host lookup (%1)").arg(detail);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Connection reset by peer (%1)").arg(detail);
    case QNetworkReply::TimeoutError:
        return QStringLiteral("Connection timed out (%1)").arg(detail);
    case QNetworkReply::TemporaryNetworkFailureError:
    // A temporary failure and a failed network session both read as an unreachable network.
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("Network is unreachable (%1)").arg(detail);
    case QNetworkReply::SslHandshakeFailedError:
        // The connection ended before any request went out: no key was sent.
        return QStringLiteral("SocketException: the certificate of %1 was refused (%2)")
            .arg(reply.url().host(), detail);
    default:
        break;
    }
    // Socket errors that Qt reports as unknown keep the system's wording.
    const QString lower = detail.toLower();
    // The checks run in order on the lowercased text, so a message holding several of these words
    // gets the first match: unreachable, then no route, then reset.
    if (lower.contains(QLatin1String("network unreachable")) ||
        lower.contains(QLatin1String("network is unreachable")))
        return QStringLiteral("Network is unreachable (%1)").arg(detail);
    if (lower.contains(QLatin1String("no route")))
        return QStringLiteral("No route to host (%1)").arg(detail);
    if (lower.contains(QLatin1String("reset")))
        return QStringLiteral("Connection reset by peer (%1)").arg(detail);
    return QStringLiteral("SocketException: %1").arg(detail);
}

} // namespace tournel
