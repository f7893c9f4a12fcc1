#pragma once

#include <QDateTime>
#include <QString>

namespace tournel {

/// The pairing code as shown: six characters as two groups of three ("ABC DEF"); any other
/// code as it is.
QString formatPairingCode(const QString& code);

/// Whole seconds from `now` to `expiry`, truncated, never below 0.
int remainingSeconds(const QDateTime& expiry, const QDateTime& now);

/// Minutes, ":", seconds on two digits ("4:07", "0:09").
QString formatCountDown(int seconds);

/// Below this many seconds the count-down turns red.
inline constexpr int kCountDownUrgentBelow = 30;

} // namespace tournel
