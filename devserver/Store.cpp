/*
 * Implements the store over one SQLite connection: it creates the schema, reads typed fields from
 * JSON bodies, builds identifiers from slugs, and handles clients, locations, machines, operators
 * and API keys. Writing methods first test existence with exists(), throwing HttpError 404 or 409,
 * then run bound statements; changes that span several rows or tables run inside a Transaction.
 * Deletion only stamps deleted_at with nowIso(), and listings still return such rows with that
 * field. Clients are answered by re-reading the whole client list, and machines by re-selecting
 * them through the shared column list.
 */
#include "Store.h"

#include "StoreFields.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QString>

#include <map>

namespace tournel::devserver {

namespace {

// Each statement is CREATE … IF NOT EXISTS, so opening an existing file keeps its data. No table
// declares foreign keys: ids link tables only by convention, and a NULL deleted_at marks a live
// row.
const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS zones (
  zone_id TEXT PRIMARY KEY, name TEXT NOT NULL, deleted_at TEXT);
CREATE TABLE IF NOT EXISTS visits (
  visit_id TEXT PRIMARY KEY, type TEXT NOT NULL, times_per_week INTEGER,
  selected_days TEXT NOT NULL DEFAULT '[]', deleted_at TEXT);
CREATE TABLE IF NOT EXISTS categories (
  category_id TEXT PRIMARY KEY, category_name TEXT NOT NULL, category_icon TEXT NOT NULL,
  deleted_at TEXT);
CREATE TABLE IF NOT EXISTS items (
  item_id TEXT PRIMARY KEY, name TEXT NOT NULL, category_id TEXT, unit TEXT NOT NULL,
  conversion_factor REAL NOT NULL, deleted_at TEXT);
CREATE TABLE IF NOT EXISTS machine_types (
  machine_type_id TEXT PRIMARY KEY, name TEXT NOT NULL, deleted_at TEXT);
CREATE TABLE IF NOT EXISTS machine_type_items (
  machine_type_id TEXT NOT NULL, item_id TEXT NOT NULL, position INTEGER NOT NULL,
  PRIMARY KEY (machine_type_id, item_id));
CREATE TABLE IF NOT EXISTS clients (
  client_id TEXT PRIMARY KEY, name TEXT NOT NULL, address TEXT NOT NULL, zone_id TEXT,
  visit_id TEXT, phone TEXT, email TEXT, latitude REAL, longitude REAL, deleted_at TEXT);
CREATE TABLE IF NOT EXISTS client_locations (
  location_id TEXT PRIMARY KEY, client_id TEXT NOT NULL, description TEXT NOT NULL,
  deleted_at TEXT);
CREATE INDEX IF NOT EXISTS client_locations_client ON client_locations (client_id);
CREATE TABLE IF NOT EXISTS machines (
  serial_number TEXT PRIMARY KEY, machine_type_id TEXT, client_id TEXT, location_id TEXT,
  pending_serial TEXT, pending_since TEXT, deleted_at TEXT);
CREATE INDEX IF NOT EXISTS machines_client ON machines (client_id);
CREATE TABLE IF NOT EXISTS operators (
  employee_id TEXT PRIMARY KEY, name TEXT NOT NULL, device_name TEXT, last_sync_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS routes (
  route_id TEXT PRIMARY KEY, company_id TEXT NOT NULL, employee_id TEXT, year INTEGER NOT NULL,
  week_number INTEGER NOT NULL, created_at TEXT, updated_at TEXT);
CREATE INDEX IF NOT EXISTS routes_week ON routes (year, week_number);
CREATE TABLE IF NOT EXISTS route_clients (
  route_id TEXT NOT NULL, client_id TEXT NOT NULL, position INTEGER NOT NULL,
  PRIMARY KEY (route_id, client_id));
CREATE TABLE IF NOT EXISTS route_machines (
  route_id TEXT NOT NULL, machine_id TEXT NOT NULL, position INTEGER NOT NULL,
  PRIMARY KEY (route_id, machine_id));
CREATE TABLE IF NOT EXISTS van_stock (
  route_id TEXT NOT NULL, item_id TEXT NOT NULL, loaded_quantity REAL NOT NULL,
  position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS api_keys (
  key_sha256 TEXT PRIMARY KEY, employee_name TEXT NOT NULL, created_at TEXT NOT NULL);
)SQL";

// Returns the digest as lowercase hex text, which is the form stored in api_keys.key_sha256.
std::string sha256(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

} // namespace

// ---- shared helpers ---------------------------------------------------------------------

Json parseBody(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value rather than throwing, so it
    // becomes a 400.
    Json body = Json::parse(text, nullptr, false);
    if (body.is_discarded())
        throw HttpError{400, "Invalid JSON body"};
    if (!body.is_object())
        throw HttpError{400, "The body must be a JSON object"};
    return body;
}

namespace fields {

// Missing, null and empty text all give nullopt, which binds as NULL.
std::optional<std::string> optText(const Json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw HttpError{400, std::string(key) + " must be a text"};
    std::string value = it->get<std::string>();
    if (value.empty())
        return std::nullopt;  // an empty optional text clears the field
    return value;
}

// An empty string passes here; callers that forbid it check it themselves.
std::string reqText(const Json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null())
        throw HttpError{400, std::string(key) + " is required"};
    if (!it->is_string())
        throw HttpError{400, std::string(key) + " must be a text"};
    return it->get<std::string>();
}

std::optional<double> optReal(const Json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number())
        throw HttpError{400, std::string(key) + " must be a number"};
    // Integer JSON values are accepted and converted to double.
    return it->get<double>();
}

std::optional<std::int64_t> optInteger(const Json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number_integer())
        throw HttpError{400, std::string(key) + " must be an integer"};
    return it->get<std::int64_t>();
}

// Accepts an array or a string holding one. For example, the text "[1,3]" is parsed and returned
// as "[1,3]", while a missing key gives "[]", matching the selected_days default.
std::string intArray(const Json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return "[]";
    Json array = *it;
    if (array.is_string()) {
        array = Json::parse(array.get<std::string>(), nullptr, false);
        if (array.is_discarded())
            throw HttpError{400, std::string(key) + " must be an array of integers"};
    }
    if (!array.is_array())
        throw HttpError{400, std::string(key) + " must be an array of integers"};
    for (const auto& v : array)
        if (!v.is_number_integer())
            throw HttpError{400, std::string(key) + " must be an array of integers"};
    return array.dump();
}

// Tells an absent key apart from an explicit null. The update methods leave a column alone when
// its key is absent, but clear it on null or "".
bool has(const Json& body, const char* key) { return body.contains(key); }

} // namespace fields

