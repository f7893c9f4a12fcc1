// The week snapshot: its indexes and derived values, the effective-operator rule, operator
// colours, pending changes, and the dashboard's figures and actions.

#include "OperatorColors.h"
#include "PendingChanges.h"
#include "PlanningDashboard.h"
#include "PlanningState.h"

#include <gtest/gtest.h>

using namespace tournel;

namespace {

Operator op(const char* id) {
    return Operator{QString::fromLatin1(id), QString::fromLatin1(id).toUpper()};
}

Client client(const char* id, std::optional<double> lat = 1.0, std::optional<double> lon = 2.0) {
    Client c;
    c.clientId = QString::fromLatin1(id);
    c.name = c.clientId;
    c.latitude = lat;
    c.longitude = lon;
    return c;
}

Machine machine(const char* serial, const char* clientId) {
    Machine m;
    m.serialNumber = QString::fromLatin1(serial);
    if (clientId)
        m.clientId = QString::fromLatin1(clientId);
    return m;
}

RouteModel route(const char* id, std::optional<QString> employee, QStringList clients, QStringList machines) {
    RouteModel r;
    r.routeId = QString::fromLatin1(id);
    r.employeeId = std::move(employee);
    r.year = 2026;
    r.weekNumber = 10;
    r.clientIds = std::move(clients);
    r.machineIds = std::move(machines);
    return r;
}

// Operators a, b, c; clients c1..c3 (c3 without coordinates); machines M1, M2 (c1), M3 (c2),
// M4 (c3), M5 (none). Routes: A holds c1 + M1, M2; a route without operator holds M3; B holds
// c1, c2 + M2 (M2 is on two routes: A's comes first).
PlanningState sample() {
    return PlanningState(
        2026, 10, {op("a"), op("b"), op("c")},
        {client("c1"), client("c2", 3.0, std::nullopt), client("c3", std::nullopt, std::nullopt)},
        {machine("M1", "c1"), machine("M2", "c1"), machine("M3", "c2"), machine("M4", "c3"),
         machine("M5", nullptr)},
        {route("rA", QStringLiteral("a"), {"c1"}, {"M1", "M2"}), route("rX", std::nullopt, {}, {"M3"}),
         route("rB", QStringLiteral("b"), {"c1", "c2"}, {"M2"})});
}

TEST(PlanningState, EffectiveOperator) {
    const PlanningState s = sample();
    const PendingChanges pending{{"M1", ""}, {"M4", "c"}, {"M2", "a"}};
    struct Case {
        const char* serial;
        bool withPending;
        std::optional<QString> expected;
    } cases[] = {
        {"M1", false, QStringLiteral("a")},  // first route holding it
        {"M1", true, std::nullopt},          // pending "" detaches
        {"M2", false, QStringLiteral("a")},  // A's route comes before B's
        {"M2", true, QStringLiteral("a")},
        {"M3", false, std::nullopt},         // its route names no operator
        {"M4", false, std::nullopt},         // on no route
        {"M4", true, QStringLiteral("c")},
        {"M5", true, std::nullopt},
        {"unknown", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const PlanningState view = c.withPending ? s.withPendingChanges(pending) : s;
        EXPECT_EQ(view.effectiveOperatorOf(QString::fromLatin1(c.serial)), c.expected)
            << c.serial << (c.withPending ? " with pending" : "");
        EXPECT_EQ(view.effectiveOperator(QString::fromLatin1(c.serial)), c.expected.value_or(QString()));
    }
    const PlanningState withPending = s.withPendingChanges(pending);
    EXPECT_TRUE(withPending.hasPendingChange(QStringLiteral("M1")));  // whatever the value
    EXPECT_FALSE(withPending.hasPendingChange(QStringLiteral("M3")));
    EXPECT_FALSE(s.hasPendingChange(QStringLiteral("M1")));
    // Pending changes share the snapshot's lists.
    EXPECT_EQ(&withPending.machines(), &s.machines());
}

TEST(PlanningState, DerivedValues) {
    const PlanningState s = sample();
    EXPECT_TRUE(s.hasExistingRoutes());
    EXPECT_FALSE(s.isCreationMode());
    EXPECT_EQ(s.assignedMachineIds(), (QSet<QString>{"M1", "M2", "M3"}));
    EXPECT_EQ(s.assignedClientsCount(), 2);    // c1 on two routes counts once
    EXPECT_EQ(s.assignedOperatorsCount(), 2);  // the route without operator left out
    EXPECT_EQ(s.getRouteForOperator(QStringLiteral("b"))->routeId, "rB");
    EXPECT_EQ(s.getRouteForOperator(QStringLiteral("c")), nullptr);

    QStringList with, without;
    for (const Client& c : s.clientsWithCoords())
        with << c.clientId;
    for (const Client& c : s.clientsWithoutCoords())
        without << c.clientId;
    EXPECT_EQ(with, QStringList{"c1"});
    EXPECT_EQ(without, (QStringList{"c2", "c3"}));

    QStringList ofC1;
    for (const Machine* m : s.machinesOfClient(QStringLiteral("c1")))
        ofC1 << m->serialNumber;
    EXPECT_EQ(ofC1, (QStringList{"M1", "M2"}));
    QStringList holding;
    for (const RouteModel* r : s.routesWithMachine(QStringLiteral("M2")))
        holding << r->routeId;
    EXPECT_EQ(holding, (QStringList{"rA", "rB"}));

    const PlanningState empty(2026, 11, s.operators(), s.clients(), s.machines(), {});
    EXPECT_TRUE(empty.isCreationMode());
    EXPECT_EQ(empty.assignedMachinesCount(), 0);
}

TEST(PlanningState, CopyWithReindexesTheRoutes) {
    const PlanningState s = sample();
    QList<RouteModel> routes = s.routes();
    routes.append(route("rC", QStringLiteral("c"), {"c3"}, {"M4"}));
    const PlanningState copy = s.copyWith(routes);
    EXPECT_EQ(copy.week(), (IsoWeek{2026, 10}));
    EXPECT_EQ(copy.getRouteForOperator(QStringLiteral("c"))->routeId, "rC");
    EXPECT_EQ(copy.effectiveOperatorOf(QStringLiteral("M4")), QStringLiteral("c"));
    EXPECT_EQ(copy.assignedOperatorsCount(), 3);
    EXPECT_EQ(s.getRouteForOperator(QStringLiteral("c")), nullptr);  // the original is unchanged
}

TEST(PlanningState, IsPastWeek) {
    const QDate today(2026, 3, 4);  // 2026-W10
    struct Case {
        int year, week;
        bool past;
    } cases[] = {{2026, 10, false}, {2026, 9, true}, {2025, 52, true}, {2025, 1, true},
                 {2026, 11, false}, {2027, 1, false}, {2020, 53, true}};
    for (const Case& c : cases) {
        const PlanningState s(c.year, c.week, {}, {}, {}, {});
        EXPECT_EQ(s.isPastWeek(today), c.past) << c.year << "-W" << c.week;
    }
    EXPECT_FALSE(PlanningState(2026, 53, {}, {}, {}, {}).isPastWeek(QDate(2027, 1, 1)));  // in 2026-W53
}

TEST(PlanningState, OperatorColours) {
    QList<Operator> operators;
    for (int i = 0; i < 17; ++i)
        operators << Operator{QStringLiteral("op%1").arg(i), QString()};
    const PlanningState s(2026, 10, operators, {}, {}, {});
    ASSERT_EQ(operatorColors().size(), 15);
    EXPECT_EQ(s.operatorColor(QStringLiteral("op0")), QColor(0x2196F3));
    EXPECT_EQ(s.operatorColor(QStringLiteral("op14")), QColor(0x795548));
    EXPECT_EQ(s.operatorColor(QStringLiteral("op15")), QColor(0x2196F3));  // wraps at 15
    EXPECT_EQ(s.operatorColor(QStringLiteral("op16")), QColor(0x4CAF50));
    EXPECT_EQ(s.operatorColor(QStringLiteral("nobody")), QColor(0x9E9E9E));
}

TEST(PendingChanges, KeepsFirstInsertionOrder) {
    PendingChanges p;
    p.set(QStringLiteral("M1"), QStringLiteral("a"));
    p.set(QStringLiteral("M2"), QString());
    p.set(QStringLiteral("M3"), QStringLiteral("b"));
    p.set(QStringLiteral("M1"), QStringLiteral("c"));  // new value, same place
    p.remove(QStringLiteral("M2"));
    EXPECT_EQ(p.entries(), (QList<PendingChanges::Entry>{{"M1", "c"}, {"M3", "b"}}));
    ASSERT_NE(p.find(QStringLiteral("M3")), nullptr);
    EXPECT_EQ(*p.find(QStringLiteral("M3")), "b");
    EXPECT_EQ(p.find(QStringLiteral("M2")), nullptr);
}

TEST(PlanningDashboard, Figures) {
    const PlanningFigures f = planningFigures(sample());
    EXPECT_EQ(f.operatorsValue(), "2/3");
    EXPECT_EQ(f.clientsValue(), "2/3");
    EXPECT_EQ(f.machinesValue(), "3/5");
    const PlanningFigures none = planningFigures(PlanningState(2026, 11, {op("a")}, {client("c1")}, {}, {}));
    EXPECT_EQ(none.operatorsValue(), "0/1");
    EXPECT_EQ(none.clientsValue(), "0/1");
    EXPECT_EQ(none.machinesValue(), "0/0");
}

TEST(PlanningDashboard, Actions) {
    using A = PlanningAction;
    struct Case {
        bool past, routes;
        QList<A> actions;
    } cases[] = {
        {false, false, {A::attribution, A::copyPreviousWeek}},
        {false, true, {A::attribution, A::manageVanStock, A::dayPlans, A::copyPreviousWeek, A::reset}},
        {true, true, {A::viewAttribution, A::viewVanStock, A::dayPlans}},
        {true, false, {A::viewAttribution}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dashboardActions(c.past, c.routes), c.actions) << c.past << c.routes;
}

} // namespace
