/*
 * Stateless helpers behind the pairing screen's code and count-down texts.
 */
#include "PairingFormat.h"

namespace tournel {

QString formatPairingCode(const QString& code) {
    if (code.size() != 6)
        return code;
    return code.left(3) + QLatin1Char(' ') + code.right(3);
}

int remainingSeconds(const QDateTime& expiry, const QDateTime& now) {
    const qint64 ms = now.msecsTo(expiry);
    // Truncates: 1999 ms left gives 1, and a past expiry gives 0.
    return ms <= 0 ? 0 : int(ms / 1000);
}

QString formatCountDown(int seconds) {
    seconds = qMax(seconds, 0);
    // 247 seconds gives "4:07".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace tournel
