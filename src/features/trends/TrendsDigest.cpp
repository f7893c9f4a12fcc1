// A stored week boiled down straight from its JSON text: the keys the charts read, and none of
// the texts, lists and records the rest of the week would cost. A year of weeks of a large
// company is read this way in a fraction of the time whole records take.

#include "TrendsAggregation.h"

#include "api/Errors.h"
#include "model/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tournel {

namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

/// A value of the wrong type: the document is not read this way.
struct Unreadable {};

/// The element under `key`, or nothing when the key is missing or null (the records' rule).
bool field(const object& o, std::string_view key, element& out) {
    if (o[key].get(out))
        return false;
    return !out.is_null();
}

std::string_view text(const object& o, std::string_view key) {
    element e;
    std::string_view v;
    if (!field(o, key, e))
        return {};
    if (e.get_string().get(v))
        throw Unreadable{};
    return v;
}

int integer(const object& o, std::string_view key) {
    element e;
    int64_t v = 0;
    if (!field(o, key, e))
        return 0;
    if (e.get_int64().get(v) || v < INT_MIN || v > INT_MAX)
        throw Unreadable{};  // 2.0 is no integer either
    return int(v);
}

double number(const object& o, std::string_view key) {
    element e;
    if (!field(o, key, e))
        return 0.0;
    if (e.is_int64())
        return double(int64_t(e));
    if (e.is_uint64())
        return double(uint64_t(e));
    double v = 0.0;
    if (e.get_double().get(v))
        throw Unreadable{};
    return v;
}

/// The objects of the array under `key`; none when it is missing or null.
std::vector<object> objects(const object& o, std::string_view key) {
    element e;
    std::vector<object> out;
    if (!field(o, key, e))
        return out;
    array a;
    if (e.get_array().get(a))
        throw Unreadable{};
    out.reserve(a.size());
    for (element item : a) {
        object x;
        if (item.get_object().get(x))
            throw Unreadable{};
        out.push_back(x);
    }
    return out;
}

QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

struct MachineAcc {
    int visits = 0;
    int refills = 0;
    std::string_view typeName;
    std::string_view clientName;
};

struct ItemAcc {
    std::string_view name;
    std::string_view unit;
    double quantity = 0.0;
};

/// One operator's part, its texts still in the parser's buffer.
struct OperatorAcc {
    std::string_view id;
    std::string_view name;
    VisitCount visits;
    std::vector<ItemAcc> items;  // few distinct items: a short list beats a hash
    std::unordered_map<std::string_view, MachineAcc> machines;
};

} // namespace

std::optional<TrendsAggregation::WeekDigest> TrendsAggregation::digestDocument(const QByteArray& document) {
    // One parser for the program, reused: every call runs on the GUI thread.
    static simdjson::dom::parser parser;
    std::vector<OperatorAcc> operators;
    try {
        object root;
        if (json::parse(parser, document).get_object().get(root))
            return std::nullopt;
        for (const object& op : objects(root, "operators")) {
            const std::string_view id = text(op, "operator_id");
            auto acc = std::find_if(operators.begin(), operators.end(), [&](const OperatorAcc& a) { return a.id == id; });
            if (acc == operators.end()) {
                operators.push_back(OperatorAcc{id, text(op, "operator_name"), {}, {}, {}});
                acc = operators.end() - 1;
            }
            for (const object& day : objects(op, "days")) {
                acc->visits += VisitCount{integer(day, "planned_machines"), integer(day, "visited_machines")};
                for (const object& client : objects(day, "clients")) {
                    const std::string_view clientName = text(client, "client_name");
                    for (const object& visit : objects(client, "visits")) {
                        const std::vector<object> items = objects(visit, "items");
                        for (const object& item : items) {
                            const std::string_view name = text(item, "item_name");
                            const std::string_view unit = text(item, "unit");
                            const double quantity = number(item, "quantity");
                            auto known = std::find_if(acc->items.begin(), acc->items.end(), [&](const ItemAcc& i) {
                                return i.name == name && i.unit == unit;
                            });
                            if (known == acc->items.end())
                                acc->items.push_back(ItemAcc{name, unit, quantity});
                            else
                                known->quantity += quantity;
                        }
                        const std::string_view serial = text(visit, "machine_serial");
                        if (serial.empty())
                            continue;
                        MachineAcc& m = acc->machines[serial];
                        ++m.visits;
                        if (!items.empty())
                            ++m.refills;
                        if (const std::string_view type = text(visit, "machine_type_name"); !type.empty())
                            m.typeName = type;
                        m.clientName = clientName;
                    }
                }
            }
        }
    } catch (const Unreadable&) {
        return std::nullopt;
    } catch (const FormatError&) {
        return std::nullopt;
    }

    // The texts leave the parser's buffer: one string per distinct value.
    WeekDigest out;
    out.operators.reserve(qsizetype(operators.size()));
    for (const OperatorAcc& acc : operators) {
        OperatorDigest d{toQString(acc.id), toQString(acc.name), acc.visits, {}, {}};
        for (const ItemAcc& item : acc.items)
            d.quantities[toQString(item.name)][toQString(item.unit)] += item.quantity;
        d.machines.reserve(qsizetype(acc.machines.size()));
        std::unordered_map<std::string_view, QString> names;
        auto shared = [&](std::string_view s) {
            auto it = names.find(s);
            if (it == names.end())
                it = names.emplace(s, toQString(s)).first;
            return it->second;
        };
        for (const auto& [serial, m] : acc.machines)
            d.machines.insert(toQString(serial), MachineDigest{m.visits, m.refills, shared(m.typeName), shared(m.clientName)});
        out.operators.append(std::move(d));
    }
    return out;
}

} // namespace tournel
