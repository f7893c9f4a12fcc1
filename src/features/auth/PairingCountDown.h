#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tournel {

/// The pairing screen's count-down to the code's expiry: recomputed at once when the expiry
/// changes, then every second; stays at 0:00 once there.
class PairingCountDown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The expiry to count down to; an invalid date-time stops the count-down.
    Q_PROPERTY(QDateTime expiry READ expiry WRITE setExpiry NOTIFY expiryChanged)
    /// Whole seconds left, never below 0.
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY remainingChanged)
    /// "m:ss".
    Q_PROPERTY(QString text READ text NOTIFY remainingChanged)
    /// True below 30 seconds (shown in red).
    Q_PROPERTY(bool urgent READ urgent NOTIFY remainingChanged)
    /// True while the one-second timer runs.
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    using Clock = std::function<QDateTime()>;

    explicit PairingCountDown(QObject* parent = nullptr);

    QDateTime expiry() const { return _expiry; }
    void setExpiry(const QDateTime& expiry);
    int remainingSeconds() const { return _remaining; }
    QString text() const;
    bool urgent() const;
    bool running() const { return _timer.isActive(); }

    /// The clock in UTC (tests move it) and the tick interval (tests shorten it).
    void setClock(Clock clock) { _clock = std::move(clock); }
    void setTickInterval(int ms) { _timer.setInterval(ms); }

signals:
    void expiryChanged();
    void remainingChanged();
    void runningChanged();

private:
    void _tick();

    QDateTime _expiry;
    int _remaining = 0;
    QTimer _timer;
    Clock _clock;
};

} // namespace tournel
