#include "services/Services.h"

namespace tournel {

Services& Services::instance() {
    static Services* registry = new Services;
    return *registry;
}

void Services::_put(const char* type, QObject* object, bool permanent) {
    auto it = _entries.find(type);
    if (it != _entries.end() && it->object && it->object != object) {
        Q_ASSERT_X(!it->permanent, "Services", "a permanent service cannot be replaced");
        delete it->object.data();
    }
    object->setParent(this);
    _entries.insert(type, Entry{object, permanent});
    emit changed();
}

QObject* Services::_get(const char* type) const {
    auto it = _entries.constFind(type);
    return it == _entries.constEnd() ? nullptr : it->object.data();
}

bool Services::_remove(const char* type) {
    auto it = _entries.find(type);
    if (it == _entries.end() || it->permanent)
        return false;
    delete it->object.data();
    _entries.erase(it);
    emit changed();
    return true;
}

void Services::reset() {
    for (auto& e : _entries)
        delete e.object.data();
    _entries.clear();
    emit changed();
}

} // namespace tournel
