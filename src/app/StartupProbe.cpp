/*
 * Prints start-up timing and memory lines for a benchmark script. The first swapped frame starts a
 * chain of single-shot timers, settleMs apart, that print the resident size, open the next listed
 * route and finally quit the application. residentKilobytes reads VmRSS from /proc/self/status.
 */
#include "StartupProbe.h"

#include "navigation/Navigator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace tournel::app {

bool StartupProbe::wanted() { return !qEnvironmentVariableIsEmpty("TOURNEL_STARTUP_PROBE"); }

StartupProbe::StartupProbe(QQuickWindow* window, int settleMs)
    : _window(window), _settleMs(settleMs),
      _routes(qEnvironmentVariable("TOURNEL_STARTUP_PROBE_ROUTES").split(u',', Qt::SkipEmptyParts)) {
    if (_window)
        connect(_window, &QQuickWindow::frameSwapped, this, &StartupProbe::_firstFrame);
}

void StartupProbe::_firstFrame() {
    // frameSwapped fires on every frame; _seen limits the timing line and the timer chain to the
    // first one.
    if (_seen)
        return;
    _seen = true;
    std::printf("first_frame_epoch_ms=%lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    std::fflush(stdout);
    QTimer::singleShot(_settleMs, this, [this] {
        std::printf("rss_kb=%ld\n", residentKilobytes());
        std::fflush(stdout);
        _nextRoute();
    });
}

void StartupProbe::_nextRoute() {
    if (_routes.isEmpty()) {
        QCoreApplication::quit();
        return;
    }
    // Entries are trimmed here, so spaces after the commas are allowed.
    const QString route = _routes.takeFirst().trimmed();
    Navigator::instance().pushNamed(route);
    QTimer::singleShot(_settleMs, this, [this, route] {
        std::printf("route_rss_kb=%s %ld\n", qPrintable(route), residentKilobytes());
        std::fflush(stdout);
        _nextRoute();
    });
}

long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace tournel::app
