#pragma once

// Records of the bin: soft-deleted records with what still refers to them, and the
// synchronisation state of the operators' devices. Keys are camelCase.

#include "model/JsonFwd.h"

#include <QList>
#include <QString>
#include <optional>

namespace tournel {

/// A live record that still points to the deleted one.
struct ActiveReference {
    QString id;
    QString name;

    static ActiveReference fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const ActiveReference&, const ActiveReference&) = default;
};

/// A record that was deleted together with the bin item.
struct CascadedBinItem {
    QString id;
    QString name;

    static CascadedBinItem fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const CascadedBinItem&, const CascadedBinItem&) = default;
};

/// One soft-deleted record.
struct BinItem {
    QString id;
    QString name;
    QString deletedAt;  // ISO-8601, kept as text
    int activeReferenceCount = 0;
    QList<ActiveReference> activeReferences;  // a value that is not an array reads as empty
    QList<CascadedBinItem> cascadedItems;     // likewise
    bool allDevicesSynced = true;
    QString parentName;  // e.g. the client of a location; may be empty

    static BinItem fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const BinItem&, const BinItem&) = default;
};

/// When an operator's device last synchronised.
struct SyncStatusEntry {
    QString employeeId;
    QString employeeName;
    std::optional<QString> deviceName;  // unused by the program, kept for round trips
    QString lastSyncAt;  // ISO-8601, kept as text

    static SyncStatusEntry fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const SyncStatusEntry&, const SyncStatusEntry&) = default;
};

} // namespace tournel