// Lower-cases the name, folds the listed accented letters, then keeps only a–z and 0–9. For
// example, "Café Rio" becomes "café rio", then "cafe rio", then "caferio". Any other character is
// dropped, so the result can be empty.
std::string compactSlug(const std::string& name) {
    QString s = QString::fromStdString(name).toLower();
    static const std::pair<const char*, const char*> folds[] = {
        {"à", "a"}, {"á", "a"}, {"â", "a"}, {"ã", "a"}, {"ä", "a"}, {"å", "a"}, {"è", "e"},
        {"é", "e"}, {"ê", "e"}, {"ë", "e"}, {"ì", "i"}, {"í", "i"}, {"î", "i"}, {"ï", "i"},
        {"ò", "o"}, {"ó", "o"}, {"ô", "o"}, {"õ", "o"}, {"ö", "o"}, {"ù", "u"}, {"ú", "u"},
        {"û", "u"}, {"ü", "u"}, {"ý", "y"}, {"ÿ", "y"}, {"ñ", "n"}, {"ç", "c"}, {"œ", "oe"},
        {"æ", "ae"}};
    for (const auto& [from, to] : folds)
        s.replace(QString::fromUtf8(from), QString::fromUtf8(to));
    std::string out;
    for (QChar c : s)
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            out.push_back(static_cast<char>(c.unicode()));
    return out;
}

