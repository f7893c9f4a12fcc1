#pragma once

// Small helpers shared by the unit tests.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <qcorotask.h>

#include <functional>

namespace tournel::test {

/// Runs a task to its end on a local event loop and returns its value (or rethrows).
template <class T>
T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}
inline void run(QCoro::Task<>&& task) { QCoro::waitFor(std::move(task)); }

/// Spins the event loop until `done` holds or `ms` pass; returns `done()`.
bool spinUntil(const std::function<bool()>& done, int ms = 5000);

/// Captures every qDebug/qInfo/qWarning line while alive.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    QStringList lines() const;
    bool contains(const QString& fragment) const;
    void clear();
};

/// A temporary profile: TOURNEL_PROFILE_DIR points at a fresh directory while alive.
class TempProfile {
public:
    TempProfile();
    ~TempProfile();
    QString path() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
    QByteArray _previous;
    bool _hadPrevious = false;
};

} // namespace tournel::test
