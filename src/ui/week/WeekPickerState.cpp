/*
 * Holds the week picker's year, typed text and last valid week. Every change of year or text goes
 * through _update, which reparses the text against the year and emits only the signals whose
 * values changed. open resets the state when the dialog opens, and select emits selected only for
 * a text that parses.
 */
#include "week/WeekPickerState.h"

#include "week/IsoWeek.h"

namespace tournel {

WeekPickerState::WeekPickerState(QObject* parent) : WeekPickerState(QDate::currentDate(), parent) {}

WeekPickerState::WeekPickerState(QDate today, QObject* parent)
    : QObject(parent), _years(offeredYears(today)) {
    const IsoWeek now = isoWeekOf(today);
    open(now.year, now.week);
}

QList<int> WeekPickerState::offeredYears(QDate today) {
    QList<int> years;
    // Two years either side of today's: year Y gives Y-2 through Y+2.
    for (int y = today.year() - 2; y <= today.year() + 2; ++y)
        years << y;
    return years;
}

std::optional<int> WeekPickerState::parseWeek(const QString& text, int year) {
    // At most three digits keeps the conversion far from overflow; no sign, no spaces.
    if (text.isEmpty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    // Zero, "00" or "53" in a 52-week year fail here; "07" passes as 7.
    if (value < 1 || value > isoWeeksInYear(year))
        return std::nullopt;
    return value;
}

int WeekPickerState::maxWeek() const {
    return isoWeeksInYear(_year);
}

QString WeekPickerState::weekHint() const {
    return QStringLiteral("1-%1").arg(maxWeek());
}

void WeekPickerState::open(int year, int week) {
    _update(year, QString::number(week));
    if (_week != week) {
        // A week that the year does not have (opened on 53 of a 52-week year): keep it shown,
        // Select stays disabled until a valid week is typed.
        _week = week;
        emit weekChanged();
    }
}

void WeekPickerState::setYear(int year) {
    // Keeps the typed text, so changing the year revalidates it: "53" becomes invalid in a 52-week
    // year.
    _update(year, _weekText);
}

void WeekPickerState::selectYearAt(int index) {
    // Out-of-range indices, including -1, are ignored.
    if (index >= 0 && index < _years.size())
        setYear(_years.at(index));
}

void WeekPickerState::setWeekText(const QString& text) {
    _update(_year, text);
}

bool WeekPickerState::select() {
    const std::optional<int> week = parseWeek(_weekText, _year);
    if (!week)
        return false;
    emit selected(_year, *week);
    return true;
}

void WeekPickerState::_update(int year, const QString& text) {
    const bool yearChanges = year != _year;
    const bool textChanges = text != _weekText;
    // All fields are assigned before any signal, so handlers see the final state.
    _year = year;
    _weekText = text;
    const std::optional<int> week = parseWeek(text, year);
    // weekChanged fires only for a valid, different number.
    const bool weekChanges = week && *week != _week;
    if (week)
        _week = *week;
    const bool couldSelect = _canSelect;
    _canSelect = week.has_value();
    if (yearChanges)
        emit yearChanged();
    if (textChanges)
        emit weekTextChanged();
    if (weekChanges)
        emit weekChanged();
    if (couldSelect != _canSelect)
        emit canSelectChanged();
}

} // namespace tournel
