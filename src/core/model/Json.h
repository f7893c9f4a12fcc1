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
#include <optional>
#include <string_view>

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

/// A JSON object being read, with its path.
class Object {
public:
    Object(simdjson::dom::object object, const Path& path)
        : _object(object), _path(path), _cursor(object.begin()) {}
    static Object from(simdjson::dom::element e, const Path& path);

    const Path& path() const { return _path; }
    simdjson::dom::object raw() const { return _object; }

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
};

/// A JSON array of objects (null counts as empty) read with `T::fromJson(const Object&)`.
template <class T>
QList<T> readList(simdjson::dom::element e, const Path& path) {
    QList<T> out;
    if (e.is_null())
        return out;
    simdjson::dom::array array;
    if (e.get_array().get(array))
        wrongType(path, "array", e);
    // Room for the elements up to a bound: an array of millions of tiny elements must not
    // reserve gigabytes of records before its first element is refused.
    constexpr size_t maxReserved = size_t(1) << 17;
    out.reserve(static_cast<qsizetype>(std::min(array.size(), maxReserved)));
    qsizetype i = 0;
    for (simdjson::dom::element item : array) {
        const Path itemPath = path.at(i++);
        out.append(T::fromJson(Object::from(item, itemPath)));
    }
    return out;
}

template <class T>
QList<T> Object::list(std::string_view key) const {
    auto e = get(key);
    if (!e)
        return {};
    const Path p = _path.child(key);
    return readList<T>(*e, p);
}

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
