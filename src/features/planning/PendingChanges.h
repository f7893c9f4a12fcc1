#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace tournel {

/// Changes of attribution not saved yet: machine serial number -> operator identifier, where the
/// empty text means "detach from every route". Keeps the order in which serials were first set
/// (setting a serial again changes its value, not its place); looking a serial up is O(1).
class PendingChanges {
public:
    using Entry = QPair<QString, QString>;  // serial, operator ("" detaches)

    PendingChanges() = default;
    PendingChanges(std::initializer_list<Entry> entries);

    void set(const QString& serial, const QString& operatorId);
    void remove(const QString& serial);
    void clear();

    bool contains(const QString& serial) const { return _index.contains(serial); }
    /// The pending operator of a serial ("" to detach); nothing when the serial has no change.
    const QString* find(const QString& serial) const;
    bool isEmpty() const { return _entries.isEmpty(); }
    qsizetype size() const { return _entries.size(); }
    /// The entries in insertion order.
    const QList<Entry>& entries() const { return _entries; }

    friend bool operator==(const PendingChanges& a, const PendingChanges& b) {
        return a._entries == b._entries;
    }

private:
    QList<Entry> _entries;
    QHash<QString, qsizetype> _index;
};

} // namespace tournel
