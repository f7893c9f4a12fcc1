#include "SeedPlanning.h"

namespace tournel::devserver {

void seedPlanning(Store& store, QDate today) {
    Database& db = store.db();
    int year = 0;
    const int week = today.addDays(-7).weekNumber(&year);
    Statement s = db.prepare("SELECT route_id FROM routes WHERE year = ? AND week_number = ?"
                             " AND employee_id IS NOT NULL ORDER BY rowid LIMIT 1 OFFSET 1");
    s.bindAll(year, week);
    if (s.step()) {
        const std::string routeId = s.text(0);
        db.run("DELETE FROM van_stock WHERE route_id = ?", routeId);
    }
    // Two routes whose operator left: one next week, which the home dashboard warns about, and
    // one three weeks ago, which is over and no longer counts.
    for (const int weeksAhead : {1, -3}) {
        int y = 0;
        const int w = today.addDays(7 * weeksAhead).weekNumber(&y);
        addRouteWithoutOperator(store, y, w, {}, {});
    }

    // This week the first operator still holds stock of an item now in the bin and of one
    // purged since: the van stock screen lists the first read-only and keeps the second as stored.
    int thisYear = 0;
    const int thisWeek = today.weekNumber(&thisYear);
    Statement first = db.prepare("SELECT route_id FROM routes WHERE year = ? AND week_number = ?"
                                 " AND employee_id IS NOT NULL ORDER BY rowid LIMIT 1");
    first.bindAll(thisYear, thisWeek);
    if (first.step()) {
        const std::string routeId = first.text(0);
        db.run("INSERT INTO van_stock (route_id, item_id, loaded_quantity, position) VALUES (?, ?, ?, ?)",
               routeId, "item-soupedeshydratee", 2.0, 90);
        db.run("INSERT INTO van_stock (route_id, item_id, loaded_quantity, position) VALUES (?, ?, ?, ?)",
               routeId, "item-siropcaramel", 3.0, 91);

        // The same route also visits a client without coordinates and one without a visit
        // frequency: the day plans list them as not placed, with the reason.
        int position = 900;
        for (const char* sql : {"SELECT client_id FROM clients WHERE (latitude IS NULL OR longitude IS NULL)"
                                " AND visit_id IS NOT NULL AND deleted_at IS NULL ORDER BY rowid LIMIT 1",
                                "SELECT client_id FROM clients WHERE visit_id IS NULL AND latitude IS NOT NULL"
                                " AND deleted_at IS NULL ORDER BY rowid LIMIT 1"}) {
            Statement client = db.prepare(sql);
            if (client.step())
                db.run("INSERT OR IGNORE INTO route_clients (route_id, client_id, position) VALUES (?, ?, ?)",
                       routeId, client.text(0), position++);
        }
    }
}

std::string addRouteWithoutOperator(Store& store, int year, int week,
                                    const std::vector<std::string>& clientIds,
                                    const std::vector<std::string>& machineIds) {
    Database& db = store.db();
    const std::string base = "route-sans-operateur-" + std::to_string(year) + "-w" + std::to_string(week);
    std::string id = base;
    for (int n = 2; db.exists("SELECT 1 FROM routes WHERE route_id = ?", id); ++n)
        id = base + "-" + std::to_string(n);
    const std::string now = Store::nowIso();
    db.run("INSERT INTO routes (route_id, company_id, employee_id, year, week_number, created_at,"
           " updated_at) VALUES (?, ?, NULL, ?, ?, ?, ?)",
           id, Store::companyId(), year, week, now, now);
    int position = 0;
    for (const std::string& c : clientIds)
        db.run("INSERT INTO route_clients (route_id, client_id, position) VALUES (?, ?, ?)", id, c,
               position++);
    position = 0;
    for (const std::string& m : machineIds)
        db.run("INSERT INTO route_machines (route_id, machine_id, position) VALUES (?, ?, ?)", id, m,
               position++);
    return id;
}

} // namespace tournel::devserver
