#include "model/Zone.h"
#include "model/Json.h"

namespace tournel {

Zone Zone::fromJson(const json::Object& o) {
    return Zone{o.string("zone_id"), o.string("name"), o.optString("deleted_at")};
}

json::Ordered Zone::toJson() const {
    json::Ordered o;
    json::put(o, "zone_id", zoneId);
    json::put(o, "name", name);
    json::putIf(o, "deleted_at", deletedAt);
    return o;
}

json::Ordered ZoneCreate::toJson() const {
    json::Ordered o;
    json::put(o, "zone_id", zoneId);
    json::put(o, "name", name);
    return o;
}

json::Ordered ZoneUpdate::toJson() const {
    json::Ordered o;
    json::put(o, "name", name);
    return o;
}

} // namespace tournel
