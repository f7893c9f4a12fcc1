/*
 * Takes a one-shot screenshot of a Quick window and then ends the application. start() makes every
 * frame swap restart a quiet timer and also arms a deadline. Whichever timer fires first calls
 * _capture, which grabs the window, writes the PNG and exits with 0, or with 1 on failure.
 */
#include "Screenshot.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImage>
#include <QQuickWindow>

namespace tournel::app {

namespace {
// A capture needs 600 ms without a new frame; the 15 s deadline grabs anyway when the window never
// stops repainting.
constexpr int kQuietMs = 600;
constexpr int kDeadlineMs = 15000;
} // namespace

Screenshot::Screenshot(QQuickWindow* window, QString file, QObject* parent)
    : QObject(parent), _window(window), _file(std::move(file)) {
    _quiet.setSingleShot(true);
    _quiet.setInterval(kQuietMs);
    _deadline.setSingleShot(true);
    _deadline.setInterval(kDeadlineMs);
    connect(&_quiet, &QTimer::timeout, this, &Screenshot::_capture);
    connect(&_deadline, &QTimer::timeout, this, &Screenshot::_capture);
}

void Screenshot::start() {
    if (!_window) {
        qCritical().noquote() << "[Screenshot] No window to grab";
        QCoreApplication::exit(1);
        return;
    }
    // Every new frame restarts the quiet time: animations and late loads finish first.
    connect(_window, &QQuickWindow::frameSwapped, &_quiet, qOverload<>(&QTimer::start));
    _quiet.start();
    _deadline.start();
}

void Screenshot::_capture() {
    if (_done || !_window)
        return;
    // Both timers can fire, and a late frame can restart the quiet timer, so the flag lets only
    // the first timeout capture and exit.
    _done = true;
    const QImage image = _window->grabWindow();
    const bool written = !image.isNull() && image.save(_file, "PNG");
    if (written)
        qInfo().noquote() << "[Screenshot] Wrote" << _file;
    else
        qCritical().noquote() << "[Screenshot] Could not write" << _file;
    QCoreApplication::exit(written ? 0 : 1);
}

} // namespace tournel::app
