#pragma once

#include <QPointer>

namespace tournel {

/// Lifetime guard for coroutines of QObjects: take one before the first co_await and check
/// `alive()` after every await; a result that arrives after the object is gone is dropped.
///
///     auto guard = lifeGuard(this);
///     auto zones = co_await api->getZones();
///     if (!guard) co_return;
template <class T>
class LifeGuard {
public:
    explicit LifeGuard(T* object) : _object(object) {}
    bool alive() const { return !_object.isNull(); }
    explicit operator bool() const { return alive(); }
    T* get() const { return _object.data(); }

private:
    QPointer<T> _object;
};

template <class T>
LifeGuard<T> lifeGuard(T* object) {
    return LifeGuard<T>(object);
}

} // namespace tournel
