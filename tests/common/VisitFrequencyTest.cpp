/*
 * Tests VisitFrequency's two factories, their validation messages in French, and the forms a
 * frequency takes: labels, equality and hashing, JSON and debug text. Display methods receive the
 * day names, the per-week formatter and the twice-daily label as arguments, so the same object is
 * rendered here in English and in French. Parameterized suites cover invalid inputs and full
 * display names, and plain tests cover the rest.
 */
#include "visits/VisitFrequency.h"

#include <QSet>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tournel {
namespace {

// Day names indexed 0 to 6, with index 0 shown as the first day; display methods look up each
// selected day by its index in such a list.
const QStringList kEnDays{"M", "Tu", "W", "Th", "F", "Sa", "Su"};
const QStringList kFrDays{"L", "Ma", "Me", "J", "V", "S", "D"};
// Formatter that turns the weekly count into the per-week label, e.g. 3 gives "3×/wk".
QString enPerWeek(int n) { return QString::number(n) + QStringLiteral("×/wk"); }
QString frPerWeek(int n) { return QString::number(n) + QStringLiteral("×/sem"); }
const QString kEnTwice = QStringLiteral("2×/day");
const QString kFrTwice = QStringLiteral("2×/jour");

struct InvalidCase {
    const char* name;
    std::function<VisitFrequency()> make;
    const char* message;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class InvalidFrequency : public ::testing::TestWithParam<InvalidCase> {};

// The whole message is compared exactly, so any change to the French wording or its punctuation
// fails the case.
TEST_P(InvalidFrequency, FailsWithFrenchMessage) {
    try {
        GetParam().make();
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// Validation order as the cases show it: the count range is checked first, since 8 with no days
// reports the count and not the day list. Next comes the rule that a zero count takes no days,
// which {9} reports ahead of both the length and the range. Then the day list must hold exactly
// the count, then each day must lie in 0 to 6, and duplicates are checked last. twiceDaily has no
// length rule but keeps the range and duplicate checks.
INSTANTIATE_TEST_SUITE_P(
    VisitFrequency, InvalidFrequency,
    ::testing::Values(
        InvalidCase{"TooFewDays", [] { return VisitFrequency::timesPerWeek(2, {1}); },
                    "selectedDays doit avoir exactement 2 éléments, reçu: 1"},
        InvalidCase{"CountAboveSeven", [] { return VisitFrequency::timesPerWeek(8, {}); },
                    "timesPerWeek doit être entre 0 et 7, reçu: 8"},
        InvalidCase{"NegativeCount", [] { return VisitFrequency::timesPerWeek(-1, {}); },
                    "timesPerWeek doit être entre 0 et 7, reçu: -1"},
        InvalidCase{"ZeroWithDays", [] { return VisitFrequency::timesPerWeek(0, {9}); },
                    "selectedDays doit être vide quand timesPerWeek=0"},
        InvalidCase{"DayOutOfRange", [] { return VisitFrequency::timesPerWeek(2, {1, 7}); },
                    "Jour invalide: 7 (doit être 0-6)"},
        InvalidCase{"RangeCheckedBeforeDuplicates", [] { return VisitFrequency::timesPerWeek(3, {1, 1, -2}); },
                    "Jour invalide: -2 (doit être 0-6)"},
        InvalidCase{"DuplicateDays", [] { return VisitFrequency::timesPerWeek(2, {3, 3}); },
                    "Jours en double détectés"},
        InvalidCase{"TwiceDailyDuplicate", [] { return VisitFrequency::twiceDaily({0, 0}); },
                    "Jours en double détectés"},
        InvalidCase{"TwiceDailyInvalidDay", [] { return VisitFrequency::twiceDaily({7}); },
                    "Jour invalide: 7 (doit être 0-6)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    std::function<VisitFrequency()> make;
    QString english;
    QString french;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class FullDisplayName : public ::testing::TestWithParam<NameCase> {};

// The same frequency object is rendered with both label sets, which shows the stored data carries
// no language.
TEST_P(FullDisplayName, InBothLanguages) {
    const auto f = GetParam().make();
    EXPECT_EQ(f.getFullDisplayName(kEnDays, enPerWeek, kEnTwice), GetParam().english);
    EXPECT_EQ(f.getFullDisplayName(kFrDays, frPerWeek, kFrTwice), GetParam().french);
}

// Days are shown in sorted order, joined by "-" inside parentheses: {4,0,2} becomes 0,2,4, which
// is "M-W-F". A zero count still prints "()". twiceDaily with no days shows only its label,
// without parentheses.
INSTANTIATE_TEST_SUITE_P(
    VisitFrequency, FullDisplayName,
    ::testing::Values(
        NameCase{"ThreeTimes", [] { return VisitFrequency::timesPerWeek(3, {4, 0, 2}); },
                 QStringLiteral("3×/wk (M-W-F)"), QStringLiteral("3×/sem (L-Me-V)")},
        NameCase{"ZeroTimes", [] { return VisitFrequency::timesPerWeek(0, {}); },
                 QStringLiteral("0×/wk ()"), QStringLiteral("0×/sem ()")},
        NameCase{"Weekend", [] { return VisitFrequency::timesPerWeek(2, {6, 5}); },
                 QStringLiteral("2×/wk (Sa-Su)"), QStringLiteral("2×/sem (S-D)")},
        NameCase{"TwiceDailyNoDays", [] { return VisitFrequency::twiceDaily({}); }, kEnTwice, kFrTwice},
        NameCase{"TwiceDailyWithDays", [] { return VisitFrequency::twiceDaily({3, 1}); },
                 QStringLiteral("2×/day (Tu-Th)"), QStringLiteral("2×/jour (Ma-J)")}),
    [](const auto& info) { return std::string(info.param.name); });

// Both factories store their days in ascending order, and a twiceDaily frequency has no weekly
// count.
TEST(VisitFrequency, StoresDaysSorted) {
    const auto f = VisitFrequency::timesPerWeek(3, {4, 0, 2});
    EXPECT_EQ(f.type(), FrequencyType::timesPerWeek);
    EXPECT_EQ(f.timesPerWeekCount(), 3);
    EXPECT_EQ(f.selectedDays(), (QList<int>{0, 2, 4}));
    const auto t = VisitFrequency::twiceDaily({6, 1});
    EXPECT_EQ(t.type(), FrequencyType::twiceDaily);
    EXPECT_FALSE(t.timesPerWeekCount().has_value());
    EXPECT_EQ(t.selectedDays(), (QList<int>{1, 6}));
}

// The short label leaves out the days: the weekly formatter's text for timesPerWeek, or the
// twice-daily label unchanged.
TEST(VisitFrequency, ShortLabel) {
    EXPECT_EQ(VisitFrequency::timesPerWeek(3, {0, 1, 2}).getShortLabel(frPerWeek, kFrTwice), QStringLiteral("3×/sem"));
    EXPECT_EQ(VisitFrequency::twiceDaily({0}).getShortLabel(enPerWeek, kEnTwice), kEnTwice);
}

// Equality and qHash agree for day lists given in different orders, because the days are stored
// sorted. The type and each day take part in equality, so the set keeps a and b as one entry and
// ends with 2.
TEST(VisitFrequency, EqualityAndHash) {
    const auto a = VisitFrequency::timesPerWeek(2, {3, 1});
    const auto b = VisitFrequency::timesPerWeek(2, {1, 3});
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, VisitFrequency::twiceDaily({1, 3}));
    EXPECT_NE(a, VisitFrequency::timesPerWeek(2, {1, 4}));
    EXPECT_EQ(VisitFrequency::twiceDaily({}), VisitFrequency::twiceDaily({}));
    const QSet<VisitFrequency> set{a, b, VisitFrequency::twiceDaily({1, 3})};
    EXPECT_EQ(set.size(), 2);
}

// The JSON uses snake_case keys and a null count for twiceDaily. Both the JSON and the debug text
// show the days already sorted.
TEST(VisitFrequency, JsonAndTextForms) {
    const auto f = VisitFrequency::timesPerWeek(3, {4, 0, 2});
    EXPECT_EQ(f.toJson().dump(), R"({"type":"timesPerWeek","times_per_week":3,"selected_days":[0,2,4]})");
    EXPECT_EQ(f.toString(), QStringLiteral("VisitFrequency(type: FrequencyType.timesPerWeek, timesPerWeek: 3, selectedDays: [0, 2, 4])"));
    const auto t = VisitFrequency::twiceDaily({});
    EXPECT_EQ(t.toJson().dump(), R"({"type":"twiceDaily","times_per_week":null,"selected_days":[]})");
    EXPECT_EQ(t.toString(), QStringLiteral("VisitFrequency(type: FrequencyType.twiceDaily, timesPerWeek: null, selectedDays: [])"));
}

} // namespace
} // namespace tournel
