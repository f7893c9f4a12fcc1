#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <compare>
#include <optional>

namespace tournel {

/// An ISO 8601 week: the week-numbering year and the week number (1 to 52 or 53). Weeks run
/// from Monday to Sunday; week 1 is the week that holds the year's first Thursday.
struct IsoWeek {
    int year = 0;
    int week = 0;

    friend bool operator==(const IsoWeek&, const IsoWeek&) = default;
    /// Chronological order: by year, then by week.
    friend auto operator<=>(const IsoWeek&, const IsoWeek&) = default;
};

/// The week-numbering year and week number of a calendar date.
IsoWeek isoWeekOf(QDate date);

/// 52 or 53: the week number of 28 December of that year.
int isoWeeksInYear(int year);

/// The Monday that starts the week; the Sunday that ends it is six days later. Holds for any
/// week number, so week 53 of a 52-week year is the Monday of the next year's week 1.
QDate isoWeekMonday(int year, int week);

/// The week of today (the local calendar date), or of `today` when given.
IsoWeek currentPlanningWeek(std::optional<QDate> today = std::nullopt);

/// The week before, stepping over the real 52 or 53 weeks of the year: the week before
/// 2027-W01 is 2026-W53.
IsoWeek previousPlanningWeek(int year, int week);
inline IsoWeek previousPlanningWeek(IsoWeek w) { return previousPlanningWeek(w.year, w.week); }

/// The week after, stepping over the real 52 or 53 weeks of the year: after 2026-W52 comes
/// 2026-W53, then 2027-W01.
IsoWeek nextPlanningWeek(int year, int week);
inline IsoWeek nextPlanningWeek(IsoWeek w) { return nextPlanningWeek(w.year, w.week); }

/// "2025-W05": the year, "-W", the week number on two digits.
QString weekLabel(int year, int week);
inline QString weekLabel(IsoWeek w) { return weekLabel(w.year, w.week); }

/// "29 Dec - 4 Jan": the Monday and the Sunday of the week as "d MMM" in the locale's language.
QString weekDateRange(int year, int week, const QLocale& locale);
inline QString weekDateRange(IsoWeek w, const QLocale& locale) {
    return weekDateRange(w.year, w.week, locale);
}

} // namespace tournel
