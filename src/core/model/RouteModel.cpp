#include "model/RouteModel.h"
#include "model/Json.h"

namespace tournel {

namespace {

void putDateTime(json::Ordered& o, const char* key, const std::optional<QDateTime>& t) {
    if (t)
        o[key] = t->toString(Qt::ISODateWithMs).toStdString();
}

} // namespace

VanStockItem VanStockItem::fromJson(const json::Object& o) {
    return VanStockItem{o.string("item_id"), o.real("loaded_quantity")};
}

json::Ordered VanStockItem::toJson() const {
    json::Ordered o;
    json::put(o, "item_id", itemId);
    o["loaded_quantity"] = loadedQuantity;
    return o;
}

RouteModel RouteModel::fromJson(const json::Object& o) {
    RouteModel r;
    r.companyId = o.string("company_id");
    r.routeId = o.string("route_id");
    r.employeeId = o.optString("employee_id");
    r.year = o.int32("year");
    r.weekNumber = o.int32("week_number");
    r.createdAt = o.optDateTime("created_at");
    r.updatedAt = o.optDateTime("updated_at");
    r.clientIds = o.stringList("client_ids");
    r.machineIds = o.stringList("machine_ids");
    r.vanStock = o.list<VanStockItem>("van_stock");
    return r;
}

json::Ordered RouteModel::toJson() const {
    json::Ordered o;
    json::put(o, "company_id", companyId);
    json::put(o, "route_id", routeId);
    json::putIf(o, "employee_id", employeeId);
    o["year"] = year;
    o["week_number"] = weekNumber;
    putDateTime(o, "created_at", createdAt);
    putDateTime(o, "updated_at", updatedAt);
    o["client_ids"] = json::stringArray(clientIds);
    o["machine_ids"] = json::stringArray(machineIds);
    o["van_stock"] = json::objectArray(vanStock);
    return o;
}

json::Ordered RouteCreate::toJson() const {
    json::Ordered o;
    json::put(o, "employee_id", employeeId);
    o["year"] = year;
    o["week_number"] = weekNumber;
    return o;
}

} // namespace tournel
