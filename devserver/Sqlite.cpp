/*
 * Wraps the SQLite C API so that each failing call throws SqliteError carrying SQLite's own
 * message, and handles are released by destructors. A Statement is prepared when built, takes
 * 1-based parameters through bind(), and is pulled with step() until it returns false; reset()
 * rewinds it and clears its parameters so it can run again. Database opens or creates the file in
 * serialized mode, then turns foreign-key checks off and switches the journal to WAL.
 */
#include "Sqlite.h"

namespace tournel::devserver {

namespace {
// The message is the connection's most recent error, so this must be called right after the
// failing call, before any other call on the same connection replaces it.
[[noreturn]] void raise(sqlite3* db, const char* what) {
    throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(db));
}
} // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : _db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_stmt, nullptr) != SQLITE_OK)
        raise(db, "prepare");
}

Statement::~Statement() { sqlite3_finalize(_stmt); }

// Nulling the source's handle leaves its destructor finalizing nothing, so the prepared statement
// is finalized exactly once.
Statement::Statement(Statement&& other) noexcept : _db(other._db), _stmt(other._stmt) {
    other._stmt = nullptr;
}

Statement& Statement::bind(int index, std::nullptr_t) {
    if (sqlite3_bind_null(_stmt, index) != SQLITE_OK)
        raise(_db, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(_stmt, index, value) != SQLITE_OK)
        raise(_db, "bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(_stmt, index, value) != SQLITE_OK)
        raise(_db, "bind");
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the viewed string may be freed as soon as bind
// returns.
Statement& Statement::bind(int index, std::string_view value) {
    if (sqlite3_bind_text(_stmt, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        raise(_db, "bind");
    return *this;
}

// Any result other than ROW or DONE, such as a busy database or a constraint failure, throws
// instead of returning.
bool Statement::step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    raise(_db, "step");
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    // A reset alone keeps the old values; clearing them means any parameter left unbound on the
    // next run reads as NULL.
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
}

bool Statement::isNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(_stmt, column); }

double Statement::real(int column) const { return sqlite3_column_double(_stmt, column); }

// Length comes from the byte count rather than a terminator, so embedded NUL bytes survive; a NULL
// column yields an empty string, and optText is the way to tell the two apart.
std::string Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
}

std::optional<std::string> Statement::optText(int column) const {
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

std::optional<std::int64_t> Statement::optInteger(int column) const {
    if (isNull(column))
        return std::nullopt;
    return integer(column);
}

std::optional<double> Statement::optReal(int column) const {
    if (isNull(column))
        return std::nullopt;
    return real(column);
}

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open may still return a handle, which has to be closed; a null handle means
        // SQLite could not allocate one.
        std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw SqliteError("cannot open " + path + ": " + message);
    }
    exec("PRAGMA foreign_keys = OFF");
    exec("PRAGMA journal_mode = WAL");
}

Database::~Database() { sqlite3_close(_db); }

// sqlite3_exec runs every statement in the text one after another, which is what lets one string
// carry a whole schema.
void Database::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw SqliteError(message);
    }
}

} // namespace tournel::devserver
