#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

namespace tournel {

/// The application-wide service registry: long-lived services looked up by type.
/// The registry owns what is registered. Permanent services cannot be removed.
class Services : public QObject {
    Q_OBJECT
public:
    static Services& instance();

    template <class T>
    T* registerPermanent(T* service) {
        _put(T::staticMetaObject.className(), service, true);
        return service;
    }
    template <class T>
    T* registerService(T* service) {
        _put(T::staticMetaObject.className(), service, false);
        return service;
    }
    template <class T>
    T* find() const {
        return qobject_cast<T*>(_get(T::staticMetaObject.className()));
    }
    template <class T>
    bool isRegistered() const {
        return find<T>() != nullptr;
    }
    /// Removes and deletes a non-permanent service; returns false for a permanent or unknown one.
    template <class T>
    bool remove() {
        return _remove(T::staticMetaObject.className());
    }
    /// Forgets everything (tests only).
    void reset();

signals:
    void changed();

private:
    struct Entry {
        QPointer<QObject> object;
        bool permanent = false;
    };
    void _put(const char* type, QObject* object, bool permanent);
    QObject* _get(const char* type) const;
    bool _remove(const char* type);
    QHash<QByteArray, Entry> _entries;
};

} // namespace tournel
