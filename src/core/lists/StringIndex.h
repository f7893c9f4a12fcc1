#pragma once

#include <QHashFunctions>
#include <QStringView>

#include <vector>

namespace tournel {

/// Positions of texts kept elsewhere (the ids of a record list), found by their text: one flat
/// open-addressing table of (hash, position) pairs, built once. No text is copied into it, so
/// building costs one hash per key and no allocation per key, and dropping it frees two
/// vectors; a QHash<QString, …> copies every key (an atomic reference each) into its nodes.
///
/// The texts are read back through `keyAt(position)`, which must give the same text for a
/// position as long as the index is used. When a text occurs at several positions the first
/// one is kept.
class StringIndex {
public:
    StringIndex() = default;
    /// An empty index with room for `expected` texts (it grows past that).
    explicit StringIndex(qsizetype expected) { _allocate(expected); }

    /// Indexes positions 0 … count − 1; `keyAt(i)` is the text at position i.
    template <class KeyAt>
    StringIndex(qsizetype count, KeyAt keyAt) : StringIndex(count) {
        for (qsizetype i = 0; i < count; ++i)
            insert(i, keyAt);
    }

    /// Adds a position unless its text is already there; returns the position the text has in
    /// the index (the earlier one, or `position`).
    template <class KeyAt>
    qsizetype insert(qsizetype position, KeyAt keyAt) {
        if (2 * (_count + 1) > qsizetype(_slots.size()))
            _allocate(2 * (_count + 1));
        const QStringView key = keyAt(position);
        const quint32 hash = hashOf(key);
        for (size_t i = hash & _mask;; i = (i + 1) & _mask) {
            Slot& slot = _slots[i];
            if (slot.position < 0) {
                slot = Slot{hash, qint32(position)};
                ++_count;
                return position;
            }
            if (slot.hash == hash && keyAt(slot.position) == key)
                return slot.position;
        }
    }

    /// The position of the text, or -1.
    template <class KeyAt>
    qsizetype find(QStringView key, KeyAt keyAt) const {
        if (_slots.empty())
            return -1;
        const quint32 hash = hashOf(key);
        for (size_t i = hash & _mask;; i = (i + 1) & _mask) {
            const Slot& slot = _slots[i];
            if (slot.position < 0)
                return -1;
            if (slot.hash == hash && keyAt(slot.position) == key)
                return slot.position;
        }
    }

    /// How many different texts are indexed.
    qsizetype size() const { return _count; }

private:
    struct Slot {
        quint32 hash = 0;
        qint32 position = -1;
    };
    static quint32 hashOf(QStringView key) { return quint32(qHash(key, size_t(0x9E3779B9u))); }

    // Room for `count` texts at most half full; the kept slots move by their hash alone.
    void _allocate(qsizetype count) {
        size_t capacity = 16;
        while (capacity < size_t(2 * count))
            capacity *= 2;
        if (capacity <= _slots.size())
            return;
        std::vector<Slot> old(capacity);
        old.swap(_slots);
        _mask = capacity - 1;
        for (const Slot& slot : old) {
            if (slot.position < 0)
                continue;
            size_t i = slot.hash & _mask;
            while (_slots[i].position >= 0)
                i = (i + 1) & _mask;
            _slots[i] = slot;
        }
    }

    std::vector<Slot> _slots;
    size_t _mask = 0;
    qsizetype _count = 0;
};

} // namespace tournel
