// Zones, visit definitions, categories, items and machine types: records made of an
// identifier, plain fields and `deleted_at`, handled by one table-driven implementation.

#include "Store.h"
#include "StoreFields.h"

#include <map>
#include <vector>

namespace tournel::devserver {

namespace {

// Selects both the body reader that bindField uses and the Statement getter that rowJson reads the
// column back with.
enum class Kind { Text, Real, Integer, IntArray };

// key is spliced into INSERT and UPDATE text as a column name. required makes create and update
// answer 400 when the field is not sent. writeNull makes rowJson emit the key as null for a NULL
// column instead of dropping it.
struct Field {
    const char* key;  // also the column name
    Kind kind;
    bool required;
    bool writeNull;   // answers carry the key as null when absent
};

// Field order sets the column order in columns(), the placeholder order in create and the read
// order in rowJson, so all three stay aligned. label appears only in error messages.
struct Spec {
    const char* table;
    const char* idKey;
    const char* label;
    std::vector<Field> fields;
};

const Spec& spec(Entity e) {
    static const std::map<Entity, Spec> specs = {
        {Entity::Zone, {"zones", "zone_id", "Zone", {{"name", Kind::Text, true, false}}}},
        {Entity::VisitDefinition,
         {"visits", "visit_id", "Visit definition",
          {{"type", Kind::Text, true, false},
           {"times_per_week", Kind::Integer, false, true},
           {"selected_days", Kind::IntArray, false, false}}}},
        {Entity::Category,
         {"categories", "category_id", "Category",
          {{"category_name", Kind::Text, true, false}, {"category_icon", Kind::Text, true, false}}}},
        {Entity::Item,
         {"items", "item_id", "Item",
          {{"name", Kind::Text, true, false},
           {"category_id", Kind::Text, false, false},
           {"unit", Kind::Text, true, false},
           {"conversion_factor", Kind::Real, true, false}}}},
        {Entity::MachineType,
         {"machine_types", "machine_type_id", "Machine type", {{"name", Kind::Text, true, false}}}},
    };
    // Only the five entities in the map have a spec; any other Entity makes at() throw
    // std::out_of_range.
    return specs.at(e);
}

// The id comes first, then the fields in spec order, then deleted_at last, matching rowJson's
// reads at 0, 1..n and n+1. A category gives "category_id, category_name, category_icon,
// deleted_at".
std::string columns(const Spec& s) {
    std::string out = s.idKey;
    for (const Field& f : s.fields)
        out += std::string(", ") + f.key;
    return out + ", deleted_at";
}

// Required text goes through reqText. Optional text goes through optText, where an empty text
// reads as absent and so clears the column. Real and integer values are read as optional and fail
// only when the field is required. An int array is always bound, with an absent key giving "[]".
void bindField(Statement& st, int index, const Field& f, const Json& body) {
    using namespace fields;
    switch (f.kind) {
    case Kind::Text:
        if (f.required)
            st.bind(index, reqText(body, f.key));
        else
            st.bind(index, optText(body, f.key));
        break;
    case Kind::Real: {
        auto v = optReal(body, f.key);
        if (!v && f.required)
            throw HttpError{400, std::string(f.key) + " is required"};
        st.bind(index, v);
        break;
    }
    case Kind::Integer: {
        auto v = optInteger(body, f.key);
        if (!v && f.required)
            throw HttpError{400, std::string(f.key) + " is required"};
        st.bind(index, v);
        break;
    }
    case Kind::IntArray:
        st.bind(index, intArray(body, f.key));
        break;
    }
}

Json rowJson(const Spec& s, Statement& st) {
    Json o;
    o[s.idKey] = st.text(0);
    int col = 1;
    for (const Field& f : s.fields) {
        const int c = col++;
        // A NULL column drops its key unless writeNull is set. A visit definition with NULL
        // times_per_week answers "times_per_week": null, while NULL selected_days leaves the key
        // out.
        if (st.isNull(c)) {
            if (f.writeNull)
                o[f.key] = nullptr;
            continue;
        }
        switch (f.kind) {
        case Kind::Text: o[f.key] = st.text(c); break;
        case Kind::Real: o[f.key] = st.real(c); break;
        case Kind::Integer: o[f.key] = st.integer(c); break;
        case Kind::IntArray: o[f.key] = Json::parse(st.text(c), nullptr, false); break;
        }
    }
    if (auto d = st.optText(col))
        o["deleted_at"] = *d;
    return o;
}

// One query serves all machine types, grouped into item id arrays in position order, so list needs
// no query per row.
std::map<std::string, Json> machineTypeItems(Database& db) {
    std::map<std::string, Json> out;
    Statement s = db.prepare(
        "SELECT machine_type_id, item_id FROM machine_type_items ORDER BY machine_type_id, position");
    while (s.step())
        out[s.text(0)].push_back(s.text(1));
    return out;
}

} // namespace

Json Store::list(Entity e) {
    const Spec& s = spec(e);
    std::map<std::string, Json> items;
    if (e == Entity::MachineType)
        items = machineTypeItems(_db);
    Json out = Json::array();
    Statement st = _db.prepare("SELECT " + columns(s) + " FROM " + s.table + " ORDER BY rowid");
    while (st.step()) {
        Json o = rowJson(s, st);
        if (e == Entity::MachineType) {
            // item_ids sits between name and deleted_at.
            Json ordered;
            ordered[s.idKey] = o[s.idKey];
            ordered["name"] = o["name"];
            auto it = items.find(o[s.idKey].get<std::string>());
            ordered["item_ids"] = it == items.end() ? Json::array() : it->second;
            if (o.contains("deleted_at"))
                ordered["deleted_at"] = o["deleted_at"];
            o = std::move(ordered);
        }
        out.push_back(std::move(o));
    }
    return out;
}

namespace {
// Writes answer by re-listing the whole table and scanning for the id, so the reply has the shape
// of list. A null Json comes back when the id is absent.
Json findOne(const Json& list, const char* key, const std::string& id) {
    for (const auto& row : list)
        if (row[key] == id)
            return row;
    return Json();
}
} // namespace

Json Store::create(Entity e, const Json& body) {
    const Spec& s = spec(e);
    const std::string id = fields::reqText(body, s.idKey);
    if (id.empty())
        throw HttpError{400, std::string(s.idKey) + " must not be empty"};
    // This check ignores deleted_at, so an id still in the bin also answers 409.
    if (_db.exists(std::string("SELECT 1 FROM ") + s.table + " WHERE " + s.idKey + " = ?", id))
        throw HttpError{409, std::string(s.label) + " " + id + " already exists"};

    std::vector<std::string> itemIds;
    // item_ids is checked in full before the transaction starts, so a bad entry writes nothing.
    if (e == Entity::MachineType && body.contains("item_ids") && !body["item_ids"].is_null()) {
        if (!body["item_ids"].is_array())
            throw HttpError{400, "item_ids must be an array of texts"};
        for (const auto& v : body["item_ids"]) {
            if (!v.is_string())
                throw HttpError{400, "item_ids must be an array of texts"};
            itemIds.push_back(v.get<std::string>());
        }
    }

    // The id takes parameter 1 and the fields take 2 onward, in the same order as the binding loop
    // below.
    std::string names = s.idKey, marks = "?";
    for (const Field& f : s.fields) {
        names += std::string(", ") + f.key;
        marks += ", ?";
    }
    Transaction t(_db);
    Statement st = _db.prepare(std::string("INSERT INTO ") + s.table + " (" + names + ") VALUES (" +
                               marks + ")");
    st.bind(1, id);
    int index = 2;
    for (const Field& f : s.fields)
        bindField(st, index++, f, body);
    st.run();
    // Positions run 0, 1, 2 in the order given. INSERT OR IGNORE skips a row that breaks a table
    // constraint, but the position still advances, leaving a gap that ordering by position
    // tolerates.
    int position = 0;
    for (const std::string& item : itemIds)
        _db.run("INSERT OR IGNORE INTO machine_type_items (machine_type_id, item_id, position)"
                " VALUES (?, ?, ?)",
                id, item, position++);
    t.commit();
    return findOne(list(e), s.idKey, id);
}

Json Store::update(Entity e, const std::string& id, const Json& body) {
    const Spec& s = spec(e);
    if (!_db.exists(std::string("SELECT 1 FROM ") + s.table + " WHERE " + s.idKey + " = ?", id))
        throw HttpError{404, std::string(s.label) + " " + id + " not found"};
    Transaction t(_db);
    for (const Field& f : s.fields) {
        // Required fields must be sent; optional ones change only when sent.
        if (!f.required && !body.contains(f.key))
            continue;
        // Each sent field gets its own UPDATE. A required field that was not sent throws from
        // bindField before commit is reached.
        Statement st = _db.prepare(std::string("UPDATE ") + s.table + " SET " + f.key + " = ? WHERE " +
                                   s.idKey + " = ?");
        bindField(st, 1, f, body);
        st.bind(2, id);
        st.run();
    }
    t.commit();
    return findOne(list(e), s.idKey, id);
}

void Store::remove(Entity e, const std::string& id) {
    const Spec& s = spec(e);
    if (!_db.exists(std::string("SELECT 1 FROM ") + s.table + " WHERE " + s.idKey + " = ?", id))
        throw HttpError{404, std::string(s.label) + " " + id + " not found"};
    // Only a live row is stamped, so removing an already-deleted record keeps its first
    // deleted_at, which the bin matches cascaded rows and device syncs against.
    _db.run(std::string("UPDATE ") + s.table + " SET deleted_at = ? WHERE " + s.idKey +
                " = ? AND deleted_at IS NULL",
            nowIso(), id);
}

Json Store::linkItemToMachineType(const std::string& machineTypeId, const std::string& itemId) {
    if (!_db.exists("SELECT 1 FROM machine_types WHERE machine_type_id = ?", machineTypeId))
        throw HttpError{404, "Machine type " + machineTypeId + " not found"};
    if (!_db.exists("SELECT 1 FROM items WHERE item_id = ?", itemId))
        throw HttpError{404, "Item " + itemId + " not found"};
    // The link is appended after the type's highest position, or at 0 for its first item; with
    // positions 0 and 1 it gets 2. If a constraint rejects the row, the existing links stay as
    // they are and the listing is still returned.
    _db.run("INSERT OR IGNORE INTO machine_type_items (machine_type_id, item_id, position)"
            " VALUES (?, ?, (SELECT COALESCE(MAX(position) + 1, 0) FROM machine_type_items"
            " WHERE machine_type_id = ?))",
            machineTypeId, itemId, machineTypeId);
    return findOne(list(Entity::MachineType), "machine_type_id", machineTypeId);
}

Json Store::unlinkItemFromMachineType(const std::string& machineTypeId, const std::string& itemId) {
    if (!_db.exists("SELECT 1 FROM machine_types WHERE machine_type_id = ?", machineTypeId))
        throw HttpError{404, "Machine type " + machineTypeId + " not found"};
    // run returns the number of deleted rows, so 0 means the item was not linked. The remaining
    // positions are not renumbered, and the gap does not change their order.
    if (_db.run("DELETE FROM machine_type_items WHERE machine_type_id = ? AND item_id = ?",
                machineTypeId, itemId) == 0)
        throw HttpError{404, "Item " + itemId + " is not part of machine type " + machineTypeId};
    return findOne(list(Entity::MachineType), "machine_type_id", machineTypeId);
}

} // namespace tournel::devserver
