#include "model/Item.h"
#include "model/Json.h"

namespace tournel {

Item Item::fromJson(const json::Object& o) {
    return Item{
        o.string("item_id"),
        o.string("name"),
        o.optString("category_id"),
        o.string("unit"),
        o.real("conversion_factor"),
        o.optString("deleted_at"),
    };
}

json::Ordered Item::toJson() const {
    json::Ordered o;
    json::put(o, "item_id", itemId);
    json::put(o, "name", name);
    json::putIf(o, "category_id", categoryId);
    json::put(o, "unit", unit);
    o["conversion_factor"] = conversionFactor;
    json::putIf(o, "deleted_at", deletedAt);
    return o;
}

json::Ordered ItemCreate::toJson() const {
    json::Ordered o;
    json::put(o, "item_id", itemId);
    json::put(o, "name", name);
    json::putOrNull(o, "category_id", categoryId);
    json::put(o, "unit", unit);
    o["conversion_factor"] = conversionFactor;
    return o;
}

json::Ordered ItemUpdate::toJson() const {
    json::Ordered o;
    json::put(o, "name", name);
    json::putOrNull(o, "category_id", categoryId);
    json::put(o, "unit", unit);
    o["conversion_factor"] = conversionFactor;
    return o;
}

} // namespace tournel