// Spaces and apostrophes become word breaks, and each word is slugged on its own. For example,
// "L'entrée Nord" gives "l-entree-nord". Words that slug to nothing are skipped, so repeated
// separators never produce a double hyphen.
std::string hyphenSlug(const std::string& text) {
    std::string spaced;
    for (char c : text)
        spaced.push_back(c == ' ' || c == '\'' ? '-' : c);
    // compactSlug drops "-", so slug each word and join them.
    std::string out;
    std::string word;
    auto flush = [&] {
        std::string w = compactSlug(word);
        if (!w.empty())
            out += (out.empty() ? "" : "-") + w;
        word.clear();
    };
    for (char c : spaced) {
        if (c == '-')
            flush();
        else
            word.push_back(c);
    }
    flush();
    return out;
}

// ---- store ------------------------------------------------------------------------------

Store::Store(const std::string& path) : _db(path) { createSchema(); }

void Store::createSchema() { _db.exec(kSchema); }

// These queries ignore deleted_at, so a database holding only binned rows does not count as empty.
bool Store::isEmpty() {
    return !_db.exists("SELECT 1 FROM clients") && !_db.exists("SELECT 1 FROM zones") &&
           !_db.exists("SELECT 1 FROM operators");
}

std::string Store::nowIso() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

// ---- clients ----------------------------------------------------------------------------

Json Store::listClients() {
    // Locations are grouped by client first, so that the client loop needs no query per client.
    // Binned locations are included.
    std::map<std::string, Json> locations;
    {
        Statement s = _db.prepare(
            "SELECT location_id, client_id, description, deleted_at FROM client_locations ORDER BY rowid");
        while (s.step()) {
            Json l;
            l["location_id"] = s.text(0);
            l["client_id"] = s.text(1);
            l["description"] = s.text(2);
            if (auto d = s.optText(3))
                l["deleted_at"] = *d;
            locations[s.text(1)].push_back(std::move(l));
        }
    }
    struct Counts {
        std::int64_t total = 0, critical = 0, friction = 0;
    };
    std::map<std::string, Counts> counts;
    {
        // Only live machines assigned to a client are counted. Critical machines have a ':' in
        // their serial, which is the form of the suffix uniqueSerial adds. Friction machines have
        // no location or an empty one.
        Statement s = _db.prepare(
            "SELECT client_id, COUNT(*),"
            " SUM(CASE WHEN instr(serial_number, ':') > 0 THEN 1 ELSE 0 END),"
            " SUM(CASE WHEN location_id IS NULL OR location_id = '' THEN 1 ELSE 0 END)"
            " FROM machines WHERE deleted_at IS NULL AND client_id IS NOT NULL GROUP BY client_id");
        while (s.step())
            counts[s.text(0)] = {s.integer(1), s.integer(2), s.integer(3)};
    }
    Json out = Json::array();
    Statement s = _db.prepare(
        "SELECT client_id, name, address, zone_id, visit_id, phone, email, latitude, longitude,"
        " deleted_at FROM clients ORDER BY rowid");
    while (s.step()) {
        const std::string id = s.text(0);
        Json c;
        c["client_id"] = id;
        c["name"] = s.text(1);
        c["address"] = s.text(2);
        const char* optionalTexts[] = {"zone_id", "visit_id", "phone", "email"};
        for (int i = 0; i < 4; ++i)
            if (auto v = s.optText(3 + i))
                c[optionalTexts[i]] = *v;
        if (auto v = s.optReal(7))
            c["latitude"] = *v;
        if (auto v = s.optReal(8))
            c["longitude"] = *v;
        auto loc = locations.find(id);
        // Moving out of the map is possible because client_id is the primary key, so each entry is
        // read at most once.
        c["locations"] = loc == locations.end() ? Json::array() : std::move(loc->second);
        // operator[] default-constructs zero counts for a client that has no live machine.
        const Counts n = counts[id];
        c["machine_count"] = n.total;
        c["critical_machine_count"] = n.critical;
        c["friction_machine_count"] = n.friction;
        if (auto d = s.optText(9))
            c["deleted_at"] = *d;
        out.push_back(std::move(c));
    }
    return out;
}

namespace {
// Linear scan that returns a null JSON when no row has that id.
Json findById(const Json& list, const char* key, const std::string& id) {
    for (const auto& row : list)
        if (row.value(key, std::string()) == id)
            return row;
    return Json();
}
} // namespace

