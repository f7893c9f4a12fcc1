/*
 * Holds the frequency form's values and turns them into create and update bodies. Each setter
 * emits changed only when a value really changes, while fill and clear always emit it; that single
 * signal drives every form property. Days stay within 0 to 6, each once, in ticking order.
 * generatedId sorts the days, while the bodies send them in ticking order.
 */
#include "VisitDefinitionForm.h"

#include <algorithm>

namespace tournel {

void VisitDefinitionForm::setFrequencyType(const QString& type) {
    if (type == _type)
        return;
    _type = type;
    if (type == twiceDaily)
        _days.clear();
    emit changed();
}

void VisitDefinitionForm::setTimesPerWeek(int n) {
    // Clamping comes before the comparison, so 0 or 9 is stored as 1 or 7, and a value that clamps
    // to the current one emits nothing.
    n = std::clamp(n, 1, 7);
    if (n == _timesPerWeek)
        return;
    _timesPerWeek = n;
    emit changed();
}

QVariantList VisitDefinitionForm::selectedDaysList() const {
    QVariantList list;
    for (int day : _days)
        list << day;
    return list;
}

void VisitDefinitionForm::setDayTicked(int day, bool ticked) {
    // Out-of-range days and ticks that match the current state return without a signal. This keeps
    // each day in the list at most once.
    if (day < 0 || day > 6 || ticked == _days.contains(day))
        return;
    if (ticked)
        _days.append(day);
    else
        _days.removeAll(day);
    emit changed();
}

void VisitDefinitionForm::fill(const VisitDefinition& definition) {
    // The type is copied without a check, so an unknown type stays in the form and knownType turns
    // false.
    _type = definition.type;
    // An absent times per week becomes 3, and a stored value outside 1 to 7 is clamped.
    _timesPerWeek = std::clamp(definition.timesPerWeek.value_or(3), 1, 7);
    _days.clear();
    for (int day : definition.selectedDays)
        if (day >= 0 && day <= 6 && !_days.contains(day))
            _days.append(day);
    emit changed();
}

void VisitDefinitionForm::clear() {
    _type = timesPerWeekType;
    _timesPerWeek = 3;
    _days.clear();
    emit changed();
}

QString VisitDefinitionForm::validate() const {
    if (!knownType())
        return tr("Choose a frequency type");
    // Example: times per week 3 with days [0, 2] gives "Please select exactly 3 day(s)"; days [0,
    // 2, 4] pass.
    if (_type == timesPerWeekType && _days.size() != _timesPerWeek)
        return tr("Please select exactly %1 day(s)").arg(_timesPerWeek);
    if (_type == twiceDaily && _days.isEmpty())
        return tr("Please select at least one day");
    return {};
}

QString VisitDefinitionForm::generatedId() const {
    if (_type == twiceDaily)
        return QStringLiteral("2xDaily");
    // The codes are indexed by day 0 to 6, a range that setDayTicked and fill keep.
    static const char* const codes[] = {"M", "Tu", "W", "Th", "F", "Sa", "Su"};
    QList<int> sorted = _days;
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (int day : sorted)
        parts << QString::fromLatin1(codes[day]);
    // Example: N 3 with days ticked [4, 0, 2] sorts to [0, 2, 4] and gives "3xM-W-F".
    return QStringLiteral("%1x%2").arg(_timesPerWeek).arg(parts.join(QLatin1Char('-')));
}

VisitDefinitionCreate VisitDefinitionForm::createBody() const {
    const bool perWeek = _type == timesPerWeekType;
    // Only timesPerWeek sends a number; any other type, an unknown one included, sends none.
    return {generatedId(), _type, perWeek ? std::optional<int>(_timesPerWeek) : std::nullopt, _days};
}

VisitDefinitionUpdate VisitDefinitionForm::updateBody() const {
    const bool perWeek = _type == timesPerWeekType;
    return {_type, perWeek ? std::optional<int>(_timesPerWeek) : std::nullopt, _days};
}

} // namespace tournel
