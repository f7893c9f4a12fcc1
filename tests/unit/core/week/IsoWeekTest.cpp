/*
 * Tests of the ISO 8601 week helpers. isoWeekOf maps a date to its week-year and week,
 * isoWeeksInYear gives 52 or 53, and isoWeekMonday maps a week back to its Monday. Stepping and
 * the week text are checked through next/previousPlanningWeek, weekLabel and weekDateRange. The
 * cross-checks tie them together: each day of 2010–2035 must agree with QDate::weekNumber and lie
 * in the seven days from its week's Monday.
 */
#include "week/IsoWeek.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

using namespace tournel;

namespace {

// Compares weeks through their labels so a failure prints a readable week such as 2026-W53.
std::string str(const IsoWeek& w) {
    return weekLabel(w).toStdString();
}

struct DateWeek {
    QDate date;
    IsoWeek week;
};

// Dates near year ends where the week-year differs from the calendar year: 29 Dec 2025 is in
// 2026-W01, and 1 Jan 2027 is in 2026-W53.
TEST(IsoWeek, WeekOfDate) {
    const DateWeek cases[] = {
        {QDate(2025, 12, 29), {2026, 1}},  // Monday of a week 1 that starts in December
        {QDate(2027, 1, 1), {2026, 53}},   // January day in the previous year's week 53
        {QDate(2021, 1, 3), {2020, 53}},
        {QDate(2025, 1, 6), {2025, 2}},
        {QDate(2024, 12, 30), {2025, 1}},
        {QDate(2026, 12, 30), {2026, 53}},
        {QDate(2026, 12, 31), {2026, 53}},
        {QDate(2027, 1, 4), {2027, 1}},
        {QDate(2025, 12, 28), {2025, 52}},  // a Sunday
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(isoWeekOf(c.date)), str(c.week)) << c.date.toString(Qt::ISODate).toStdString();
}

// A year has 53 ISO weeks when it starts on a Thursday, or is a leap year starting on a Wednesday;
// 2020 and 2004 are leap years, 2015 and 2026 are not.
TEST(IsoWeek, WeeksInYear) {
    const std::pair<int, int> cases[] = {
        {2026, 53}, {2020, 53}, {2015, 53}, {2032, 53},  // 2032: leap year starting on a Thursday
        {2025, 52}, {2021, 52}, {2024, 52}, {2027, 52}, {2000, 52}, {2004, 53},
    };
    for (const auto& [year, weeks] : cases)
        EXPECT_EQ(isoWeeksInYear(year), weeks) << year;
}

// A week past the year's count rolls over: (2025, 53) gives the Monday of 2026-W01.
TEST(IsoWeek, MondayOfWeek) {
    const std::pair<IsoWeek, QDate> cases[] = {
        {{2026, 1}, QDate(2025, 12, 29)},
        {{2025, 1}, QDate(2024, 12, 30)},
        {{2025, 53}, QDate(2025, 12, 29)},  // past the year's last week: next year's week 1
        {{2026, 53}, QDate(2026, 12, 28)},
        {{2021, 1}, QDate(2021, 1, 4)},
        {{2025, 13}, QDate(2025, 3, 24)},  // the week of a daylight-saving change
    };
    for (const auto& [week, monday] : cases)
        EXPECT_EQ(isoWeekMonday(week.year, week.week), monday) << str(week);
}

// Every day of two decades: the week of a date agrees with Qt's own week numbering, and the
// date lies in the seven days from that week's Monday.
TEST(IsoWeek, EveryDayAgreesWithQt) {
    // Roughly 9,500 days; ASSERT stops at the first disagreeing date instead of flooding the
    // output.
    for (QDate d(2010, 1, 1); d <= QDate(2035, 12, 31); d = d.addDays(1)) {
        int qtYear = 0;
        const int qtWeek = d.weekNumber(&qtYear);
        const IsoWeek w = isoWeekOf(d);
        ASSERT_EQ(w, (IsoWeek{qtYear, qtWeek})) << d.toString(Qt::ISODate).toStdString();
        // An offset of 0–6 days shows isoWeekMonday inverts isoWeekOf for every day.
        const qint64 offset = isoWeekMonday(w.year, w.week).daysTo(d);
        ASSERT_TRUE(offset >= 0 && offset < 7) << d.toString(Qt::ISODate).toStdString();
    }
}

// Passing today in makes the result fixed; the no-argument form must match the week of the current
// date.
TEST(IsoWeek, CurrentWeekUsesInjectedToday) {
    EXPECT_EQ(currentPlanningWeek(QDate(2026, 12, 30)), (IsoWeek{2026, 53}));
    EXPECT_EQ(currentPlanningWeek(QDate(2025, 12, 29)), (IsoWeek{2026, 1}));
    EXPECT_EQ(currentPlanningWeek(), isoWeekOf(QDate::currentDate()));
}

// 2026 has 53 weeks, so 2026-W52 steps to W53, then to 2027-W01; 2025 has 52, so 2025-W52 steps
// straight to 2026-W01.
TEST(IsoWeek, SteppingFollowsRealWeekCount) {
    struct Step {
        IsoWeek from;
        IsoWeek next;
        IsoWeek previous;
    };
    const Step cases[] = {
        {{2026, 52}, {2026, 53}, {2026, 51}},
        {{2026, 53}, {2027, 1}, {2026, 52}},
        {{2027, 1}, {2027, 2}, {2026, 53}},
        {{2025, 52}, {2026, 1}, {2025, 51}},
        {{2026, 1}, {2026, 2}, {2025, 52}},
        {{2025, 10}, {2025, 11}, {2025, 9}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str(nextPlanningWeek(c.from)), str(c.next)) << str(c.from);
        EXPECT_EQ(str(previousPlanningWeek(c.from.year, c.from.week)), str(c.previous)) << str(c.from);
    }
}

// Stepping week by week visits exactly the weeks of consecutive Mondays, both ways.
TEST(IsoWeek, SteppingWalksConsecutiveMondays) {
    // 624 steps from 2019-W01, about twelve years, crossing the 53-week years 2020 and 2026.
    IsoWeek w{2019, 1};
    for (int i = 0; i < 52 * 12; ++i) {
        const IsoWeek next = nextPlanningWeek(w);
        ASSERT_EQ(next, isoWeekOf(isoWeekMonday(w.year, w.week).addDays(7))) << str(w);
        ASSERT_EQ(previousPlanningWeek(next), w) << str(next);
        w = next;
    }
}

TEST(IsoWeek, Label) {
    EXPECT_EQ(weekLabel(2025, 5), QStringLiteral("2025-W05"));
    EXPECT_EQ(weekLabel(2025, 7), QStringLiteral("2025-W07"));
    EXPECT_EQ(weekLabel(2025, 10), QStringLiteral("2025-W10"));
    EXPECT_EQ(weekLabel(IsoWeek{2026, 53}), QStringLiteral("2026-W53"));
}

// The French case is built from the locale's own short month names rather than literal text.
TEST(IsoWeek, DateRange) {
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QLocale fr(QLocale::French, QLocale::France);
    EXPECT_EQ(weekDateRange(2026, 1, en), QStringLiteral("29 Dec - 4 Jan"));
    EXPECT_EQ(weekDateRange(2025, 13, en), QStringLiteral("24 Mar - 30 Mar"));
    EXPECT_EQ(weekDateRange(IsoWeek{2026, 1}, fr),
              QStringLiteral("29 ") + fr.monthName(12, QLocale::ShortFormat) + QStringLiteral(" - 4 ")
                  + fr.monthName(1, QLocale::ShortFormat));
    EXPECT_NE(weekDateRange(2026, 1, fr), weekDateRange(2026, 1, en));
}

} // namespace
