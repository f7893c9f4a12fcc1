/*
 * Maps machine types between JSON objects and the MachineType struct, and writes their creation
 * and update bodies. item_ids is always written, whatever the list holds.
 */
#include "model/MachineType.h"
#include "model/Json.h"

namespace tournel {

MachineType MachineType::fromJson(const json::Object& o) {
    return MachineType{
        o.string("machine_type_id"),
        o.string("name"),
        o.stringList("item_ids"),
        o.optString("deleted_at"),
    };
}

json::Ordered MachineType::toJson() const {
    json::Ordered o;
    json::put(o, "machine_type_id", machineTypeId);
    json::put(o, "name", name);
    o["item_ids"] = json::stringArray(itemIds);
    json::putIf(o, "deleted_at", deletedAt);
    return o;
}

json::Ordered MachineTypeCreate::toJson() const {
    json::Ordered o;
    json::put(o, "machine_type_id", machineTypeId);
    json::put(o, "name", name);
    o["item_ids"] = json::stringArray(itemIds);
    return o;
}

// An update body carries only the name: the id and item_ids are not part of it.
json::Ordered MachineTypeUpdate::toJson() const {
    json::Ordered o;
    json::put(o, "name", name);
    return o;
}

} // namespace tournel
