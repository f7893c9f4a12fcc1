/*
 * Keeps an ordered list of serial-to-operator entries beside a hash from serial to list position.
 */
#include "PendingChanges.h"

namespace tournel {

PendingChanges::PendingChanges(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries)
        set(e.first, e.second);
}

void PendingChanges::set(const QString& serial, const QString& operatorId) {
    if (auto it = _index.constFind(serial); it != _index.constEnd()) {
        // An existing serial changes its value only and keeps its place.
        _entries[*it].second = operatorId;
        return;
    }
    _index.insert(serial, _entries.size());
    _entries.append({serial, operatorId});
}

void PendingChanges::remove(const QString& serial) {
    auto it = _index.find(serial);
    if (it == _index.end())
        return;
    const qsizetype at = *it;
    _index.erase(it);
    // Removing shifts later entries down, so their positions are rewritten: removing "a" from a,
    // b, c maps b to 0 and c to 1.
    _entries.removeAt(at);
    for (qsizetype i = at; i < _entries.size(); ++i)
        _index[_entries[i].first] = i;
}

void PendingChanges::clear() {
    _entries.clear();
    _index.clear();
}

const QString* PendingChanges::find(const QString& serial) const {
    auto it = _index.constFind(serial);
    return it == _index.constEnd() ? nullptr : &_entries[*it].second;
}

} // namespace tournel
