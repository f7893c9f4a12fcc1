#include "model/Json.h"

#include <limits>

namespace tournel::json {

QString Path::toString() const {
    QList<const Path*> chain;
    for (const Path* p = this; p; p = p->parent)
        chain.prepend(p);
    QString out;
    for (const Path* p : chain) {
        if (p->index >= 0) {
            out += QLatin1Char('[') + QString::number(p->index) + QLatin1Char(']');
        } else if (!p->key.empty()) {
            if (!out.isEmpty())
                out += QLatin1Char('.');
            out += toQString(p->key);
        }
    }
    return out.isEmpty() ? QStringLiteral("$") : out;
}

const char* typeName(simdjson::dom::element e) {
    using simdjson::dom::element_type;
    switch (e.type()) {
    case element_type::ARRAY: return "array";
    case element_type::OBJECT: return "object";
    case element_type::INT64:
    case element_type::UINT64: return "integer";
    case element_type::DOUBLE: return "real";
    case element_type::STRING: return "string";
    case element_type::BOOL: return "boolean";
    case element_type::NULL_VALUE: return "null";
    }
    return "unknown";
}

void fail(const Path& path, const QString& detail) { throw FormatError(path.toString(), detail); }

void wrongType(const Path& path, const char* expected, simdjson::dom::element e) {
    fail(path, QStringLiteral("expected %1, got %2")
                   .arg(QLatin1String(expected), QLatin1String(typeName(e))));
}

simdjson::dom::element parse(simdjson::dom::parser& parser, const QByteArray& text) {
    simdjson::dom::element root;
    auto error = parser.parse(text.constData(), static_cast<size_t>(text.size())).get(root);
    if (error)
        throw FormatError(QString(), QStringLiteral("invalid JSON (%1)")
                                         .arg(QLatin1String(simdjson::error_message(error))));
    return root;
}

QString readString(simdjson::dom::element e, const Path& path) {
    std::string_view s;
    if (e.get_string().get(s))
        wrongType(path, "string", e);
    return toQString(s);
}

qint64 readInteger(simdjson::dom::element e, const Path& path) {
    int64_t v;
    if (e.get_int64().get(v))
        wrongType(path, "integer", e);
    return v;
}

double readReal(simdjson::dom::element e, const Path& path) {
    if (e.is_int64())
        return static_cast<double>(int64_t(e));
    if (e.is_uint64())
        return static_cast<double>(uint64_t(e));
    double v;
    if (e.get_double().get(v))
        wrongType(path, "number", e);
    return v;
}

int readInt(simdjson::dom::element e, const Path& path) {
    const qint64 v = readInteger(e, path);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        fail(path, QStringLiteral("integer out of range: %1").arg(v));
    return static_cast<int>(v);
}

namespace {

// Reads an ISO-8601 date-time left to right; every reader moves past what it accepts.
class DateTimeText {
public:
    explicit DateTimeText(std::string_view text) : _text(text) {}

    bool atEnd() const { return _pos == _text.size(); }
    bool next(char c) {
        if (atEnd() || _text[_pos] != c)
            return false;
        ++_pos;
        return true;
    }
    bool nextOf(std::string_view chars) {
        if (atEnd() || chars.find(_text[_pos]) == std::string_view::npos)
            return false;
        ++_pos;
        return true;
    }
    /// Exactly `count` digits.
    bool number(int count, int& out) {
        int value = 0;
        for (int k = 0; k < count; ++k) {
            if (!digitAt(_pos + k))
                return false;
            value = value * 10 + (_text[_pos + k] - '0');
        }
        _pos += count;
        out = value;
        return true;
    }
    /// The digits of a fraction (1 to 9) as milliseconds, without rounding.
    bool fractionMs(int& ms) {
        int count = 0;
        ms = 0;
        while (digitAt(_pos)) {
            if (count < 3)
                ms = ms * 10 + (_text[_pos] - '0');
            ++count;
            ++_pos;
        }
        for (int k = count; k < 3; ++k)
            ms *= 10;
        return count >= 1 && count <= 9;
    }

private:
    bool digitAt(size_t i) const { return i < _text.size() && _text[i] >= '0' && _text[i] <= '9'; }

