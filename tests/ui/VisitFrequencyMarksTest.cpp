/*
 * Tests for visitFrequencyMarks and the shared localization table. The function takes selected day
 * indices (0 = Monday) and seven labels, and returns one mark per day. A selected day shows "●"
 * and any other day shows "○", except indices 2 and 5, which show the first character of their
 * label whether selected or not. An empty selection gives no marks at all.
 */
#include "display/VisitFrequencyMarks.h"
#include "l10n/AppSharedLocalizations.h"

#include <gtest/gtest.h>

using tournel::DayMark;
using tournel::visitFrequencyMarks;

namespace {

// Joins the marks' texts with single spaces so a whole week compares as one string.
QString texts(const QList<DayMark>& marks) {
    QStringList out;
    for (const DayMark& m : marks)
        out << m.text;
    return out.join(QLatin1Char(' '));
}

const QStringList english{"M", "Tu", "W", "Th", "F", "Sa", "Su"};
// Monday-first, like english; at the landmark indices "Me" and "S" give "M" and "S".
const QStringList french{"L", "Ma", "Me", "J", "V", "S", "D"};

} // namespace

TEST(VisitFrequencyDisplay, MondayAndWednesday) {
    const QList<DayMark> marks = visitFrequencyMarks({0, 2}, english);
    EXPECT_EQ(texts(marks), QStringLiteral("● ○ W ○ ○ S ○"));
    EXPECT_TRUE(marks[2].selected && marks[2].landmark);
    EXPECT_TRUE(marks[0].selected);
    EXPECT_FALSE(marks[5].selected);
    EXPECT_TRUE(marks[5].landmark);
}

TEST(VisitFrequencyDisplay, FrenchLandmarksUseFirstCharacter) {
    EXPECT_EQ(texts(visitFrequencyMarks({5, 6}, french)), QStringLiteral("○ ○ M ○ ○ S ●"));
}

TEST(VisitFrequencyDisplay, NoDaysNoMarks) {
    EXPECT_TRUE(visitFrequencyMarks({}, english).isEmpty());
}

TEST(SharedTable, EnglishSourceTexts) {
    EXPECT_EQ(tournel::AppSharedLocalizations::dayLetters(), english);
    EXPECT_EQ(tournel::AppSharedLocalizations::visitFrequencyTimesPerWeek(3), QStringLiteral("3×/wk"));
    EXPECT_EQ(tournel::AppSharedLocalizations::visitFrequencyTwiceDaily(), QStringLiteral("2×/day"));
}
