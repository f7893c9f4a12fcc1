/*
 * Maps a machine between its JSON object and the Machine struct, and writes the bodies of the
 * machine creation and update requests. Reading goes through a Fields view built over a fixed list
 * of keys. Writing builds an insertion-ordered JSON object key by key, so the keys come out in the
 * order they are put.
 */
#include "model/Machine.h"
#include "model/Json.h"

namespace tournel {

Machine Machine::fromJson(const json::Object& o) {
    // Each key's position here is the index the Fields accessors below use (serial_number is 0,
    // deleted_at is 6). Inserting or reordering a key changes which field reads which key.
    static constexpr std::array<std::string_view, 7> keys{
        "serial_number", "machine_type_id", "client_id", "location_id",
        "pending_serial", "pending_since", "deleted_at"};
    const json::Fields f(o, keys);
    // Types, clients and places repeat from machine to machine: pooled.
    return Machine{
        f.string(0),
        f.optSharedString(1),
        f.optSharedString(2),
        f.optSharedString(3),
        f.optString(4),
        f.optString(5),
        f.optSharedString(6),
    };
}

json::Ordered Machine::toJson() const {
    json::Ordered o;
    json::put(o, "serial_number", serialNumber);
    json::putIf(o, "machine_type_id", machineTypeId);
    json::putIf(o, "client_id", clientId);
    json::putIf(o, "location_id", locationId);
    json::putIf(o, "pending_serial", pendingSerial);
    json::putIf(o, "pending_since", pendingSince);
    json::putIf(o, "deleted_at", deletedAt);
    return o;
}

json::Ordered MachineCreate::toJson() const {
    json::Ordered o;
    json::put(o, "serial_number", serialNumber);
    json::putNonEmpty(o, "machine_type_id", machineTypeId);
    json::putNonEmpty(o, "client_id", clientId);
    json::putNonEmpty(o, "location_id", locationId);
    return o;
}

json::Ordered MachineUpdate::toJson() const {
    json::Ordered o;
    json::put(o, "serial_number", serialNumber);
    json::putIf(o, "machine_type_id", machineTypeId);
    json::putIf(o, "client_id", clientId);
    json::putIf(o, "location_id", locationId);
    return o;
}

} // namespace tournel
