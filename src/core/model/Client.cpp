#include "model/Client.h"
#include "model/Json.h"

namespace tournel {

Client Client::fromJson(const json::Object& o) {
    Client c;
    c.clientId = o.string("client_id");
    c.name = o.string("name");
    c.address = o.string("address");
    c.zoneId = o.optString("zone_id");
    c.visitId = o.optString("visit_id");
    c.phone = o.optString("phone");
    c.email = o.optString("email");
    c.latitude = o.optReal("latitude");
    c.longitude = o.optReal("longitude");
    c.locations = o.list<ClientLocation>("locations");
    c.machineCount = o.int32Or("machine_count", 0);
    c.criticalMachineCount = o.int32Or("critical_machine_count", 0);
    c.frictionMachineCount = o.int32Or("friction_machine_count", 0);
    c.deletedAt = o.optString("deleted_at");
    return c;
}

json::Ordered Client::toJson() const {
    json::Ordered o;
    json::put(o, "client_id", clientId);
    json::put(o, "name", name);
    json::put(o, "address", address);
    json::putIf(o, "zone_id", zoneId);
    json::putIf(o, "visit_id", visitId);
    json::putIf(o, "phone", phone);
    json::putIf(o, "email", email);
    json::putIf(o, "latitude", latitude);
    json::putIf(o, "longitude", longitude);
    if (!locations.isEmpty())
        o["locations"] = json::objectArray(locations);
    json::putIf(o, "deleted_at", deletedAt);
    return o;
}

json::Ordered ClientCreate::toJson() const {
    json::Ordered o = json::Ordered::object();
    json::putNonEmpty(o, "client_id", clientId);
    json::put(o, "name", name);
    json::put(o, "address", address);
    json::putNonEmpty(o, "zone_id", zoneId);
    json::putNonEmpty(o, "visit_id", visitId);
    json::putNonEmpty(o, "phone", phone);
    json::putNonEmpty(o, "email", email);
    json::putIf(o, "latitude", latitude);
    json::putIf(o, "longitude", longitude);
    return o;
}

json::Ordered ClientUpdate::toJson() const {
    json::Ordered o;
    json::put(o, "name", name);
    json::put(o, "address", address);
    json::putIf(o, "zone_id", zoneId);
    json::putIf(o, "visit_id", visitId);
    json::putIf(o, "phone", phone);
    json::putIf(o, "email", email);
    json::putIf(o, "latitude", latitude);
    json::putIf(o, "longitude", longitude);
    return o;
}

} // namespace tournel
