#include "model/Machine.h"
#include "model/Json.h"

namespace tournel {

Machine Machine::fromJson(const json::Object& o) {
    return Machine{
        o.string("serial_number"),
        o.optString("machine_type_id"),
        o.optString("client_id"),
        o.optString("location_id"),
        o.optString("pending_serial"),
        o.optString("pending_since"),
        o.optString("deleted_at"),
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