Json Store::createClient(const Json& body) {
    using namespace fields;
    const std::string name = reqText(body, "name");
    const std::string address = reqText(body, "address");
    // An absent or empty client_id gives a generated one: for example, "Café Rio" yields
    // "client-caferio". A clash, generated or given, is a 409.
    std::string id = optText(body, "client_id").value_or("client-" + compactSlug(name));
    if (_db.exists("SELECT 1 FROM clients WHERE client_id = ?", id))
        throw HttpError{409, "Client " + id + " already exists"};
    _db.run("INSERT INTO clients (client_id, name, address, zone_id, visit_id, phone, email,"
            " latitude, longitude) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            id, name, address, optText(body, "zone_id"), optText(body, "visit_id"),
            optText(body, "phone"), optText(body, "email"), optReal(body, "latitude"),
            optReal(body, "longitude"));
    return findById(listClients(), "client_id", id);
}

Json Store::updateClient(const std::string& id, const Json& body) {
    using namespace fields;
    if (!_db.exists("SELECT 1 FROM clients WHERE client_id = ?", id))
        throw HttpError{404, "Client " + id + " not found"};
    // Name and address are required on every update. The column names spliced in below come from
    // fixed lists, never from the body.
    _db.run("UPDATE clients SET name = ?, address = ? WHERE client_id = ?", reqText(body, "name"),
            reqText(body, "address"), id);
    for (const char* key : {"zone_id", "visit_id", "phone", "email"}) {
        if (!has(body, key))
            continue;
        const std::string sql = std::string("UPDATE clients SET ") + key + " = ? WHERE client_id = ?";
        _db.run(sql, optText(body, key), id);
    }
    for (const char* key : {"latitude", "longitude"}) {
        if (!has(body, key))
            continue;
        const std::string sql = std::string("UPDATE clients SET ") + key + " = ? WHERE client_id = ?";
        _db.run(sql, optReal(body, key), id);
    }
    return findById(listClients(), "client_id", id);
}

void Store::deleteClient(const std::string& id) {
    if (!_db.exists("SELECT 1 FROM clients WHERE client_id = ?", id))
        throw HttpError{404, "Client " + id + " not found"};
    // A client already in the bin keeps its first stamp, so its locations and machines still share
    // that time.
    if (_db.exists("SELECT 1 FROM clients WHERE client_id = ? AND deleted_at IS NOT NULL", id))
        return;
    // The client's live locations and machines go to the bin with it, under the same time
    // stamp, so that a restore of the client brings them back together.
    const std::string now = nowIso();
    // All three stamps commit together or, on a throw, are rolled back together.
    Transaction t(_db);
    _db.run("UPDATE clients SET deleted_at = ? WHERE client_id = ?", now, id);
    _db.run("UPDATE client_locations SET deleted_at = ? WHERE client_id = ? AND deleted_at IS NULL",
            now, id);
    _db.run("UPDATE machines SET deleted_at = ? WHERE client_id = ? AND deleted_at IS NULL", now, id);
    t.commit();
}

Json Store::createLocation(const std::string& clientId, const Json& body) {
    using namespace fields;
    // Only existence is checked, so a binned client can still receive locations.
    if (!_db.exists("SELECT 1 FROM clients WHERE client_id = ?", clientId))
        throw HttpError{404, "Client " + clientId + " not found"};
    const std::string description = reqText(body, "description");
    // Example: the description "Hall B" for client-caferio gives "site:client-caferio:hall-b".
    std::string id =
        optText(body, "location_id").value_or("site:" + clientId + ":" + hyphenSlug(description));
    if (_db.exists("SELECT 1 FROM client_locations WHERE location_id = ?", id))
        throw HttpError{409, "Location " + id + " already exists"};
    _db.run("INSERT INTO client_locations (location_id, client_id, description) VALUES (?, ?, ?)", id,
            clientId, description);
    Json l;
    l["location_id"] = id;
    l["client_id"] = clientId;
    l["description"] = description;
    return l;
}

