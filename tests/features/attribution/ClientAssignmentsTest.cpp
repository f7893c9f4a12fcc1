// A client's machines under each scope and where they stand once the pending changes are saved.

#include "ClientAssignments.h"
#include "WeekBuilder.h"

#include <gtest/gtest.h>

using namespace tournel;
using namespace tournel::attribution;
using namespace tournel::test;

namespace {

QStringList serials(const QList<const Machine*>& machines) {
    QStringList out;
    for (const Machine* m : machines)
        out << m->serialNumber;
    return out;
}

} // namespace

TEST(ClientAssignments, DeletedMachinesAreLeftOutOfTheWeekOnlyInCreationMode) {
    const QList<Machine> machines{machine("M1", "c1"), machine("M2", "c1", true), machine("M1", "c1")};
    const PlanningState creation = week({op("a")}, {client("c1")}, machines);
    const PlanningState planned =
        week({op("a")}, {client("c1")}, machines, {route("rA", QStringLiteral("a"), {"c1"}, {"M1"})});

    EXPECT_EQ(serials(clientMachines(creation, "c1", MachineScope::Week)), QStringList{"M1"});
    EXPECT_EQ(serials(clientMachines(creation, "c1", MachineScope::All)), QStringList({"M1", "M2"}));
    EXPECT_EQ(serials(clientMachines(planned, "c1", MachineScope::Week)), QStringList({"M1", "M2"}));
}

TEST(ClientAssignments, OperatorsAndUnassignedFollowThePendingChanges) {
    // c1: M1, M2 on a's route. c2: M3 on no route. c3: no machine. c4: M4 on a route without operator.
    const PlanningState base = week(
        {op("a"), op("b")}, {client("c1"), client("c2"), client("c3"), client("c4")},
        {machine("M1", "c1"), machine("M2", "c1"), machine("M3", "c2"), machine("M4", "c4")},
        {route("rA", QStringLiteral("a"), {"c1"}, {"M1", "M2"}), route("rX", std::nullopt, {"c4"}, {"M4"})});

    struct Case {
        const char* name;
        PendingChanges pending;
        const char* clientId;
        QStringList operators;
        bool unassigned;
    } cases[] = {
        {"stored route", {}, "c1", {"a"}, false},
        {"one machine moved", {{"M2", "b"}}, "c1", {"a", "b"}, false},
        {"both detached", {{"M1", ""}, {"M2", ""}}, "c1", {}, true},
        {"one detached", {{"M1", ""}}, "c1", {"a"}, false},
        {"on no route", {}, "c2", {}, true},
        {"given an operator", {{"M3", "b"}}, "c2", {"b"}, false},
        {"no machine", {}, "c3", {}, true},
        // On a route, so not unassigned, yet without an operator to colour it by.
        {"route without operator", {}, "c4", {}, false},
    };
    for (const Case& c : cases) {
        const ClientAssignment a =
            assignmentOf(base.withPendingChanges(c.pending), QString::fromLatin1(c.clientId), MachineScope::Week);
        EXPECT_EQ(a.operators, c.operators) << c.name;
        EXPECT_EQ(a.unassigned, c.unassigned) << c.name;
        EXPECT_EQ(a.isMultiOperator(), c.operators.size() >= 2) << c.name;
    }
}
