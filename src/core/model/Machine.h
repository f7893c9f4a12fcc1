#pragma once

#include "model/JsonFwd.h"

#include <QString>
#include <optional>

namespace tournel {

/// A vending or coffee machine; its serial number is its identity.
struct Machine {
    QString serialNumber;
    std::optional<QString> machineTypeId;
    std::optional<QString> clientId;  // absent: not installed anywhere
    std::optional<QString> locationId;
    std::optional<QString> pendingSerial;  // a serial waiting to replace the current one
    std::optional<QString> pendingSince;   // time stamp of that change, kept as text
    std::optional<QString> deletedAt;

    static Machine fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const Machine&, const Machine&) = default;
};

/// Body of a machine creation: absent or empty references are left out.
struct MachineCreate {
    QString serialNumber;
    std::optional<QString> machineTypeId;
    std::optional<QString> clientId;
    std::optional<QString> locationId;

    json::Ordered toJson() const;
    friend bool operator==(const MachineCreate&, const MachineCreate&) = default;
};

/// Body of a machine update: references are sent whenever present, an empty text too.
struct MachineUpdate {
    QString serialNumber;
    std::optional<QString> machineTypeId;
    std::optional<QString> clientId;
    std::optional<QString> locationId;

    json::Ordered toJson() const;
    friend bool operator==(const MachineUpdate&, const MachineUpdate&) = default;
};

} // namespace tournel
