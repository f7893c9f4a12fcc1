#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The splash screen's one decision: whether this workstation holds an API key, read as soon
/// as the screen opens; half a second later every route is replaced by the main frame (key
/// held) or the pairing screen (no key).
class SplashScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// Wait before leaving the splash screen, in milliseconds.
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
public:
    static constexpr int defaultDelay = 500;

    explicit SplashScreenState(QObject* parent = nullptr);

    int delay() const { return _timer.interval(); }
    void setDelay(int ms);

    /// Reads `ApiService.hasApiKey` and starts the wait.
    Q_INVOKABLE void start();
    /// The route chosen by `start` ("/dashboard" or "/pairing"); empty before.
    QString target() const { return _target; }

signals:
    void delayChanged();

private:
    QTimer _timer;
    QString _target;
};

} // namespace tournel
