// The indicators row of the attribution screen: machines shown, average per operator written
// with one decimal whatever the locale, and the unassigned count with its pending changes.

#include "AttributionIndicators.h"
#include "WeekBuilder.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace tournel;
using namespace tournel::test;

namespace {

QList<Operator> operators(int n) {
    QList<Operator> out;
    for (int i = 0; i < n; ++i)
        out << Operator{QStringLiteral("emp-%1").arg(i), QStringLiteral("Op %1").arg(i)};
    return out;
}

/// `n` machines of client c1, serials M0...; the first `deleted` of them deleted.
QList<Machine> machines(int n, int deleted = 0) {
    QList<Machine> out;
    for (int i = 0; i < n; ++i) {
        Machine m = machine("", "c1", i < deleted);
        m.serialNumber = QStringLiteral("M%1").arg(i);
        out << m;
    }
    return out;
}

struct IndicatorCase {
    const char* name;
    PlanningState state;
    const char* machinesText;
    const char* averageText;
    const char* unassignedText;
};

class Indicators : public ::testing::TestWithParam<IndicatorCase> {};

TEST_P(Indicators, ReadAsShown) {
    const attribution::Indicators got = attribution::indicatorsOf(GetParam().state);
    EXPECT_EQ(got.machinesText(), QString::fromUtf8(GetParam().machinesText));
    EXPECT_EQ(got.averageText(), QString::fromUtf8(GetParam().averageText));
    EXPECT_EQ(got.unassignedText(), QString::fromUtf8(GetParam().unassignedText));
}

const IndicatorCase kCases[] = {
    {"creationModeLeavesTheDeletedOut", week(operators(5), {client("c1")}, machines(10, 1)), "9 machines",
     "moy. 1.8/op.", "9 non assignées"},
    {"deletedCountOnceTheWeekHasRoutes",
     week(operators(5), {client("c1")}, machines(10, 1), {route("r", "emp-0", {"c1"}, {"M1", "M2", "M3"})}),
     "10 machines", "moy. 2.0/op.", "7 non assignées"},
    {"oneUnassigned", week(operators(1), {client("c1")}, machines(2), {route("r", "emp-0", {"c1"}, {"M0"})}),
     "2 machines", "moy. 2.0/op.", "1 non assignée"},
    {"allAssigned", week(operators(1), {client("c1")}, machines(2), {route("r", "emp-0", {"c1"}, {"M0", "M1"})}),
     "2 machines", "moy. 2.0/op.", "tout assigné"},
    {"noOperator", week({}, {client("c1")}, machines(3)), "3 machines", "moy. 0/op.", "3 non assignées"},
    {"twelveForFive", week(operators(5), {client("c1")}, machines(12)), "12 machines", "moy. 2.4/op.",
     "12 non assignées"},
    {"pendingChangesCount",
     week(operators(2), {client("c1")}, machines(3), {route("r", "emp-0", {"c1"}, {"M0", "M1"})})
         .withPendingChanges({{"M0", ""}, {"M2", "emp-1"}}),
     "3 machines", "moy. 1.5/op.", "1 non assignée"},
};

INSTANTIATE_TEST_SUITE_P(Row, Indicators, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IndicatorsLocale, AverageKeepsItsPointInFrench) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const auto got = attribution::indicatorsOf(week(operators(5), {client("c1")}, machines(12)));
    QLocale::setDefault(before);
    EXPECT_EQ(got.averageText(), QStringLiteral("moy. 2.4/op."));
}

} // namespace
