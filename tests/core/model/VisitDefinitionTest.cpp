#include "ModelTestUtil.h"
#include "model/VisitDefinition.h"

#include <stdexcept>

namespace tournel::test {
namespace {

struct DaysCase {
    const char* name;
    std::string value;  // JSON text of "selected_days"; empty: key missing
    QList<int> expected;
};

void PrintTo(const DaysCase& c, std::ostream* os) { *os << c.name; }

class SelectedDays : public ::testing::TestWithParam<DaysCase> {};

TEST_P(SelectedDays, ReadsTolerantly) {
    const auto& c = GetParam();
    std::string text = R"({"visit_id":"v","type":"timesPerWeek")";
    if (!c.value.empty())
        text += R"(,"selected_days":)" + c.value;
    text += "}";
    EXPECT_EQ(readOne<VisitDefinition>(text).selectedDays, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    VisitDefinition, SelectedDays,
    ::testing::Values(
        DaysCase{"Array", "[1,3,5]", {1, 3, 5}},
        DaysCase{"TextOfArray", R"("[1, 3, 5]")", {1, 3, 5}},
        DaysCase{"RealsTruncatedTowardsZero", "[1.9,-0.5,2]", {1, 0, 2}},
        DaysCase{"TextOfReals", R"("[2.7]")", {2}},
        DaysCase{"OrderKept", "[4,0,4]", {4, 0, 4}},
        DaysCase{"Missing", "", {}},
        DaysCase{"Null", "null", {}},
        DaysCase{"TextNotJson", R"("lundi")", {}},
        DaysCase{"TextOfObject", R"("{\"a\":1}")", {}},
        DaysCase{"Object", R"({"a":1})", {}},
        DaysCase{"ArrayWithText", R"([1,"3"])", {}},
        DaysCase{"ArrayWithBoolean", "[1,true]", {}},
        DaysCase{"ArrayWithNull", "[1,null]", {}},
        DaysCase{"Number", "5", {}},
        DaysCase{"EmptyText", R"("")", {}}),
    [](const auto& info) { return std::string(info.param.name); });

const QStringList kEnglishDays{"M", "Tu", "W", "Th", "F", "Sa", "Su"};
QString englishPerWeek(int n) { return QString::number(n) + QStringLiteral("×/wk"); }
const QString kEnglishTwiceDaily = QStringLiteral("2×/day");

VisitDefinition definition(const char* type, std::optional<int> timesPerWeek, QList<int> days) {
    return VisitDefinition{"v", type, timesPerWeek, std::move(days), std::nullopt};
}

TEST(VisitDefinitionFrequency, CountDefaultsToNumberOfDays) {
    const auto f = definition("timesPerWeek", std::nullopt, {3, 1}).toFrequency();
    EXPECT_EQ(f, VisitFrequency::timesPerWeek(2, {1, 3}));
    EXPECT_EQ(definition("timesPerWeek", std::nullopt, {3, 1})
                  .getDisplayName(kEnglishDays, englishPerWeek, kEnglishTwiceDaily),
              QStringLiteral("2×/wk (Tu-Th)"));
}

TEST(VisitDefinitionFrequency, TypesConvert) {
    EXPECT_EQ(definition("twiceDaily", std::nullopt, {0, 4}).toFrequency(), VisitFrequency::twiceDaily({0, 4}));
    EXPECT_EQ(definition("timesPerWeek", 3, {4, 0, 2}).getDisplayName(kEnglishDays, englishPerWeek, kEnglishTwiceDaily),
              QStringLiteral("3×/wk (M-W-F)"));
    // Any type other than "twiceDaily" counts as times per week.
    EXPECT_EQ(definition("weekly", 1, {2}).toFrequency(), VisitFrequency::timesPerWeek(1, {2}));
    EXPECT_EQ(definition("twiceDaily", std::nullopt, {}).getDisplayName(kEnglishDays, englishPerWeek, kEnglishTwiceDaily),
              kEnglishTwiceDaily);
}

TEST(VisitDefinitionFrequency, BrokenDefinitionFailsWithFrequencyMessage) {
    try {
        definition("timesPerWeek", 3, {1}).toFrequency();
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "selectedDays doit avoir exactement 3 éléments, reçu: 1");
    }
    EXPECT_THROW(definition("twiceDaily", std::nullopt, {9}).toFrequency(), std::invalid_argument);
}

} // namespace
} // namespace tournel::test
