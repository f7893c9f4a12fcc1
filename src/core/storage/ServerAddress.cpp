#include "storage/ServerAddress.h"

#include <QRegularExpression>
#include <QUrl>

namespace tournel {

namespace {

struct Parts {
    QString scheme;
    QString host;
};

// Scheme and host read from the text as the configure step reads them: scheme up to "://",
// the authority up to the next "/", "?" or "#", user information dropped up to the last "@",
// an IPv6 host between brackets, the port dropped.
Parts split(const QString& url) {
    static const QRegularExpression shape(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://([^/?#]*)"));
    const auto m = shape.match(url);
    if (!m.hasMatch())
        return {};
    QString authority = m.captured(2);
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        authority = authority.mid(at + 1);
    QString host;
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        host = close < 0 ? QString() : authority.mid(1, close - 1);
    } else {
        host = authority.section(QLatin1Char(':'), 0, 0);
    }
    return {m.captured(1).toLower(), host.toLower()};
}

} // namespace

bool ServerAddress::isLoopbackHost(const QString& host) {
    const QString h = host.toLower();
    if (h == QLatin1String("localhost") || h == QLatin1String("::1"))
        return true;
    static const QRegularExpression ipv4(QStringLiteral("^127\\.([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})$"));
    const auto m = ipv4.match(h);
    if (!m.hasMatch())
        return false;
    for (int i = 1; i <= 3; ++i) {
        if (m.captured(i).toInt() > 255)
            return false;
    }
    return true;
}

QString ServerAddress::problem(const QString& key, const QString& url) {
    const Parts parts = split(url);
    if (parts.scheme == QLatin1String("https"))
        return QString();
    if (parts.scheme == QLatin1String("http") && isLoopbackHost(parts.host)) {
        // The host Qt will connect to must be the one read here, or a crafted text could pass
        // for a loopback address.
        const QUrl parsed(url, QUrl::StrictMode);
        if (parsed.isValid() && parsed.host().compare(parts.host, Qt::CaseInsensitive) == 0)
            return QString();
    }
    return QStringLiteral("%1 \"%2\" is not an https:// address (http:// is allowed only for "
                          "localhost, 127.0.0.0/8 and ::1)")
        .arg(key, url);
}

} // namespace tournel
