/*
 * Declares the machine type record with its JSON conversions, and two request bodies. The creation
 * body carries the id, name and item ids; the update body carries only the name.
 */
#pragma once

#include "model/JsonFwd.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tournel {

/// A machine model and the items it consumes.
struct MachineType {
    QString machineTypeId;
    QString name;
    QStringList itemIds;
    // Left out of the JSON that toJson writes when absent.
    std::optional<QString> deletedAt;

    static MachineType fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const MachineType&, const MachineType&) = default;
};

struct MachineTypeCreate {
    QString machineTypeId;
    QString name;
    QStringList itemIds;

    json::Ordered toJson() const;
    friend bool operator==(const MachineTypeCreate&, const MachineTypeCreate&) = default;
};

struct MachineTypeUpdate {
    QString name;

    json::Ordered toJson() const;
    friend bool operator==(const MachineTypeUpdate&, const MachineTypeUpdate&) = default;
};

} // namespace tournel
