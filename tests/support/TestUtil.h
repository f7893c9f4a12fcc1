#pragma once

// Small helpers shared by the unit tests.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

namespace tournel::test {

/// Runs a task to its end on a local event loop and returns its value (or rethrows).
/// QCoro 0.8's waitFor never returns when the task throws, so the failure is caught inside
/// a wrapping coroutine and rethrown here.
template <class T>
T run(QCoro::Task<T>&& task) {
    std::exception_ptr failure;
    auto wrapper = [](QCoro::Task<T> t, std::exception_ptr& out) -> QCoro::Task<std::optional<T>> {
        try {
            co_return co_await std::move(t);
        } catch (...) {
            out = std::current_exception();
        }
        co_return std::nullopt;
    };
    std::optional<T> value = QCoro::waitFor(wrapper(std::move(task), failure));
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*value);
}
inline void run(QCoro::Task<>&& task) {
    std::exception_ptr failure;
    auto wrapper = [](QCoro::Task<> t, std::exception_ptr& out) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            out = std::current_exception();
        }
    };
    QCoro::waitFor(wrapper(std::move(task), failure));
    if (failure)
        std::rethrow_exception(failure);
}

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
