#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

namespace tournel::app {

/// Start-up figures for scripts/bench, on when TOURNEL_STARTUP_PROBE is set: at the main
/// window's first frame, one line "first_frame_epoch_ms=N" (the script took the time before
/// starting the program); `settleMs` later, "rss_kb=N" (resident memory of the idle window
/// with its data loaded), then the program quits. With TOURNEL_STARTUP_PROBE_ROUTES (routes
/// separated by commas) it then opens each route in turn, as the user would one after the
/// other, and after each one's `settleMs` prints "route_rss_kb=ROUTE N" before quitting.
class StartupProbe : public QObject {
    Q_OBJECT
public:
    static bool wanted();
    StartupProbe(QQuickWindow* window, int settleMs);

private:
    void _firstFrame();
    void _nextRoute();

    QPointer<QQuickWindow> _window;
    int _settleMs;
    bool _seen = false;
    QStringList _routes;
};

/// The resident set size of this process in kB (VmRSS), or -1 where it cannot be read.
long residentKilobytes();

} // namespace tournel::app
