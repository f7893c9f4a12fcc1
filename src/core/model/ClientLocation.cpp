#include "model/ClientLocation.h"
#include "model/Json.h"

namespace tournel {

ClientLocation ClientLocation::fromJson(const json::Object& o) {
    static constexpr std::array<std::string_view, 4> keys{"location_id", "client_id", "description",
                                                          "deleted_at"};
    const json::Fields f(o, keys);
    return ClientLocation{
        f.string(0),
        f.sharedString(1),  // the client's own id
        f.sharedString(2),
        f.optSharedString(3),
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
