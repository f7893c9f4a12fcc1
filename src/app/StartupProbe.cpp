#include "StartupProbe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace tournel::app {

bool StartupProbe::wanted() { return !qEnvironmentVariableIsEmpty("TOURNEL_STARTUP_PROBE"); }

StartupProbe::StartupProbe(QQuickWindow* window, int settleMs) : _window(window), _settleMs(settleMs) {
    if (_window)
        connect(_window, &QQuickWindow::frameSwapped, this, &StartupProbe::_firstFrame);
}

void StartupProbe::_firstFrame() {
    if (_seen)
        return;
    _seen = true;
    std::printf("first_frame_epoch_ms=%lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    std::fflush(stdout);
    QTimer::singleShot(_settleMs, this, [] {
        std::printf("rss_kb=%ld\n", residentKilobytes());
        std::fflush(stdout);
        QCoreApplication::quit();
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
