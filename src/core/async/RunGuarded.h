#pragma once

#include <QObject>
#include <qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace tournel {

/// How a task ended: its value, or the failure it threw.
template <class T>
class Outcome {
public:
    static Outcome success(T value) {
        Outcome o;
        o._value.emplace(std::move(value));
        return o;
    }
    static Outcome failure(std::exception_ptr failure) {
        Outcome o;
        o._failure = std::move(failure);
        return o;
    }

    bool ok() const { return !_failure; }
    explicit operator bool() const { return ok(); }
    /// The failure; null when the task succeeded.
    std::exception_ptr failure() const { return _failure; }
    /// The value, or the failure rethrown.
    T& get() {
        if (_failure)
            std::rethrow_exception(_failure);
        return *_value;
    }

private:
    std::optional<T> _value;
    std::exception_ptr _failure;
};

template <>
class Outcome<void> {
public:
    static Outcome success() { return {}; }
    static Outcome failure(std::exception_ptr failure) {
        Outcome o;
        o._failure = std::move(failure);
        return o;
    }

    bool ok() const { return !_failure; }
    explicit operator bool() const { return ok(); }
    std::exception_ptr failure() const { return _failure; }
    /// Rethrows the failure, if any.
    void get() const {
        if (_failure)
            std::rethrow_exception(_failure);
    }

private:
    std::exception_ptr _failure;
};

/// Awaits `task` and returns how it ended; never throws. (Like every coroutine here, it awaits
/// only named tasks: GCC 12 corrupts class-type temporaries that live in a co_await
/// expression.)
template <class T>
QCoro::Task<Outcome<T>> settle(QCoro::Task<T> task) {
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            co_return Outcome<void>::success();
        } else {
            T value = co_await std::move(task);
            co_return Outcome<T>::success(std::move(value));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    co_return Outcome<T>::failure(std::move(failure));
}

/// Runs `task` and hands how it ended (`Outcome<T>`) to `onResult`, unless `context` has been
/// destroyed meanwhile: then the continuation never runs and the result is dropped.
///
/// The task does the awaiting and returns data; it does not touch `context`. Only the
/// continuation does, once, when everything has been awaited:
///
///     runGuarded(this, api->getZones(), [this](Outcome<QList<Zone>> zones) {
///         if (!zones) return _showError(zones.failure());
///         _setZones(zones.get());
///     });
///
/// A context that ends work of its own in its destructor (so that the task finishes inside
/// it) is still alive for the continuation then: it must mark itself closing first.
template <class T, class Context, class Callback>
    requires std::is_base_of_v<QObject, Context> && std::is_invocable_v<const Callback&, Outcome<T>>
void runGuarded(Context* context, QCoro::Task<T> task, Callback onResult) {
    QCoro::connect(settle(std::move(task)), context, std::move(onResult));
}

} // namespace tournel
