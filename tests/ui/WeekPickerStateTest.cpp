// The week picker's state: which typed texts become the week, what Select sends, the hint and
// the offered years, and the week texts of the selector.

#include "week/WeekPickerState.h"
#include "week/WeekText.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

using tournel::WeekPickerState;

namespace {

// A fixed today keeps the offered years and the default year independent of the machine's clock.
const QDate kToday(2026, 3, 11);

// Each case opens the picker on week 10 of `year`, types `text`, and expects `valid` to decide
// both canSelect and whether select emits (year, week).
struct TypedCase {
    int year;
    const char* text;
    bool valid;
    int week;  // `week` after typing, starting from week 10
};

class WeekPickerTyping : public ::testing::TestWithParam<TypedCase> {};

// The field keeps the typed text verbatim, while week() changes only when the text is a valid week
// of the chosen year.
TEST_P(WeekPickerTyping, AcceptsOnlyWeeksOfTheChosenYear) {
    const TypedCase c = GetParam();
    WeekPickerState picker(kToday);
    picker.open(c.year, 10);
    QSignalSpy selected(&picker, &WeekPickerState::selected);

    picker.setWeekText(QString::fromUtf8(c.text));

    EXPECT_EQ(picker.weekText(), QString::fromUtf8(c.text));  // the field keeps what was typed
    EXPECT_EQ(picker.week(), c.week);
    EXPECT_EQ(picker.canSelect(), c.valid);
    EXPECT_EQ(picker.select(), c.valid);
    ASSERT_EQ(selected.size(), c.valid ? 1 : 0);
    if (c.valid) {
        EXPECT_EQ(selected.at(0).at(0).toInt(), c.year);
        EXPECT_EQ(selected.at(0).at(1).toInt(), c.week);
    }
}

// 2025 has 52 weeks and 2026 has 53, so "53" fails for one and passes for the other. Leading zeros
// are accepted ("07" → 7, "053" → 53), but a leading space, a sign, zero, letters and empty text
// are all rejected and leave week at 10.
INSTANTIATE_TEST_SUITE_P(Texts, WeekPickerTyping,
                         ::testing::Values(TypedCase{2025, "53", false, 10},  // 52 weeks
                                           TypedCase{2025, "0", false, 10},
                                           TypedCase{2025, "a", false, 10},
                                           TypedCase{2025, "", false, 10},
                                           TypedCase{2025, "-5", false, 10},
                                           TypedCase{2025, " 7", false, 10},
                                           TypedCase{2025, "07", true, 7},
                                           TypedCase{2025, "52", true, 52},
                                           TypedCase{2026, "53", true, 53},  // 53 weeks
                                           TypedCase{2026, "54", false, 10},
                                           TypedCase{2020, "053", true, 53}));

// Invalid text keeps the last valid week (5), yet Select is still refused, so week() alone does
// not tell whether selecting is allowed.
TEST(WeekPicker, HalfTypedWeekIsNotSelected) {
    WeekPickerState picker(kToday);
    picker.open(2025, 10);
    QSignalSpy selected(&picker, &WeekPickerState::selected);

    picker.setWeekText(QStringLiteral("5"));
    picker.setWeekText(QStringLiteral("53"));  // no week 53 in 2025

    EXPECT_EQ(picker.week(), 5);
    EXPECT_FALSE(picker.canSelect());
    EXPECT_FALSE(picker.select());
    EXPECT_TRUE(selected.isEmpty());
}

// The week is not clamped when the year changes: 53 stays, is rechecked against each year's count,
// and becomes selectable again on returning to 2026.
TEST(WeekPicker, ChangingTheYearChecksTheTextAgain) {
    WeekPickerState picker(kToday);
    picker.open(2026, 53);
    EXPECT_TRUE(picker.canSelect());
    EXPECT_EQ(picker.weekHint(), QStringLiteral("1-53"));

    picker.setYear(2025);
    EXPECT_FALSE(picker.canSelect());
    EXPECT_EQ(picker.weekHint(), QStringLiteral("1-52"));
    EXPECT_FALSE(picker.select());

    picker.setYear(2026);
    QSignalSpy selected(&picker, &WeekPickerState::selected);
    EXPECT_TRUE(picker.select());
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 2026);
    EXPECT_EQ(selected.at(0).at(1).toInt(), 53);
}

// Years run from the calendar year minus two to plus two. The initial year is 2026, index 1 in
// that list, the week-year of 1 January 2027.
TEST(WeekPicker, OffersFiveYearsAroundThisCalendarYear) {
    // 1 January 2027 lies in 2026-W53, but the years come from the calendar year.
    WeekPickerState picker(QDate(2027, 1, 1));
    EXPECT_EQ(picker.years(), (QList<int>{2025, 2026, 2027, 2028, 2029}));
    EXPECT_EQ(picker.year(), 2026);
    EXPECT_EQ(picker.yearIndex(), 1);

    // Index 4 is the last of the five offered years.
    picker.selectYearAt(4);
    EXPECT_EQ(picker.year(), 2029);

    // A year outside the five is kept (and used by Select) until another is chosen.
    picker.open(2019, 30);
    // -1 means the year is not among the offered ones, yet select still emits it.
    EXPECT_EQ(picker.yearIndex(), -1);
    QSignalSpy selected(&picker, &WeekPickerState::selected);
    EXPECT_TRUE(picker.select());
    EXPECT_EQ(selected.at(0).at(0).toInt(), 2019);
}

// dateRange follows QLocale's default, so the default is saved and restored to keep other tests
// unaffected. Week 1 of 2026 runs from 29 December 2025 to 4 January 2026.
TEST(WeekText, LabelAndDatesOfTheWeek) {
    const QLocale saved;
    tournel::WeekText text;
    EXPECT_EQ(text.label(2025, 7), QStringLiteral("2025-W07"));
    EXPECT_EQ(text.label(2026, 53), QStringLiteral("2026-W53"));

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(text.dateRange(2026, 1), QStringLiteral("29 Dec - 4 Jan"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(text.dateRange(2026, 2), QStringLiteral("5 janv. - 11 janv."));
    QLocale::setDefault(saved);
}

} // namespace