Json Store::updateLocation(const std::string& clientId, const std::string& locationId,
                           const Json& body) {
    using namespace fields;
    const std::string description = reqText(body, "description");
    // The id follows the description: a body may carry a new one. The machines that stood on
    // the old id move with it, so that no machine loses its location.
    const std::string newId = optText(body, "location_id").value_or(locationId);
    // The location must belong to the client named in the path; otherwise the request is a 404.
    if (!_db.exists("SELECT 1 FROM client_locations WHERE location_id = ? AND client_id = ?",
                    locationId, clientId))
        throw HttpError{404, "Location " + locationId + " not found"};
    if (newId.empty())
        throw HttpError{400, "location_id must not be empty"};
    if (newId != locationId &&
        _db.exists("SELECT 1 FROM client_locations WHERE location_id = ?", newId))
        throw HttpError{409, "Location " + newId + " already exists"};
    Transaction t(_db);
    // The row keeps its rowid, so its place in listings does not change after a rename.
    _db.run("UPDATE client_locations SET location_id = ?, description = ? WHERE location_id = ?",
            newId, description, locationId);
    if (newId != locationId)
        _db.run("UPDATE machines SET location_id = ? WHERE location_id = ?", newId, locationId);
    t.commit();
    Json l;
    l["location_id"] = newId;
    l["client_id"] = clientId;
    l["description"] = description;
    return l;
}

void Store::deleteLocation(const std::string& clientId, const std::string& locationId) {
    if (!_db.exists("SELECT 1 FROM client_locations WHERE location_id = ? AND client_id = ?",
                    locationId, clientId))
        throw HttpError{404, "Location " + locationId + " not found"};
    // Machines standing on the location are left as they are. A location already in the bin keeps
    // its first stamp.
    _db.run("UPDATE client_locations SET deleted_at = ? WHERE location_id = ? AND deleted_at IS NULL",
            nowIso(), locationId);
}

// ---- machines ---------------------------------------------------------------------------

namespace {
// Expects the columns in kMachineColumns order; NULL columns are left out of the JSON.
Json machineJson(Statement& s) {
    Json m;
    m["serial_number"] = s.text(0);
    const char* keys[] = {"machine_type_id", "client_id", "location_id", "pending_serial",
                          "pending_since", "deleted_at"};
    for (int i = 0; i < 6; ++i)
        if (auto v = s.optText(1 + i))
            m[keys[i]] = *v;
    return m;
}
constexpr const char* kMachineColumns =
    "serial_number, machine_type_id, client_id, location_id, pending_serial, pending_since, deleted_at";
} // namespace

Json Store::listMachines() {
    Json out = Json::array();
    Statement s = _db.prepare(std::string("SELECT ") + kMachineColumns + " FROM machines ORDER BY rowid");
    while (s.step())
        out.push_back(machineJson(s));
    return out;
}

// Tries the wanted serial, then ":2", ":3"… For example, if "A1" and "A1:2" exist, the result is
// "A1:3". Binned machines still hold their serial. The except serial never counts as taken, so a
// machine can land on its own current serial.
std::string Store::uniqueSerial(const std::string& wanted, const std::string& except) {
    auto taken = [&](const std::string& serial) {
        return serial != except && _db.exists("SELECT 1 FROM machines WHERE serial_number = ?", serial);
    };
    if (!taken(wanted))
        return wanted;
    for (int n = 2;; ++n) {
        std::string candidate = wanted + ":" + std::to_string(n);
        if (!taken(candidate))
            return candidate;
    }
}

Json Store::createMachine(const Json& body) {
    using namespace fields;
    const std::string wanted = reqText(body, "serial_number");
    if (wanted.empty())
        throw HttpError{400, "serial_number must not be empty"};
    // A duplicate serial is not a conflict here: it gets a suffix instead.
    const std::string serial = uniqueSerial(wanted);
    _db.run("INSERT INTO machines (serial_number, machine_type_id, client_id, location_id)"
            " VALUES (?, ?, ?, ?)",
            serial, optText(body, "machine_type_id"), optText(body, "client_id"),
            optText(body, "location_id"));
    Statement s = _db.prepare(std::string("SELECT ") + kMachineColumns +
                              " FROM machines WHERE serial_number = ?");
    s.bindAll(serial);
    // The row was just inserted under this serial, so the step yields it.
    s.step();
    return machineJson(s);
}