    std::string_view _text;
    size_t _pos = 0;
};

} // namespace

std::optional<QDateTime> parseDateTime(std::string_view text) {
    DateTimeText in(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    if (!in.number(4, year) || !in.next('-') || !in.number(2, month) || !in.next('-') ||
        !in.number(2, day) || !in.nextOf("Tt ") || !in.number(2, hour) || !in.next(':') ||
        !in.number(2, minute) || !in.next(':') || !in.number(2, second))
        return std::nullopt;
    if ((in.next('.') || in.next(',')) && !in.fractionMs(ms))
        return std::nullopt;

    int offset = 0;  // seconds ahead of UTC; none after "Z" or without zone
    if (!in.nextOf("Zz") && !in.atEnd()) {
        const bool ahead = in.next('+');
        if (!ahead && !in.next('-'))
            return std::nullopt;
        int offsetHours = 0, offsetMinutes = 0;
        if (!in.number(2, offsetHours))
            return std::nullopt;
        if (in.next(':') || !in.atEnd()) {
            if (!in.number(2, offsetMinutes))
                return std::nullopt;
        }
        if (offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        offset = (ahead ? 1 : -1) * (offsetHours * 3600 + offsetMinutes * 60);
    }
    if (!in.atEnd() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    const QTime time(hour, minute, second, ms);
    if (offset == 0)
        return QDateTime(date, time, Qt::UTC);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

QDateTime readDateTime(simdjson::dom::element e, const Path& path) {
    std::string_view text;
    if (e.get_string().get(text))
        wrongType(path, "string", e);
    std::optional<QDateTime> t = parseDateTime(text);
    if (!t)
        fail(path, QStringLiteral("expected an ISO-8601 date-time, got \"%1\"").arg(toQString(text)));
    return *t;
}

bool readBool(simdjson::dom::element e, const Path& path) {
    bool v;
    if (e.get_bool().get(v))
        wrongType(path, "boolean", e);
    return v;
}

Object Object::from(simdjson::dom::element e, const Path& path, TextPool* pool) {
    simdjson::dom::object o;
    if (e.get_object().get(o))
        wrongType(path, "object", e);
    return Object(o, path, pool);
}

QString TextPool::get(std::string_view utf8) {
    if (2 * (_entries.size() + 1) > _slots.size())
        _grow();
    const size_t hash = qHash(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    for (size_t i = hash & _mask;; i = (i + 1) & _mask) {
        const qint32 slot = _slots[i];
        if (slot == 0) {
            _slots[i] = qint32(_entries.size()) + 1;
            _entries.push_back({utf8, toQString(utf8)});
            return _entries.back().text;
        }
        const Entry& entry = _entries[size_t(slot - 1)];
        if (entry.key == utf8)
            return entry.text;
    }
}

void TextPool::_grow() {
    const size_t capacity = _slots.empty() ? 64 : 2 * _slots.size();
    _slots.assign(capacity, 0);
    _mask = capacity - 1;
    for (size_t e = 0; e < _entries.size(); ++e) {
        const std::string_view key = _entries[e].key;
        size_t i = qHash(QByteArrayView(key.data(), qsizetype(key.size()))) & _mask;
        while (_slots[i] != 0)
            i = (i + 1) & _mask;
        _slots[i] = qint32(e) + 1;
    }
}

bool Object::find(std::string_view key, simdjson::dom::element& out) const {
    const auto end = _object.end();
    for (auto it = _cursor; it != end; ++it) {
        if (it.key_equals(key)) {
            out = it.value();
            _cursor = ++it;
            return true;
        }
    }
    for (auto it = _object.begin(); it != _cursor; ++it) {
        if (it.key_equals(key)) {
            out = it.value();
            _cursor = ++it;
            return true;
        }
    }
    return false;
}

std::optional<simdjson::dom::element> Object::get(std::string_view key) const {
    simdjson::dom::element e;
    if (!find(key, e) || e.is_null())
        return std::nullopt;
    return e;
}

namespace {
[[noreturn]] void missing(const Path& path, std::string_view key) {
    fail(path.child(key), QStringLiteral("required key missing"));
}
} // namespace

QString Object::string(std::string_view key) const {
    simdjson::dom::element e;
    if (!find(key, e))
        missing(_path, key);
    return readString(e, _path.child(key));
}

std::optional<QString> Object::optString(std::string_view key) const {
    auto e = get(key);
    if (!e)
        return std::nullopt;
    return readString(*e, _path.child(key));
}

qint64 Object::integer(std::string_view key) const {
    simdjson::dom::element e;
    if (!find(key, e))
        missing(_path, key);
    return readInteger(e, _path.child(key));
}

std::optional<qint64> Object::optInteger(std::string_view key) const {
    auto e = get(key);
    if (!e)
        return std::nullopt;
    return readInteger(*e, _path.child(key));
}

qint64 Object::integerOr(std::string_view key, qint64 fallback) const {
    return optInteger(key).value_or(fallback);
}

int Object::int32(std::string_view key) const {
    simdjson::dom::element e;
    if (!find(key, e))
        missing(_path, key);
    return readInt(e, _path.child(key));
}

std::optional<int> Object::optInt32(std::string_view key) const {
    auto e = get(key);
    if (!e)
        return std::nullopt;
    return readInt(*e, _path.child(key));
}

int Object::int32Or(std::string_view key, int fallback) const {
    auto e = get(key);
    if (!e)
        return fallback;
    return readInt(*e, _path.child(key));
}

QDateTime Object::dateTime(std::string_view key) const {
    simdjson::dom::element e;
    if (!find(key, e))
        missing(_path, key);
    return readDateTime(e, _path.child(key));
}

std::optional<QDateTime> Object::optDateTime(std::string_view key) const {
    auto e = get(key);
    if (!e)
        return std::nullopt;
    return readDateTime(*e, _path.child(key));
}

QString Object::stringOr(std::string_view key, const QString& fallback) const {
    auto e = get(key);
    if (!e)
        return fallback;
    return readString(*e, _path.child(key));
}

double Object::realOr(std::string_view key, double fallback) const {
    auto e = get(key);
    if (!e)
        return fallback;
    return readReal(*e, _path.child(key));
}

double Object::real(std::string_view key) const {
    simdjson::dom::element e;
    if (!find(key, e))
        missing(_path, key);
    return readReal(e, _path.child(key));
}

std::optional<double> Object::optReal(std::string_view key) const {
    auto e = get(key);
    if (!e)
        return std::nullopt;
    return readReal(*e, _path.child(key));
}

bool Object::boolean(std::string_view key) const {
    simdjson::dom::element e;
    if (!find(key, e))
        missing(_path, key);
    return readBool(e, _path.child(key));
}

std::optional<bool> Object::optBool(std::string_view key) const {
    auto e = get(key);
    if (!e)
        return std::nullopt;
    return readBool(*e, _path.child(key));
}

QStringList Object::stringList(std::string_view key) const {
    QStringList out;
    auto e = get(key);
    if (!e)
        return out;
    const Path p = _path.child(key);
    simdjson::dom::array array;
    if (e->get_array().get(array))
        wrongType(p, "array", *e);
    out.reserve(static_cast<qsizetype>(array.size()));
    qsizetype i = 0;
    for (simdjson::dom::element item : array)
        out.append(readString(item, p.at(i++)));
    return out;
}

Ordered stringArray(const QStringList& list) {
    Ordered a = Ordered::array();
    for (const QString& s : list)
        a.push_back(s.toStdString());
    return a;
}

Ordered intArray(const QList<int>& list) {
    Ordered a = Ordered::array();
    for (int v : list)
        a.push_back(v);
    return a;
}

QByteArray dump(const Ordered& o) {
    const std::string s = o.dump();
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace tournel::json
