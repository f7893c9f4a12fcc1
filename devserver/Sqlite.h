#pragma once

// A thin RAII layer over the SQLite C API: one connection, prepared statements with bound
// parameters. Request data only ever reaches SQL through bind().

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tournel::devserver {

struct SqliteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;

    Statement& bind(int index, std::nullptr_t);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    template <class T>
    Statement& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bind(index, nullptr);
    }

    /// Binds every argument in order, starting at parameter 1.
    template <class... Args>
    Statement& bindAll(const Args&... args) {
        int i = 1;
        (bind(i++, args), ...);
        return *this;
    }

    /// Advances to the next row; false when done.
    bool step();
    /// Runs a statement that returns no rows.
    void run();
    void reset();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::optional<std::string> optText(int column) const;
    std::optional<std::int64_t> optInteger(int column) const;
    std::optional<double> optReal(int column) const;

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

class Database {
public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs fixed SQL text (schema, pragmas); never used with request data.
    void exec(const char* sql);
    Statement prepare(std::string_view sql) { return Statement(_db, sql); }
    /// Prepares, binds and runs a statement without rows; returns the number of changed rows.
    template <class... Args>
    int run(std::string_view sql, const Args&... args) {
        Statement s = prepare(sql);
        s.bindAll(args...);
        s.run();
        return sqlite3_changes(_db);
    }
    /// Whether the statement yields at least one row.
    template <class... Args>
    bool exists(std::string_view sql, const Args&... args) {
        Statement s = prepare(sql);
        s.bindAll(args...);
        return s.step();
    }

    sqlite3* handle() const { return _db; }

private:
    sqlite3* _db = nullptr;
};

/// BEGIN … COMMIT, rolled back when destroyed without commit().
class Transaction {
public:
    explicit Transaction(Database& db) : _db(db) { _db.exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!_done) {
            try {
                _db.exec("ROLLBACK");
            } catch (...) {
            }
        }
    }
    void commit() {
        _db.exec("COMMIT");
        _done = true;
    }

private:
    Database& _db;
    bool _done = false;
};

} // namespace tournel::devserver
