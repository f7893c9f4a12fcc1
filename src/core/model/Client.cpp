#include "model/Client.h"
#include "model/Json.h"

namespace tournel {

Client Client::fromJson(const json::Object& o) {
    static constexpr std::array<std::string_view, 14> keys{
        "client_id", "name",          "address",   "zone_id",   "visit_id",
        "phone",     "email",         "latitude",  "longitude", "locations",
        "machine_count", "critical_machine_count", "friction_machine_count", "deleted_at"};
    const json::Fields f(o, keys);
    Client c;
    // The id is pooled: each of the client's locations repeats it.
    c.clientId = f.sharedString(0);
    c.name = f.string(1);
    c.address = f.string(2);
    c.zoneId = f.optSharedString(3);
    c.visitId = f.optSharedString(4);
    c.phone = f.optString(5);
    c.email = f.optString(6);
    c.latitude = f.optReal(7);
    c.longitude = f.optReal(8);
    c.locations = f.list<ClientLocation>(9);
    c.machineCount = f.int32Or(10, 0);
    c.criticalMachineCount = f.int32Or(11, 0);
    c.frictionMachineCount = f.int32Or(12, 0);
    c.deletedAt = f.optSharedString(13);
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
