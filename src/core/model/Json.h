#pragma once

// Strict JSON reading on top of the simdjson DOM, and small helpers for writing with
// nlohmann::ordered_json. Readers throw FormatError naming the path of the bad value.

#include "api/Errors.h"
#include "model/JsonFwd.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace tournel::json {

/// A lazily rendered JSON path (`clients[3].name`). Nodes live on the caller's stack, so a
/// path costs nothing until an error needs its text.
struct Path {
    const Path* parent = nullptr;
    std::string_view key;  // member name, or empty for an array index / the root
    qsizetype index = -1;  // array index, or -1

    Path child(std::string_view k) const { return Path{this, k, -1}; }
    Path at(qsizetype i) const { return Path{this, {}, i}; }
    QString toString() const;
};

inline QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string toStd(const QString& s) { return s.toStdString(); }

/// Name of a DOM element's type for error texts ("string", "integer", ...).
const char* typeName(simdjson::dom::element e);

[[noreturn]] void fail(const Path& path, const QString& detail);
[[noreturn]] void wrongType(const Path& path, const char* expected, simdjson::dom::element e);

/// Parses a whole document; invalid JSON throws FormatError. The returned element lives in
/// the parser's buffer: convert it before the parser is used again.
simdjson::dom::element parse(simdjson::dom::parser& parser, const QByteArray& text);

QString readString(simdjson::dom::element e, const Path& path);
qint64 readInteger(simdjson::dom::element e, const Path& path);   // rejects 2.0
double readReal(simdjson::dom::element e, const Path& path);      // any number
bool readBool(simdjson::dom::element e, const Path& path);
/// A JSON integer that fits in an int (counts, years, week numbers); rejects 2.0.
int readInt(simdjson::dom::element e, const Path& path);

/// An ISO-8601 date-time as servers write it: "YYYY-MM-DDThh:mm:ss" ("t" or a space may stand
/// for the "T"), 0 to 9 fractional digits after "." or ",", then "Z" or an offset (+hh:mm,
/// +hhmm or +hh; "-" likewise). Without "Z" or offset the time is UTC. Kept to the
/// millisecond: further digits are dropped, never rounded up into the next second. A zero
/// offset reads as UTC, any other keeps its offset. nullopt for anything else.
std::optional<QDateTime> parseDateTime(std::string_view text);
/// A JSON text holding such a date-time; anything else throws FormatError.
QDateTime readDateTime(simdjson::dom::element e, const Path& path);

/// The texts of one answer that its records share (the ids of types, zones and clients, the
/// names of places): each different text becomes one QString, and every later record holding
/// the same text gets a copy of it (implicitly shared) instead of a conversion and an
/// allocation of its own. The keys are the parser's own bytes, so a pool lives no longer than
/// the one read it serves.
class TextPool {
public:
    QString get(std::string_view utf8);

private:
    struct Entry {
        std::string_view key;
        QString text;
    };
    void _grow();

    std::vector<Entry> _entries;
    std::vector<qint32> _slots;  // entry + 1, 0 when free
    size_t _mask = 0;
};

/// A JSON object being read, with its path (and the pool of its answer's shared texts).
class Object {
public:
    Object(simdjson::dom::object object, const Path& path, TextPool* pool = nullptr)
        : _object(object), _path(path), _cursor(object.begin()), _pool(pool) {}
    static Object from(simdjson::dom::element e, const Path& path, TextPool* pool = nullptr);

    const Path& path() const { return _path; }
    simdjson::dom::object raw() const { return _object; }
    TextPool* pool() const { return _pool; }

    /// The member, or nullopt when missing or null.
    std::optional<simdjson::dom::element> get(std::string_view key) const;
    bool has(std::string_view key) const { return get(key).has_value(); }

    QString string(std::string_view key) const;
    std::optional<QString> optString(std::string_view key) const;
    qint64 integer(std::string_view key) const;
    std::optional<qint64> optInteger(std::string_view key) const;
    qint64 integerOr(std::string_view key, qint64 fallback) const;
    /// Integers that must fit in an int; out of range is a format error.
    int int32(std::string_view key) const;
    std::optional<int> optInt32(std::string_view key) const;
    int int32Or(std::string_view key, int fallback) const;
    /// Text; missing or null reads as `fallback`.
    QString stringOr(std::string_view key, const QString& fallback = {}) const;
    /// Any number; missing or null reads as `fallback`.
    double realOr(std::string_view key, double fallback) const;
    double real(std::string_view key) const;
    std::optional<double> optReal(std::string_view key) const;
    bool boolean(std::string_view key) const;
    std::optional<bool> optBool(std::string_view key) const;
    /// Array of texts; missing or null reads as empty.
    QStringList stringList(std::string_view key) const;
    /// ISO-8601 date-times (`parseDateTime`).
    QDateTime dateTime(std::string_view key) const;
    std::optional<QDateTime> optDateTime(std::string_view key) const;

    /// Array of objects read with `T::fromJson(const Object&)`; missing or null reads as empty.
    template <class T>
    QList<T> list(std::string_view key) const;

private:
    /// Finds a member (null included). Readers ask for keys in the order the server writes
    /// them, so the search starts after the last member found and usually ends at once.
    bool find(std::string_view key, simdjson::dom::element& out) const;

    simdjson::dom::object _object;
    Path _path;
    mutable simdjson::dom::object::iterator _cursor;
    TextPool* _pool;
};

