/*
 * Counts down to an expiry: each new expiry restarts the one-second timer and computes the
 * remaining seconds at once, and every tick recomputes them from the injected UTC clock. Signals
 * fire only when the remaining seconds or the running state actually change, and at zero the timer
 * stops so the display holds 0:00.
 */
#include "PairingCountDown.h"

#include "PairingFormat.h"

namespace tournel {

PairingCountDown::PairingCountDown(QObject* parent)
    : QObject(parent), _clock([] { return QDateTime::currentDateTimeUtc(); }) {
    _timer.setInterval(1000);
    connect(&_timer, &QTimer::timeout, this, &PairingCountDown::_tick);
}

void PairingCountDown::setExpiry(const QDateTime& expiry) {
    if (expiry == _expiry && expiry.isValid() == _expiry.isValid())
        return;
    _expiry = expiry;
    // Running state is compared before and after the restart, so a running count-down given
    // another valid expiry emits no runningChanged.
    const bool wasRunning = _timer.isActive();
    _timer.stop();
    if (_expiry.isValid()) {
        _timer.start();
        // Ticks at once so the text is right before the first second passes.
        _tick();
    }
    emit expiryChanged();
    if (wasRunning != _timer.isActive())
        emit runningChanged();
}

QString PairingCountDown::text() const {
    return formatCountDown(_remaining);
}

bool PairingCountDown::urgent() const {
    return _remaining < kCountDownUrgentBelow;
}

void PairingCountDown::_tick() {
    const int remaining = tournel::remainingSeconds(_expiry, _clock());
    if (remaining != _remaining) {
        _remaining = remaining;
        emit remainingChanged();
    }
    if (_remaining == 0 && _timer.isActive()) {
        _timer.stop();  // 0:00 stays
        emit runningChanged();
    }
}

} // namespace tournel
