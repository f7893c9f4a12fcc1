#include "AdminApi.h"

#include "Refills.h"

#include <initializer_list>

namespace tournel::devserver {

namespace {

/// Matches the segments against a pattern where "*" stands for one path variable.
bool match(const std::vector<std::string>& seg, std::initializer_list<const char*> pattern) {
    if (seg.size() != pattern.size())
        return false;
    std::size_t i = 0;
    for (const char* p : pattern) {
        if (std::string_view(p) != "*" && seg[i] != p)
            return false;
        ++i;
    }
    return true;
}

std::optional<int> parseInt(const std::string& text) {
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
    return std::stoi(text);
}

std::optional<int> queryInt(const std::multimap<std::string, std::string>& query, const char* key) {
    auto it = query.find(key);
    if (it == query.end())
        return std::nullopt;
    auto v = parseInt(it->second);
    if (!v)
        throw HttpError{400, std::string(key) + " must be an integer"};
    return v;
}

Json ok() { return Json{{"ok", true}}; }

const std::map<std::string, Entity>& entityPaths() {
    static const std::map<std::string, Entity> paths = {{"zones", Entity::Zone},
                                                        {"visits", Entity::VisitDefinition},
                                                        {"categories", Entity::Category},
                                                        {"items", Entity::Item},
                                                        {"machine-types", Entity::MachineType}};
    return paths;
}

} // namespace

Answer handleAdmin(Store& store, const std::string& method, const std::vector<std::string>& seg,
                   const std::multimap<std::string, std::string>& query, const std::string& body,
                   QDate today) {
    const bool get = method == "GET", post = method == "POST", put = method == "PUT",
               del = method == "DELETE";
    auto json = [&] { return parseBody(body); };

    if (seg.empty())
        throw HttpError{404, "Not found"};
    const std::string& head = seg[0];

    // Reference lists.
    if (auto e = entityPaths().find(head); e != entityPaths().end()) {
        const Entity entity = e->second;
        if (seg.size() == 1 && get)
            return {200, store.list(entity)};
        if (seg.size() == 1 && post)
            return {201, store.create(entity, json())};
        if (seg.size() == 2 && put)
            return {200, store.update(entity, seg[1], json())};
        if (seg.size() == 2 && del) {
            store.remove(entity, seg[1]);
            return {200, ok()};
        }
        if (entity == Entity::MachineType && match(seg, {"machine-types", "*", "items", "*"})) {
            if (post)
                return {200, store.linkItemToMachineType(seg[1], seg[3])};
            if (del)
                return {200, store.unlinkItemFromMachineType(seg[1], seg[3])};
        }
        throw HttpError{404, "Not found"};
    }

    if (head == "clients") {
        if (match(seg, {"clients"}) && get)
            return {200, store.listClients()};
        if (match(seg, {"clients"}) && post)
            return {201, store.createClient(json())};
        if (match(seg, {"clients", "*"}) && put)
            return {200, store.updateClient(seg[1], json())};
        if (match(seg, {"clients", "*"}) && del) {
            store.deleteClient(seg[1]);
            return {200, ok()};
        }
        if (match(seg, {"clients", "*", "locations"}) && post)
            return {201, store.createLocation(seg[1], json())};
        if (match(seg, {"clients", "*", "locations", "*"}) && put)
            return {200, store.updateLocation(seg[1], seg[3], json())};
        if (match(seg, {"clients", "*", "locations", "*"}) && del) {
            store.deleteLocation(seg[1], seg[3]);
            return {200, ok()};
        }
    }

    if (head == "machines") {
        if (match(seg, {"machines"}) && get)
            return {200, store.listMachines()};
        if (match(seg, {"machines"}) && post)
            return {201, store.createMachine(json())};
        if (match(seg, {"machines", "*"}) && put)
            return {200, store.updateMachine(seg[1], json())};
        if (match(seg, {"machines", "*"}) && del) {
            store.deleteMachine(seg[1]);
            return {200, ok()};
        }
    }

    if (match(seg, {"operators"}) && get)
        return {200, store.listOperators()};
    if (match(seg, {"sync-status"}) && get)
        return {200, store.syncStatus()};

    if (head == "routes") {
        if (match(seg, {"routes"}) && get)
            return {200, store.listRoutes()};
        if (match(seg, {"routes"}) && post)
            return {201, store.createRoute(json())};
        if (match(seg, {"routes", "by-week", "*", "*"}) && get) {
            auto year = parseInt(seg[2]), week = parseInt(seg[3]);
            if (!year || !week)
                throw HttpError{400, "year and week must be integers"};
            return {200, store.listRoutes(std::make_pair(*year, *week))};
        }
        if (match(seg, {"routes", "*"}) && del) {
            store.deleteRoute(seg[1]);
            return {200, ok()};
        }
        if (match(seg, {"routes", "*", "clients", "*"}) && post)
            return {200, store.addClientToRoute(seg[1], seg[3])};
        if (match(seg, {"routes", "*", "machines", "*"}) && post)
            return {200, store.addMachineToRoute(seg[1], seg[3])};
        if (match(seg, {"routes", "*", "machines", "*"}) && del)
            return {200, store.removeMachineFromRoute(seg[1], seg[3])};
        if (match(seg, {"routes", "*", "van-stock"}) && put) {
            Json items = Json::parse(body, nullptr, false);
            if (items.is_discarded())
                throw HttpError{400, "Invalid JSON body"};
            return {200, store.setVanStock(seg[1], items)};
        }
        if (match(seg, {"routes", "*", "van-stock"}) && del)
            return {200, store.clearVanStock(seg[1])};
    }

    if (head == "bin") {
        if (match(seg, {"bin"}) && get) {
            auto type = query.find("type");
            if (type == query.end())
                throw HttpError{400, "type is required"};
            return {200, store.binItems(type->second)};
        }
        if (match(seg, {"bin", "restore"}) && post) {
            store.restore(json());
            return {200, ok()};
        }
        if (match(seg, {"bin", "purge"}) && post) {
            store.purge(json());
            return {200, ok()};
        }
    }

    if (head == "refills") {
        if (match(seg, {"refills", "daily-summary"}) && get) {
            auto year = queryInt(query, "year"), week = queryInt(query, "week");
            if (!year || !week)
                throw HttpError{400, "year and week are required"};
            if (*week < 1 || *week > 53)
                throw HttpError{400, "week must be between 1 and 53"};
            return {200, dailySummary(store, *year, *week, today)};
        }
        if (match(seg, {"refills", "daily-summary", "batch"}) && get) {
            const int fromYear = queryInt(query, "from_year").value_or(0);
            const int fromWeek = queryInt(query, "from_week").value_or(0);
            return {200, dailySummaryBatch(store, fromYear, fromWeek, today)};
        }
    }

    throw HttpError{404, "Not found: " + method + " /admin/" + head};
}

} // namespace tournel::devserver
