/*
 * Reads and writes the nested weekly refill summaries. A batch holds weeks, a week holds
 * operators, an operator holds days, a day holds clients, a client holds machine visits, and a
 * visit holds refilled items. Each fromJson reads its scalar keys with a default and builds its
 * nested array of child records through list<T>. Each toJson writes the same keys back in the same
 * order, nesting the children with objectArray.
 */
#include "model/RefillSummary.h"
#include "model/Json.h"

namespace tournel {

RefillItem RefillItem::fromJson(const json::Object& o) {
    return RefillItem{o.stringOr("item_name"), o.realOr("quantity", 0.0), o.stringOr("unit")};
}

json::Ordered RefillItem::toJson() const {
    json::Ordered o;
    json::put(o, "item_name", itemName);
    o["quantity"] = quantity;
    json::put(o, "unit", unit);
    return o;
}

MachineVisit MachineVisit::fromJson(const json::Object& o) {
    return MachineVisit{
        o.stringOr("visit_id"),
        o.stringOr("machine_serial"),
        o.stringOr("machine_type_name"),
        o.stringOr("location_description"),
        o.stringOr("visit_time"),
        o.list<RefillItem>("items"),
    };
}

json::Ordered MachineVisit::toJson() const {
    json::Ordered o;
    json::put(o, "visit_id", visitId);
    json::put(o, "machine_serial", machineSerial);
    json::put(o, "machine_type_name", machineTypeName);
    json::put(o, "location_description", locationDescription);
    json::put(o, "visit_time", visitTime);
    o["items"] = json::objectArray(items);
    return o;
}

ClientVisits ClientVisits::fromJson(const json::Object& o) {
    return ClientVisits{
        o.stringOr("client_id"),
        o.stringOr("client_name"),
        o.stringOr("client_address"),
        o.int32Or("total_machines", 0),
        o.list<MachineVisit>("visits"),
    };
}

json::Ordered ClientVisits::toJson() const {
    json::Ordered o;
    json::put(o, "client_id", clientId);
    json::put(o, "client_name", clientName);
    json::put(o, "client_address", clientAddress);
    o["total_machines"] = totalMachines;
    o["visits"] = json::objectArray(visits);
    return o;
}

DaySummary DaySummary::fromJson(const json::Object& o) {
    DaySummary d;
    d.date = o.stringOr("date");
    d.dayOfWeek = o.int32Or("day_of_week", 0);
    d.plannedMachines = o.int32Or("planned_machines", 0);
    d.visitedMachines = o.int32Or("visited_machines", 0);
    // clients is set only when get returns the key's value; it is then parsed with readList under
    // the path of this object's clients member, so a faulty client is reported there. Otherwise it
    // stays nullopt, which toJson keeps apart from an empty list.
    if (auto clients = o.get("clients"))
        d.clients = json::readList<ClientVisits>(*clients, o.path().child("clients"));
    return d;
}

json::Ordered DaySummary::toJson() const {
    json::Ordered o;
    json::put(o, "date", date);
    o["day_of_week"] = dayOfWeek;
    o["planned_machines"] = plannedMachines;
    o["visited_machines"] = visitedMachines;
    // A nullopt list is written as null rather than dropped, so a day always carries its five
    // keys.
    o["clients"] = clients ? json::objectArray(*clients) : json::Ordered(nullptr);
    return o;
}

OperatorSummary OperatorSummary::fromJson(const json::Object& o) {
    return OperatorSummary{
        o.stringOr("operator_id"),
        o.stringOr("operator_name"),
        o.list<DaySummary>("days"),
    };
}

json::Ordered OperatorSummary::toJson() const {
    json::Ordered o;
    json::put(o, "operator_id", operatorId);
    json::put(o, "operator_name", operatorName);
    o["days"] = json::objectArray(days);
    return o;
}

DailySummaryResponse DailySummaryResponse::fromJson(const json::Object& o) {
    return DailySummaryResponse{
        o.int32Or("year", 0),
        o.int32Or("week_number", 0),
        o.stringOr("week_start_date"),
        o.list<OperatorSummary>("operators"),
    };
}

json::Ordered DailySummaryResponse::toJson() const {
    json::Ordered o;
    o["year"] = year;
    o["week_number"] = weekNumber;
    json::put(o, "week_start_date", weekStartDate);
    o["operators"] = json::objectArray(operators);
    return o;
}

// Reads the whole batch at once. ArrayMemberReader with the key weeks yields the same week objects
// one at a time, without holding the whole text.
DailySummaryBatchResponse DailySummaryBatchResponse::fromJson(const json::Object& o) {
    return DailySummaryBatchResponse{o.list<DailySummaryResponse>("weeks")};
}

json::Ordered DailySummaryBatchResponse::toJson() const {
    json::Ordered o;
    o["weeks"] = json::objectArray(weeks);
    return o;
}

} // namespace tournel
