/*
 * Runs one process-wide queue of bottom notices. `show` announces each notice through `shown` and
 * queues it, and `_showNext` puts the head of the queue on screen with a single-shot timer for its
 * duration. The timer's timeout or `dismiss` clears it and moves on, while `clear` drops
 * everything.
 */
#include "feedback/SnackBar.h"

#include <QJSEngine>

namespace tournel {

SnackBar::SnackBar() {
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &SnackBar::dismiss);
}

SnackBar& SnackBar::instance() {
    static SnackBar snackBar;
    return snackBar;
}

SnackBar* SnackBar::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void SnackBar::show(const QString& text, Kind kind, int durationMs) {
    // A zero or negative duration falls back to the default, so the timer always gets a positive
    // wait: show(text, Info, 0) stays 4000 ms.
    const int duration = durationMs > 0 ? durationMs : defaultDuration;
    emit shown(text, int(kind), duration);
    _queue.enqueue({text, kind, duration});
    if (!_current)
        _showNext();
    else
        emit currentChanged();  // the pending count
}

void SnackBar::dismiss() {
    if (!_current)
        return;
    _timer.stop();
    _current.reset();
    _showNext();
}

void SnackBar::clear() {
    _timer.stop();
    _queue.clear();
    _current.reset();
    emit currentChanged();
}

void SnackBar::_showNext() {
    if (!_queue.isEmpty()) {
        _current = _queue.dequeue();
        _timer.start(_current->durationMs);
    }
    emit currentChanged();
}

} // namespace tournel