/// A JSON array of objects (null counts as empty) read with `T::fromJson(const Object&)`. The
/// records of one answer share one text pool: the caller's, or one made here for the list.
template <class T>
QList<T> readList(simdjson::dom::element e, const Path& path, TextPool* pool = nullptr) {
    QList<T> out;
    if (e.is_null())
        return out;
    simdjson::dom::array array;
    if (e.get_array().get(array))
        wrongType(path, "array", e);
    std::optional<TextPool> own;
    if (!pool)
        pool = &own.emplace();
    // Room for the elements up to a bound: an array of millions of tiny elements must not
    // reserve gigabytes of records before its first element is refused.
    constexpr size_t maxReserved = size_t(1) << 17;
    out.reserve(static_cast<qsizetype>(std::min(array.size(), maxReserved)));
    qsizetype i = 0;
    for (simdjson::dom::element item : array) {
        const Path itemPath = path.at(i++);
        out.append(T::fromJson(Object::from(item, itemPath, pool)));
    }
    return out;
}

template <class T>
QList<T> Object::list(std::string_view key) const {
    auto e = get(key);
    if (!e)
        return {};
    const Path p = _path.child(key);
    return readList<T>(*e, p, _pool);
}

/// The members of an object found in one pass, for a record whose keys are known: each member
/// is matched against the key expected next (servers write a record's keys in one order), and
/// against all the keys only when that fails. A key that is absent costs nothing, where
/// `Object::get` would look through every member for it. When a key repeats, its first member
/// counts. Readers take the members by their place in `keys`; missing and null are alike
/// for the optional ones, as with `Object`.
template <size_t N>
class Fields {
public:
    Fields(const Object& object, const std::array<std::string_view, N>& keys) : _object(object), _keys(keys) {
        size_t expected = 0;
        for (auto member : object.raw()) {
            const std::string_view key = member.key;
            size_t k = expected;
            if (k >= N || keys[k] != key) {
                for (k = 0; k < N && keys[k] != key; ++k) {
                }
                if (k == N)
                    continue;
            }
            if (!_found[k]) {
                _found[k] = true;
                _values[k] = member.value;
            }
            expected = k + 1;
        }
    }

    /// Present and not null.
    bool has(size_t k) const { return _found[k] && !_values[k].is_null(); }

    QString string(size_t k) const { return readString(_required(k), _path(k)); }
    std::optional<QString> optString(size_t k) const {
        if (!has(k))
            return std::nullopt;
        return readString(_values[k], _path(k));
    }
    /// A text that other records of the answer may hold too (an id, a place's name): taken from
    /// the answer's pool.
    QString sharedString(size_t k) const { return _shared(_required(k), k); }
    std::optional<QString> optSharedString(size_t k) const {
        if (!has(k))
            return std::nullopt;
        return _shared(_values[k], k);
    }
    std::optional<double> optReal(size_t k) const {
        if (!has(k))
            return std::nullopt;
        return readReal(_values[k], _path(k));
    }
    int int32Or(size_t k, int fallback) const { return has(k) ? readInt(_values[k], _path(k)) : fallback; }
    template <class T>
    QList<T> list(size_t k) const {
        if (!has(k))
            return {};
        const Path p = _path(k);
        return readList<T>(_values[k], p, _object.pool());
    }

private:
    Path _path(size_t k) const { return _object.path().child(_keys[k]); }
    simdjson::dom::element _required(size_t k) const {
        if (!_found[k])
            fail(_path(k), QStringLiteral("required key missing"));
        return _values[k];
    }
    QString _shared(simdjson::dom::element e, size_t k) const {
        std::string_view s;
        if (e.get_string().get(s))
            wrongType(_path(k), "string", e);
        return _object.pool() ? _object.pool()->get(s) : toQString(s);
    }

    const Object& _object;
    const std::array<std::string_view, N>& _keys;
    std::array<simdjson::dom::element, N> _values{};
    std::array<bool, N> _found{};
};

/// Writing helpers: texts and optional values into an ordered object.
inline void put(Ordered& o, const char* key, const QString& v) { o[key] = v.toStdString(); }
template <class T>
void putIf(Ordered& o, const char* key, const std::optional<T>& v) {
    if (v) {
        if constexpr (std::is_same_v<T, QString>)
            o[key] = v->toStdString();
        else
            o[key] = *v;
    }
}
/// Writes an optional text only when present and not empty.
inline void putNonEmpty(Ordered& o, const char* key, const std::optional<QString>& v) {
    if (v && !v->isEmpty())
        o[key] = v->toStdString();
}
/// Writes an optional value, or JSON null when absent.
template <class T>
void putOrNull(Ordered& o, const char* key, const std::optional<T>& v) {
    if (!v)
        o[key] = nullptr;
    else if constexpr (std::is_same_v<T, QString>)
        o[key] = v->toStdString();
    else
        o[key] = *v;
}
Ordered stringArray(const QStringList& list);
Ordered intArray(const QList<int>& list);
/// Array of records written with `T::toJson()`.
template <class T>
Ordered objectArray(const QList<T>& list) {
    Ordered a = Ordered::array();
    for (const T& item : list)
        a.push_back(item.toJson());
    return a;
}
/// Serialises as compact UTF-8 bytes.
QByteArray dump(const Ordered& o);

} // namespace tournel::json