Json Store::updateMachine(const std::string& serial, const Json& body) {
    using namespace fields;
    if (!_db.exists("SELECT 1 FROM machines WHERE serial_number = ?", serial))
        throw HttpError{404, "Machine " + serial + " not found"};
    const std::string wanted = reqText(body, "serial_number");
    if (wanted.empty())
        throw HttpError{400, "serial_number must not be empty"};
    Transaction t(_db);
    std::string current = serial;
    if (wanted != serial) {
        // Example: renaming "A1:2" to "A1" while "A1" exists tries "A1:2", which is the machine's
        // own serial, so it keeps it.
        current = uniqueSerial(wanted, serial);
        _db.run("UPDATE machines SET serial_number = ? WHERE serial_number = ?", current, serial);
        // Route links name machines by serial, so they must follow the rename in the same
        // transaction.
        _db.run("UPDATE route_machines SET machine_id = ? WHERE machine_id = ?", current, serial);
        // Applying the pending serial settles the pending change.
        _db.run("UPDATE machines SET pending_serial = NULL, pending_since = NULL"
                " WHERE serial_number = ? AND pending_serial = ?",
                current, wanted);
    }
    for (const char* key : {"machine_type_id", "client_id", "location_id"}) {
        if (!has(body, key))
            continue;
        const std::string sql = std::string("UPDATE machines SET ") + key + " = ? WHERE serial_number = ?";
        _db.run(sql, optText(body, key), current);
    }
    t.commit();
    Statement s = _db.prepare(std::string("SELECT ") + kMachineColumns +
                              " FROM machines WHERE serial_number = ?");
    s.bindAll(current);
    s.step();
    return machineJson(s);
}

void Store::deleteMachine(const std::string& serial) {
    if (!_db.exists("SELECT 1 FROM machines WHERE serial_number = ?", serial))
        throw HttpError{404, "Machine " + serial + " not found"};
    // Route links to the machine are left in place. A machine already in the bin keeps its first
    // stamp.
    _db.run("UPDATE machines SET deleted_at = ? WHERE serial_number = ? AND deleted_at IS NULL",
            nowIso(), serial);
}

// ---- operators --------------------------------------------------------------------------

Json Store::listOperators() {
    Json out = Json::array();
    Statement s = _db.prepare("SELECT employee_id, name FROM operators ORDER BY rowid");
    while (s.step()) {
        Json o;
        o["employee_id"] = s.text(0);
        o["name"] = s.text(1);
        out.push_back(std::move(o));
    }
    return out;
}

Json Store::syncStatus() {
    Json out = Json::array();
    Statement s = _db.prepare(
        "SELECT employee_id, name, device_name, last_sync_at FROM operators ORDER BY rowid");
    while (s.step()) {
        Json o;
        o["employeeId"] = s.text(0);
        o["employeeName"] = s.text(1);
        if (auto d = s.optText(2))
            o["deviceName"] = *d;
        o["lastSyncAt"] = s.text(3);
        out.push_back(std::move(o));
    }
    return out;
}

// An empty id stamps every operator. False means no row changed, either because the id is unknown
// or because there are no operators at all.
bool Store::markSynced(const std::string& employeeId) {
    if (employeeId.empty())
        return _db.run("UPDATE operators SET last_sync_at = ?", nowIso()) > 0;
    return _db.run("UPDATE operators SET last_sync_at = ? WHERE employee_id = ?", nowIso(),
                   employeeId) > 0;
}

// ---- API keys ---------------------------------------------------------------------------

void Store::addApiKey(const std::string& key, const std::string& employeeName) {
    // Adding the same key again replaces its employee name and creation time.
    _db.run("INSERT OR REPLACE INTO api_keys (key_sha256, employee_name, created_at) VALUES (?, ?, ?)",
            sha256(key), employeeName, nowIso());
}

bool Store::isApiKeyValid(const std::string& key) {
    // An empty key is refused before hashing, so it can never match a stored digest.
    return !key.empty() && _db.exists("SELECT 1 FROM api_keys WHERE key_sha256 = ?", sha256(key));
}

} // namespace tournel::devserver
