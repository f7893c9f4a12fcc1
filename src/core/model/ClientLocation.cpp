#include "model/ClientLocation.h"
#include "model/Json.h"

namespace tournel {

ClientLocation ClientLocation::fromJson(const json::Object& o) {
    return ClientLocation{
        o.string("location_id"),
        o.string("client_id"),
        o.string("description"),
        o.optString("deleted_at"),
    };
}

json::Ordered ClientLocation::toJson() const {
    json::Ordered o;
    json::put(o, "location_id", locationId);
    json::put(o, "client_id", clientId);
    json::put(o, "description", description);
    json::putIf(o, "deleted_at", deletedAt);
    return o;
}

json::Ordered ClientLocationCreate::toJson() const {
    json::Ordered o = json::Ordered::object();
    json::putNonEmpty(o, "location_id", locationId);
    json::put(o, "client_id", clientId);
    json::put(o, "description", description);
    return o;
}

json::Ordered ClientLocationUpdate::toJson() const {
    json::Ordered o;
    json::put(o, "location_id", locationId);
    json::put(o, "client_id", clientId);
    json::put(o, "description", description);
    return o;
}

} // namespace tournel
