#include "Refills.h"

#include "SeedRefills.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <map>
#include <optional>

namespace tournel::devserver {

namespace {

std::uint64_t mix(std::string_view text, std::uint64_t seed = 1469598103934665603ULL) {
    std::uint64_t h = seed;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    h ^= h >> 29;
    return h;
}

struct MachineInfo {
    std::string clientId, typeName, location;
    std::vector<std::string> itemIds;
};

struct ItemInfo {
    std::string name, unit;
    QDate since;  // refilled from that day on; invalid: always
};

/// Everything a summary reads, loaded once per request.
struct Catalogue {
    std::map<std::string, std::string> operatorNames;
    std::map<std::string, std::pair<std::string, std::string>> clients;  // name, address
    std::map<std::string, std::vector<int>> clientDays;
    std::map<std::string, MachineInfo> machines;
    std::map<std::string, std::vector<std::string>> liveMachinesOf;  // by client
    std::map<std::string, ItemInfo> items;
    std::map<std::string, QDate> unreachable;  // machines nobody could reach from that day on

    Catalogue() = default;
    /// A week without any route reads nothing.
    static const Catalogue& empty() {
        static const Catalogue none;
        return none;
    }

    explicit Catalogue(Database& db) {
        Statement o = db.prepare("SELECT employee_id, name FROM operators");
        while (o.step())
            operatorNames[o.text(0)] = o.text(1);
        std::map<std::string, std::vector<int>> visitDays;
        Statement v = db.prepare("SELECT visit_id, selected_days FROM visits");
        while (v.step()) {
            Json days = Json::parse(v.text(1), nullptr, false);
            if (days.is_array())
                for (const auto& d : days)
                    if (d.is_number_integer() && d.get<int>() >= 0 && d.get<int>() <= 5)
                        visitDays[v.text(0)].push_back(d.get<int>());
        }
        Statement c = db.prepare("SELECT client_id, name, address, visit_id FROM clients");
        while (c.step()) {
            const std::string id = c.text(0);
            clients[id] = {c.text(1), c.text(2)};
            auto days = visitDays.find(c.optText(3).value_or(""));
            if (days != visitDays.end() && !days->second.empty())
                clientDays[id] = days->second;
            else
                clientDays[id] = {static_cast<int>(mix(id) % 5)};
        }
        std::map<std::string, std::string> typeNames;
        std::map<std::string, std::vector<std::string>> typeItems;
        Statement t = db.prepare("SELECT machine_type_id, name FROM machine_types");
        while (t.step())
            typeNames[t.text(0)] = t.text(1);
        Statement ti = db.prepare(
            "SELECT machine_type_id, item_id FROM machine_type_items ORDER BY machine_type_id, position");
        while (ti.step())
            typeItems[ti.text(0)].push_back(ti.text(1));
        std::map<std::string, std::string> locations;
        Statement l = db.prepare("SELECT location_id, description FROM client_locations");
        while (l.step())
            locations[l.text(0)] = l.text(1);
        Statement m = db.prepare(
            "SELECT serial_number, client_id, machine_type_id, location_id, deleted_at FROM machines"
            " ORDER BY rowid");
        while (m.step()) {
            if (!m.optText(1).value_or("").empty() && m.isNull(4))
                liveMachinesOf[m.text(1)].push_back(m.text(0));
            MachineInfo info;
            info.clientId = m.optText(1).value_or("");
            const std::string type = m.optText(2).value_or("");
            info.typeName = typeNames.count(type) ? typeNames[type] : "";
            info.itemIds = typeItems[type];
            info.location = locations[m.optText(3).value_or("")];
            machines[m.text(0)] = std::move(info);
        }
        unreachable = unreachableMachines(db);
        const std::map<std::string, QDate> launches = itemLaunches(db);
        Statement i = db.prepare("SELECT item_id, name, unit FROM items WHERE deleted_at IS NULL");
        while (i.step()) {
            auto launch = launches.find(i.text(0));
            items[i.text(0)] = {i.text(1), i.text(2), launch == launches.end() ? QDate() : launch->second};
        }
    }
};

Json refillItem(const ItemInfo& item, std::uint64_t h) {
    Json out;
    out["item_name"] = item.name;
    if (item.unit == "kg")
        out["quantity"] = static_cast<double>(h % 6 + 1) * 0.5;  // 0.5 … 3.0 kg
    else if (item.unit == "g")
        out["quantity"] = static_cast<std::int64_t>((h % 8 + 2) * 100);  // 200 … 900 g
    else
        out["quantity"] = static_cast<std::int64_t>(h % 20 + 4);  // units, packs
    out["unit"] = item.unit;
    return out;
}

Json visitJson(const Catalogue& cat, const std::string& serial, const QDate& date, int index) {
    const std::string dateText = date.toString(Qt::ISODate).toStdString();
    const std::uint64_t h = mix(serial + "@" + dateText);
    const MachineInfo& m = cat.machines.at(serial);
    Json v;
    v["visit_id"] = "visit-" + std::to_string(h % 100000000);
    v["machine_serial"] = serial;
    v["machine_type_name"] = m.typeName;
    v["location_description"] = m.location;
    // Operators work on Réunion time (UTC+4); some devices report in UTC.
    const QDateTime local(date, QTime(7, 30).addSecs(index * 22 * 60 + static_cast<int>(h % 600)),
                          QTimeZone(4 * 3600));
    v["visit_time"] = (h % 4 == 0 ? local.toUTC() : local).toString(Qt::ISODate).toStdString();
    // The items of the machine's type that were sold that day.
    std::vector<std::pair<const std::string*, const ItemInfo*>> sold;
    for (const std::string& itemId : m.itemIds) {
        auto it = cat.items.find(itemId);
        if (it != cat.items.end() && (!it->second.since.isValid() || it->second.since <= date))
            sold.emplace_back(&itemId, &it->second);
    }
    Json items = Json::array();
    const std::size_t n = sold.empty() ? 0 : std::min<std::size_t>(sold.size(), h % 3 + 1);
    for (std::size_t k = 0; k < n; ++k) {
        const auto& [itemId, item] = sold[(h / 7 + k) % sold.size()];
        items.push_back(refillItem(*item, mix(*itemId, h)));
    }
    v["items"] = std::move(items);
    return v;
}

} // namespace

QDate isoWeekMonday(int year, int week) {
    const QDate jan4(year, 1, 4);
    return jan4.addDays(1 - jan4.dayOfWeek()).addDays(7 * (week - 1));
}

namespace {

/// One operator's week as the summary reads it: the clients in visiting order and the
/// machines to visit at each.
struct OperatorWeek {
    std::string employee;
    std::vector<std::string> clientOrder;
    std::map<std::string, std::vector<std::string>> machinesOf;
};

bool hasRoutes(Store& store, int year, int week) {
    return store.db().exists("SELECT 1 FROM routes WHERE year = ? AND week_number = ?", year, week);
}

/// The week's routes; for an archived week (no routes kept), the archived clients with all
/// their machines.
std::vector<OperatorWeek> operatorWeeks(Store& store, const Catalogue& cat, int year, int week) {
    std::vector<OperatorWeek> out;
    if (hasRoutes(store, year, week)) {
        for (const auto& route : store.listRoutes(std::make_pair(year, week))) {
            OperatorWeek w;
            w.employee = route.value("employee_id", std::string());
            // Machines grouped by their client, clients in route order.
            for (const auto& c : route["client_ids"])
                w.clientOrder.push_back(c.get<std::string>());
            for (const auto& m : route["machine_ids"]) {
                const std::string serial = m.get<std::string>();
                auto it = cat.machines.find(serial);
                if (it == cat.machines.end() || it->second.clientId.empty())
                    continue;
                w.machinesOf[it->second.clientId].push_back(serial);
                if (std::find(w.clientOrder.begin(), w.clientOrder.end(), it->second.clientId) ==
                    w.clientOrder.end())
                    w.clientOrder.push_back(it->second.clientId);
            }
            out.push_back(std::move(w));
        }
        return out;
    }
    for (ArchivedRoute& route : archivedRoutes(store.db(), year, week)) {
        OperatorWeek w;
        w.employee = std::move(route.employeeId);
        for (const std::string& clientId : route.clientIds) {
            if (!cat.clients.count(clientId))
                continue;
            auto machines = cat.liveMachinesOf.find(clientId);
            if (machines != cat.liveMachinesOf.end())
                w.machinesOf[clientId] = machines->second;
            w.clientOrder.push_back(clientId);
        }
        out.push_back(std::move(w));
    }
    return out;
}

Json summaryOf(const Catalogue& cat, int year, int week, std::vector<OperatorWeek> routes, QDate today) {
    const QDate monday = isoWeekMonday(year, week);
    Json out;
    out["year"] = year;
    out["week_number"] = week;
    out["week_start_date"] = monday.toString(Qt::ISODate).toStdString();
    Json operators = Json::array();
    for (OperatorWeek& route : routes) {
        const std::string& employee = route.employee;
        const std::vector<std::string>& clientOrder = route.clientOrder;
        std::map<std::string, std::vector<std::string>>& machinesOf = route.machinesOf;
        Json op;
        op["operator_id"] = employee;
        auto name = cat.operatorNames.find(employee);
        op["operator_name"] = name == cat.operatorNames.end() ? employee : name->second;
        const std::uint64_t missPercent =
            5 + mix(employee + "@" + std::to_string(year) + "-" + std::to_string(week)) % 5 * 6;  // 5 … 29 %
        Json days = Json::array();
        for (int d = 0; d < 6; ++d) {
            const QDate date = monday.addDays(d);
            const std::string dateText = date.toString(Qt::ISODate).toStdString();
            Json day;
            day["date"] = dateText;
            day["day_of_week"] = d;
            Json clients = Json::array();
            int planned = 0, visited = 0;
            for (const std::string& clientId : clientOrder) {
                auto cd = cat.clientDays.find(clientId);
                if (cd == cat.clientDays.end() ||
                    std::find(cd->second.begin(), cd->second.end(), d) == cd->second.end())
                    continue;
                const auto& machines = machinesOf[clientId];
                const auto& info = cat.clients.at(clientId);
                Json c;
                c["client_id"] = clientId;
                c["client_name"] = info.first;
                c["client_address"] = info.second;
                c["total_machines"] = machines.size();
                Json visits = Json::array();
                // Nothing is visited ahead of time; now and then a client is missed, more often
                // in the weeks an operator falls behind (a sick day, a breakdown).
                if (date <= today && mix(clientId + dateText) % 100 >= missPercent) {
                    int index = 0;
                    for (const std::string& serial : machines) {
                        if (mix(serial + dateText) % 7 == 0)
                            continue;
                        if (auto u = cat.unreachable.find(serial); u != cat.unreachable.end() && u->second <= date)
                            continue;
                        visits.push_back(visitJson(cat, serial, date, index++));
                    }
                }
                planned += static_cast<int>(machines.size());
                visited += static_cast<int>(visits.size());
                c["visits"] = std::move(visits);
                clients.push_back(std::move(c));
            }
            day["planned_machines"] = planned;
            day["visited_machines"] = visited;
            // A day without any planned client carries no clients list at all.
            if (!clients.empty())
                day["clients"] = std::move(clients);
            days.push_back(std::move(day));
        }
        op["days"] = std::move(days);
        operators.push_back(std::move(op));
    }
    out["operators"] = std::move(operators);
    return out;
}

} // namespace

Json dailySummary(Store& store, int year, int week, QDate today) {
    if (!hasRoutes(store, year, week) && archivedRoutes(store.db(), year, week).empty())
        return summaryOf(Catalogue::empty(), year, week, {}, today);
    const Catalogue cat(store.db());
    return summaryOf(cat, year, week, operatorWeeks(store, cat, year, week), today);
}

Json dailySummaryBatch(Store& store, int fromYear, int fromWeek, QDate today) {
    int currentYear = 0;
    const int currentWeek = today.weekNumber(&currentYear);
    const std::pair<int, int> current{currentYear, currentWeek};
    // Weeks with routes and archived weeks; the catalogue is read once for the whole batch.
    std::vector<std::pair<int, int>> all = store.routeWeeks();
    for (const auto& w : archivedRefillWeeks(store.db()))
        all.push_back(w);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::optional<Catalogue> cat;
    Json weeks = Json::array();
    for (const auto& w : all) {
        if (w >= current)
            continue;
        if (fromYear > 0 && fromWeek > 0 && w <= std::make_pair(fromYear, fromWeek))
            continue;
        if (fromYear > 0 && fromWeek <= 0 && w.first < fromYear)
            continue;
        if (!cat)
            cat.emplace(store.db());
        weeks.push_back(summaryOf(*cat, w.first, w.second, operatorWeeks(store, *cat, w.first, w.second), today));
    }
    Json out;
    out["weeks"] = std::move(weeks);
    return out;
}

} // namespace tournel::devserver
