#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>

class QQuickWindow;

namespace tournel::app {

/// What the screenshot command was asked for.
struct ScreenshotRequest {
    QString file;                      ///< PNG to write
    QString route = QStringLiteral("/dashboard");
    int index = -1;                    ///< screen index of the main frame, -1 for home
    bool sidebarShown = true;
    QSize size{1280, 800};
};

/// Grabs a window once it has settled (no new frame for a short quiet time, or at the latest
/// after a time-out) and writes it as a PNG; then quits the application with 0, or 1 when the
/// image could not be written.
class Screenshot : public QObject {
    Q_OBJECT
public:
    Screenshot(QQuickWindow* window, QString file, QObject* parent = nullptr);
    void start();

private:
    void _capture();

    QPointer<QQuickWindow> _window;
    QString _file;
    QTimer _quiet;
    QTimer _deadline;
    bool _done = false;
};

} // namespace tournel::app
