// The bin: soft-deleted records by type key, what still refers to them, restore and purge.
// A purge waits until every operator device has synchronised since the deletion (409).

#include "Store.h"
#include "StoreFields.h"

#include <map>
#include <vector>

namespace tournel::devserver {

namespace {

// One bin type per request key. table and idColumn are pasted into SQL by deletedAtInBin, restore
// and purge. binItems reads deletedSql by column position: 0 is the id, 1 the name, 2 deleted_at,
// and 3 the parent name or NULL. binItems binds the record id as the only parameter of
// referencesSql. purge runs each unlinkSql statement in order, bound to the id alone, before it
// deletes the row.
struct BinType {
    const char* table;
    const char* idColumn;
    /// id, name, deleted_at, parent name of every deleted record.
    const char* deletedSql;
    /// id and name of the live records that refer to record ?.
    const char* referencesSql;
    /// Statements that remove the links to record ? before it is purged.
    std::vector<const char*> unlinkSql;
};

// Built on the first call and shared afterwards. The key is what requests send and can differ from
// the table, as with visit_definitions over visits. For machines the references are routes, each
// labelled by the operator name, else the employee id, else the route id, followed by " — ", the
// year, "-W" and the unpadded week, so week 7 ends in "-W7".
const std::map<std::string, BinType>& binTypes() {
    static const std::map<std::string, BinType> types = {
        {"zones",
         {"zones", "zone_id",
          "SELECT zone_id, name, deleted_at, NULL FROM zones WHERE deleted_at IS NOT NULL",
          "SELECT client_id, name FROM clients WHERE zone_id = ? AND deleted_at IS NULL ORDER BY rowid",
          {"UPDATE clients SET zone_id = NULL WHERE zone_id = ?"}}},
        {"clients",
         {"clients", "client_id",
          "SELECT client_id, name, deleted_at, NULL FROM clients WHERE deleted_at IS NOT NULL",
          "SELECT serial_number, serial_number FROM machines WHERE client_id = ? AND deleted_at IS NULL"
          " ORDER BY rowid",
          {"DELETE FROM client_locations WHERE client_id = ?",
           "UPDATE machines SET client_id = NULL, location_id = NULL WHERE client_id = ?",
           "DELETE FROM route_clients WHERE client_id = ?"}}},
        {"client_locations",
         {"client_locations", "location_id",
          "SELECT l.location_id, l.description, l.deleted_at, c.name FROM client_locations l"
          " LEFT JOIN clients c ON c.client_id = l.client_id WHERE l.deleted_at IS NOT NULL",
          "SELECT serial_number, serial_number FROM machines WHERE location_id = ? AND deleted_at IS NULL"
          " ORDER BY rowid",
          {"UPDATE machines SET location_id = NULL WHERE location_id = ?"}}},
        {"visit_definitions",
         {"visits", "visit_id",
          "SELECT visit_id, visit_id, deleted_at, NULL FROM visits WHERE deleted_at IS NOT NULL",
          "SELECT client_id, name FROM clients WHERE visit_id = ? AND deleted_at IS NULL ORDER BY rowid",
          {"UPDATE clients SET visit_id = NULL WHERE visit_id = ?"}}},
        {"categories",
         {"categories", "category_id",
          "SELECT category_id, category_name, deleted_at, NULL FROM categories WHERE deleted_at IS NOT NULL",
          "SELECT item_id, name FROM items WHERE category_id = ? AND deleted_at IS NULL ORDER BY rowid",
          {"UPDATE items SET category_id = NULL WHERE category_id = ?"}}},
        {"items",
         {"items", "item_id",
          "SELECT item_id, name, deleted_at, NULL FROM items WHERE deleted_at IS NOT NULL",
          "SELECT t.machine_type_id, t.name FROM machine_type_items l JOIN machine_types t"
          " ON t.machine_type_id = l.machine_type_id WHERE l.item_id = ? AND t.deleted_at IS NULL"
          " ORDER BY t.rowid",
          {"DELETE FROM machine_type_items WHERE item_id = ?"}}},
        {"machine_types",
         {"machine_types", "machine_type_id",
          "SELECT machine_type_id, name, deleted_at, NULL FROM machine_types WHERE deleted_at IS NOT NULL",
          "SELECT serial_number, serial_number FROM machines WHERE machine_type_id = ?"
          " AND deleted_at IS NULL ORDER BY rowid",
          {"UPDATE machines SET machine_type_id = NULL WHERE machine_type_id = ?",
           "DELETE FROM machine_type_items WHERE machine_type_id = ?"}}},
        {"machines",
         {"machines", "serial_number",
          "SELECT m.serial_number, m.serial_number, m.deleted_at, c.name FROM machines m"
          " LEFT JOIN clients c ON c.client_id = m.client_id WHERE m.deleted_at IS NOT NULL",
          "SELECT r.route_id, COALESCE(o.name, r.employee_id, r.route_id) || ' — ' || r.year || '-W'"
          " || r.week_number FROM route_machines rm JOIN routes r ON r.route_id = rm.route_id"
          " LEFT JOIN operators o ON o.employee_id = r.employee_id WHERE rm.machine_id = ?"
          " ORDER BY r.year, r.week_number",
          {"DELETE FROM route_machines WHERE machine_id = ?"}}},
    };
    return types;
}

// A key outside the fixed table answers 400 here, before any statement is built, so callers splice
// only the table's own names into SQL.
const BinType& binType(const std::string& key) {
    auto it = binTypes().find(key);
    if (it == binTypes().end())
        throw HttpError{400, "Unknown bin type: " + key};
    return it->second;
}

/// Short text of a visit definition for the bin, e.g. "3×/wk (M-W-F)".
std::string visitLabel(Database& db, const std::string& id) {
    Statement s = db.prepare("SELECT type, times_per_week, selected_days FROM visits WHERE visit_id = ?");
    s.bindAll(id);
    if (!s.step())
        return id;
    // selected_days holds day indexes 0 to 6 into these letters. The parse does not throw, so
    // malformed text is not an array and gives no days. Entries that are not integers in range are
    // left out of the text but still counted, and that count is used only when times_per_week is
    // NULL. Example: NULL times_per_week with [0,2,4] gives "3×/wk (M-W-F)"; [9] alone gives
    // "1×/wk"; type twiceDaily gives "2×/day" whatever the numbers.
    static const char* letters[] = {"M", "Tu", "W", "Th", "F", "Sa", "Su"};
    Json days = Json::parse(s.text(2), nullptr, false);
    std::string dayText;
    std::size_t count = 0;
    if (days.is_array()) {
        count = days.size();
        for (const auto& d : days) {
            if (!d.is_number_integer() || d.get<int>() < 0 || d.get<int>() > 6)
                continue;
            dayText += (dayText.empty() ? "" : "-") + std::string(letters[d.get<int>()]);
        }
    }
    std::string label = s.text(0) == "twiceDaily"
                            ? "2×/day"
                            : std::to_string(s.optInteger(1).value_or(static_cast<std::int64_t>(count))) +
                                  "×/wk";
    return dayText.empty() ? label : label + " (" + dayText + ")";
}

/// When the record `id` of a bin type was deleted; 404 when it is not in the bin.
std::string deletedAtInBin(Database& db, const BinType& t, const std::string& type,
                           const std::string& id) {
    // Table and column names come from the fixed bin type table, never from the request.
    Statement s = db.prepare(std::string("SELECT deleted_at FROM ") + t.table + " WHERE " +
                             t.idColumn + " = ? AND deleted_at IS NOT NULL");
    s.bindAll(id);
    // Only rows with deleted_at set count, so a live record answers 404 just as an unknown id
    // does. The returned stamp is the exact text that restore matches cascaded rows against and
    // that purge compares device syncs with.
    if (!s.step())
        throw HttpError{404, "No " + type + " item " + id + " in the bin"};
    return s.text(0);
}

std::pair<std::string, std::string> entityOf(const Json& body) {
    std::string type = fields::reqText(body, "entityType");
    std::string id = fields::reqText(body, "entityId");
    return {type, id};
}

} // namespace

// Each deleted row runs its own references query, so the work grows with the number of records in
// the bin. activeReferenceCount is the length of that list, and a non-zero count does not block
// purge, which unlinks those references.
Json Store::binItems(const std::string& type) {
    const BinType& t = binType(type);
    Json out = Json::array();
    Statement s = _db.prepare(t.deletedSql);
    while (s.step()) {
        const std::string id = s.text(0);
        const std::string deletedAt = s.text(2);
        Json item;
        item["id"] = id;
        item["name"] = type == "visit_definitions" ? visitLabel(_db, id) : s.text(1);
        item["deletedAt"] = deletedAt;
        Json refs = Json::array();
        Statement r = _db.prepare(t.referencesSql);
        r.bindAll(id);
        while (r.step())
            refs.push_back(Json{{"id", r.text(0)}, {"name", r.text(1)}});
        item["activeReferenceCount"] = refs.size();
        item["activeReferences"] = std::move(refs);
        Json cascaded = Json::array();
        // For a client, cascadedItems are the locations whose deleted_at text equals the client's
        // exactly. The shared stamp is what ties together rows deleted in the same operation, and
        // restore relies on the same equality.
        if (type == "clients") {
            Statement c = _db.prepare("SELECT location_id, description FROM client_locations"
                                      " WHERE client_id = ? AND deleted_at = ? ORDER BY rowid");
            c.bindAll(id, deletedAt);
            while (c.step())
                cascaded.push_back(Json{{"id", c.text(0)}, {"name", c.text(1)}});
        }
        item["cascadedItems"] = std::move(cascaded);
        // Devices write their time with or without a zone offset: compared as instants.
        item["allDevicesSynced"] = !_db.exists(
            "SELECT 1 FROM operators WHERE julianday(last_sync_at) < julianday(?)", deletedAt);
        // Column 3 is NULL except for locations and machines, whose queries join the owning
        // client; a NULL leaves the key out. allDevicesSynced uses the same test that purge
        // enforces. An operator whose last_sync_at is NULL or unparseable makes julianday return
        // NULL, so the comparison is not true and that operator is not counted as behind.
        if (auto parent = s.optText(3))
            item["parentName"] = *parent;
        out.push_back(std::move(item));
    }
    return out;
}

void Store::restore(const Json& body) {
    const auto [type, id] = entityOf(body);
    const BinType& t = binType(type);
    // The stamp is read before the transaction. For a client it limits the restore to locations
    // and machines with exactly that deleted_at, so rows deleted separately at another time stay
    // in the bin.
    const std::string deletedAt = deletedAtInBin(_db, t, type, id);
    Transaction tx(_db);
    _db.run(std::string("UPDATE ") + t.table + " SET deleted_at = NULL WHERE " + t.idColumn + " = ?", id);
    if (type == "clients") {
        // What was deleted together with the client comes back with it.
        _db.run("UPDATE client_locations SET deleted_at = NULL WHERE client_id = ? AND deleted_at = ?",
                id, deletedAt);
        _db.run("UPDATE machines SET deleted_at = NULL WHERE client_id = ? AND deleted_at = ?", id,
                deletedAt);
    }
    tx.commit();
}

void Store::purge(const Json& body) {
    const auto [type, id] = entityOf(body);
    const BinType& t = binType(type);
    const std::string deletedAt = deletedAtInBin(_db, t, type, id);
    Statement behind = _db.prepare(
        "SELECT COUNT(*) FROM operators WHERE julianday(last_sync_at) < julianday(?)");
    behind.bindAll(deletedAt);
    // COUNT(*) always yields one row, so a single step suffices. Example: one operator behind
    // gives "Sync incomplete: 1 device has not synchronised since the deletion", and three give "3
    // devices have".
    behind.step();
    if (const auto n = behind.integer(0); n > 0)
        throw HttpError{409, "Sync incomplete: " + std::to_string(n) +
                                 (n == 1 ? " device has" : " devices have") +
                                 " not synchronised since the deletion"};
    // Links are removed first, in the order listed for the type, so no live row keeps the purged
    // id. For a client, its locations are deleted, its machines lose both client and location, and
    // its route entries go. commit runs only after the final DELETE.
    Transaction tx(_db);
    for (const char* sql : t.unlinkSql)
        _db.run(sql, id);
    _db.run(std::string("DELETE FROM ") + t.table + " WHERE " + t.idColumn + " = ?", id);
    tx.commit();
}

} // namespace tournel::devserver
