#include "model/VisitDefinition.h"
#include "model/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tournel {

namespace {

// A day number from any JSON number; false for anything else.
bool toDay(simdjson::dom::element e, int& out) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    double v;
    if (int64_t i; !e.get_int64().get(i))
        v = static_cast<double>(i);
    else if (uint64_t u; !e.get_uint64().get(u))
        v = static_cast<double>(u);
    else if (e.get_double().get(v))
        return false;
    // Out-of-range values are clamped: they are invalid days either way.
    out = static_cast<int>(std::clamp(std::trunc(v), lo, hi));
    return true;
}

QList<int> daysOfArray(simdjson::dom::element e) {
    simdjson::dom::array array;
    if (e.get_array().get(array))
        return {};
    QList<int> days;
    days.reserve(static_cast<qsizetype>(array.size()));
    for (simdjson::dom::element item : array) {
        int d;
        if (!toDay(item, d))
            return {};
        days.append(d);
    }
    return days;
}

} // namespace

QList<int> VisitDefinition::_parseSelectedDays(std::optional<simdjson::dom::element> value) {
    if (!value)
        return {};
    std::string_view text;
    if (value->get_string().get(text))
        return daysOfArray(*value);
    // Some servers store the list as JSON text.
    simdjson::dom::parser parser;
    simdjson::dom::element parsed;
    if (parser.parse(simdjson::padded_string(text)).get(parsed))
        return {};
    return daysOfArray(parsed);
}

VisitDefinition VisitDefinition::fromJson(const json::Object& o) {
    VisitDefinition d;
    d.visitId = o.string("visit_id");
    d.type = o.string("type");
    d.timesPerWeek = o.optInt32("times_per_week");
    d.selectedDays = _parseSelectedDays(o.get("selected_days"));
    d.deletedAt = o.optString("deleted_at");
    return d;
}

json::Ordered VisitDefinition::toJson() const {
    json::Ordered o;
    json::put(o, "visit_id", visitId);
    json::put(o, "type", type);
    json::putOrNull(o, "times_per_week", timesPerWeek);
    o["selected_days"] = json::intArray(selectedDays);
    json::putIf(o, "deleted_at", deletedAt);
    return o;
}

VisitFrequency VisitDefinition::toFrequency() const {
    if (type == QLatin1String("twiceDaily"))
        return VisitFrequency::twiceDaily(selectedDays);
    return VisitFrequency::timesPerWeek(
        timesPerWeek.value_or(static_cast<int>(selectedDays.size())), selectedDays);
}

QString VisitDefinition::getDisplayName(const QStringList& dayLetters,
                                        const TimesPerWeekLabel& timesPerWeekLabel,
                                        const QString& twiceDailyLabel) const {
    return toFrequency().getFullDisplayName(dayLetters, timesPerWeekLabel, twiceDailyLabel);
}

json::Ordered VisitDefinitionCreate::toJson() const {
    json::Ordered o;
    json::put(o, "visit_id", visitId);
    json::put(o, "type", type);
    json::putOrNull(o, "times_per_week", timesPerWeek);
    o["selected_days"] = json::intArray(selectedDays);
    return o;
}

json::Ordered VisitDefinitionUpdate::toJson() const {
    json::Ordered o;
    json::put(o, "type", type);
    json::putIf(o, "times_per_week", timesPerWeek);
    o["selected_days"] = json::intArray(selectedDays);
    return o;
}

} // namespace tournel
