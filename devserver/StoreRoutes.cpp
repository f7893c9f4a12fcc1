// Weekly routes: one per operator and ISO week, with its clients, machines and van stock.

#include "Store.h"
#include "StoreFields.h"

#include <map>

namespace tournel::devserver {

namespace {

// Link arrays keyed by route_id, loaded by three queries up front so that building each route is a
// map lookup rather than more queries.
struct RouteLinks {
    std::map<std::string, Json> clients, machines, vanStock;
};

// The links of one route, of the routes of one week, or of every route.
RouteLinks loadLinks(Database& db, const std::optional<std::string>& onlyRoute,
                     std::optional<std::pair<int, int>> onlyWeek = std::nullopt) {
    RouteLinks links;
    // The same filter is appended to all three link tables, each of which has route_id. A route id
    // wins over a week; with neither, every link is loaded.
    std::string where;
    if (onlyRoute)
        where = " WHERE route_id = ?";
    else if (onlyWeek)
        where = " WHERE route_id IN (SELECT route_id FROM routes WHERE year = ? AND week_number = ?)";
    auto collect = [&](const std::string& sql, std::map<std::string, Json>& into, bool stock) {
        // Ordering by route_id then position keeps each route's array in stored order. Parameters
        // bind in filter order: the route id alone, or the year then the week number.
        Statement s = db.prepare(sql + where + " ORDER BY route_id, position");
        if (onlyRoute)
            s.bind(1, *onlyRoute);
        else if (onlyWeek)
            s.bindAll(onlyWeek->first, onlyWeek->second);
        while (s.step()) {
            // Van stock rows become objects with item_id and loaded_quantity, while client and
            // machine rows become bare id strings.
            if (stock) {
                Json v;
                v["item_id"] = s.text(1);
                v["loaded_quantity"] = s.real(2);
                into[s.text(0)].push_back(std::move(v));
            } else {
                into[s.text(0)].push_back(s.text(1));
            }
        }
    };
    collect("SELECT route_id, client_id FROM route_clients", links.clients, false);
    collect("SELECT route_id, machine_id FROM route_machines", links.machines, false);
    collect("SELECT route_id, item_id, loaded_quantity FROM van_stock", links.vanStock, true);
    return links;
}

// Columns are read by the positions that kRouteColumns fixes. A NULL employee_id, created_at or
// updated_at leaves its key out.
Json routeRow(Statement& s, RouteLinks& links) {
    const std::string id = s.text(1);
    Json r;
    r["company_id"] = s.text(0);
    r["route_id"] = id;
    if (auto e = s.optText(2))
        r["employee_id"] = *e;
    r["year"] = s.integer(3);
    r["week_number"] = s.integer(4);
    if (auto c = s.optText(5))
        r["created_at"] = *c;
    if (auto u = s.optText(6))
        r["updated_at"] = *u;
    // The array is moved out of the map, not copied, so each route's links are taken by one row. A
    // route with no links gets an empty array.
    auto pick = [&](std::map<std::string, Json>& m) {
        auto it = m.find(id);
        return it == m.end() ? Json::array() : std::move(it->second);
    };
    r["client_ids"] = pick(links.clients);
    r["machine_ids"] = pick(links.machines);
    r["van_stock"] = pick(links.vanStock);
    return r;
}

constexpr const char* kRouteColumns =
    "SELECT company_id, route_id, employee_id, year, week_number, created_at, updated_at FROM routes";

} // namespace

Json Store::listRoutes(std::optional<std::pair<int, int>> week) {
    // Links are loaded with the same week filter as the routes, so no other week's links are read.
    // With no week given, every route is listed, ordered by year, week and insertion.
    RouteLinks links = loadLinks(_db, std::nullopt, week);
    Json out = Json::array();
    std::string sql = kRouteColumns;
    if (week)
        sql += " WHERE year = ? AND week_number = ?";
    sql += " ORDER BY year, week_number, rowid";
    Statement s = _db.prepare(sql);
    if (week)
        s.bindAll(week->first, week->second);
    while (s.step())
        out.push_back(routeRow(s, links));
    return out;
}

Json Store::routeJson(const std::string& routeId) {
    RouteLinks links = loadLinks(_db, routeId);
    Statement s = _db.prepare(std::string(kRouteColumns) + " WHERE route_id = ?");
    s.bindAll(routeId);
    if (!s.step())
        throw HttpError{404, "Route " + routeId + " not found"};
    return routeRow(s, links);
}

void Store::requireRoute(const std::string& routeId) {
    if (!_db.exists("SELECT 1 FROM routes WHERE route_id = ?", routeId))
        throw HttpError{404, "Route " + routeId + " not found"};
}

// Does not check that the route exists; the callers in this file run requireRoute first.
std::string Store::touchRoute(const std::string& routeId) {
    const std::string now = nowIso();
    _db.run("UPDATE routes SET updated_at = ? WHERE route_id = ?", now, routeId);
    return now;
}

std::vector<std::pair<int, int>> Store::routeWeeks() {
    std::vector<std::pair<int, int>> out;
    Statement s = _db.prepare(
        "SELECT DISTINCT year, week_number FROM routes ORDER BY year, week_number");
    while (s.step())
        out.emplace_back(static_cast<int>(s.integer(0)), static_cast<int>(s.integer(1)));
    return out;
}

Json Store::createRoute(const Json& body) {
    using namespace fields;
    const std::string employee = reqText(body, "employee_id");
    const auto year = optInteger(body, "year");
    const auto week = optInteger(body, "week_number");
    // Checks run in this order: both numbers present, week in 1 to 53 and year at least 1, then
    // the operator exists.
    if (!year || !week)
        throw HttpError{400, "year and week_number are required"};
    if (*week < 1 || *week > 53 || *year < 1)
        throw HttpError{400, "Invalid ISO week"};
    if (!_db.exists("SELECT 1 FROM operators WHERE employee_id = ?", employee))
        throw HttpError{404, "Operator " + employee + " not found"};
    // The id is derived, not sent: employee e1, year 12, week 5 gives "route-e1-12-w5". If that id
    // is taken, the loop tries "-2", "-3" and so on until one is free, so a second route for the
    // same operator and week is still created.
    const std::string base =
        "route-" + employee + "-" + std::to_string(*year) + "-w" + std::to_string(*week);
    std::string id = base;
    for (int n = 2; _db.exists("SELECT 1 FROM routes WHERE route_id = ?", id); ++n)
        id = base + "-" + std::to_string(n);
    const std::string now = nowIso();
    _db.run("INSERT INTO routes (route_id, company_id, employee_id, year, week_number, created_at,"
            " updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
            id, companyId(), employee, *year, *week, now, now);
    return routeJson(id);
}

void Store::deleteRoute(const std::string& id) {
    requireRoute(id);
    Transaction t(_db);
    // Link rows are deleted before the route row, and commit follows all four deletes.
    for (const char* sql : {"DELETE FROM route_clients WHERE route_id = ?",
                            "DELETE FROM route_machines WHERE route_id = ?",
                            "DELETE FROM van_stock WHERE route_id = ?",
                            "DELETE FROM routes WHERE route_id = ?"})
        _db.run(sql, id);
    t.commit();
}

Json Store::addClientToRoute(const std::string& routeId, const std::string& clientId) {
    requireRoute(routeId);
    if (!_db.exists("SELECT 1 FROM clients WHERE client_id = ?", clientId))
        throw HttpError{404, "Client " + clientId + " not found"};
    // Any row in clients counts, soft-deleted or not. The client is appended after the route's
    // highest position, or at 0 first. A repeat that a constraint rejects is ignored, yet
    // updated_at is still refreshed.
    _db.run("INSERT OR IGNORE INTO route_clients (route_id, client_id, position) VALUES (?, ?,"
            " (SELECT COALESCE(MAX(position) + 1, 0) FROM route_clients WHERE route_id = ?))",
            routeId, clientId, routeId);
    touchRoute(routeId);
    return routeJson(routeId);
}

Json Store::addMachineToRoute(const std::string& routeId, const std::string& machineId) {
    requireRoute(routeId);
    if (!_db.exists("SELECT 1 FROM machines WHERE serial_number = ?", machineId))
        throw HttpError{404, "Machine " + machineId + " not found"};
    _db.run("INSERT OR IGNORE INTO route_machines (route_id, machine_id, position) VALUES (?, ?,"
            " (SELECT COALESCE(MAX(position) + 1, 0) FROM route_machines WHERE route_id = ?))",
            routeId, machineId, routeId);
    touchRoute(routeId);
    return routeJson(routeId);
}

Json Store::removeMachineFromRoute(const std::string& routeId, const std::string& machineId) {
    requireRoute(routeId);
    // A deleted count of 0 answers 404 and leaves updated_at untouched.
    if (_db.run("DELETE FROM route_machines WHERE route_id = ? AND machine_id = ?", routeId,
                machineId) == 0)
        throw HttpError{404, "Machine " + machineId + " is not on route " + routeId};
    touchRoute(routeId);
    return routeJson(routeId);
}

Json Store::setVanStock(const std::string& routeId, const Json& body) {
    requireRoute(routeId);
    if (!body.is_array())
        throw HttpError{400, "The body must be a JSON array of van stock items"};
    // The whole array is validated before anything is written, so one bad entry leaves the stock
    // as it was. Integer quantities pass is_number and are stored as doubles.
    for (const auto& v : body) {
        if (!v.is_object() || !v.contains("item_id") || !v["item_id"].is_string() ||
            !v.contains("loaded_quantity") || !v["loaded_quantity"].is_number())
            throw HttpError{400, "Each van stock item needs item_id (text) and loaded_quantity (number)"};
    }
    Transaction t(_db);
    // The stock is replaced, not merged. New rows take positions 0, 1, 2 in array order, and an
    // empty array clears the stock. The timestamp update shares the transaction.
    _db.run("DELETE FROM van_stock WHERE route_id = ?", routeId);
    int position = 0;
    for (const auto& v : body)
        _db.run("INSERT INTO van_stock (route_id, item_id, loaded_quantity, position) VALUES (?, ?, ?, ?)",
                routeId, v["item_id"].get<std::string>(), v["loaded_quantity"].get<double>(),
                position++);
    touchRoute(routeId);
    t.commit();
    return routeJson(routeId);
}

Json Store::clearVanStock(const std::string& routeId) {
    requireRoute(routeId);
    _db.run("DELETE FROM van_stock WHERE route_id = ?", routeId);
    // updated_at is refreshed even when there was no stock to clear.
    touchRoute(routeId);
    return routeJson(routeId);
}

} // namespace tournel::devserver
