// The attribution table, the summary bar and the clients without position as models: what each
// cell, chip and flag reads with the pending changes applied, and the table's row-only update
// when only the pending changes move.

#include "AttributionTableModel.h"
#include "ClientsWithoutCoordsModel.h"
#include "OperatorColors.h"
#include "OperatorSummaryModel.h"
#include "WeekBuilder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tournel;
using namespace tournel::test;

namespace {

using Model = AttributionTableModel;

/// What one row reads: per operator id, the count and whether it is pending.
struct Cell {
    int count = 0;
    bool pending = false;
    friend bool operator==(const Cell&, const Cell&) = default;
};

QVariant value(const Model& model, int row, int column, int role) {
    return model.data(model.index(row, column), role);
}

Cell cell(const Model& model, const QString& clientId, const QString& operatorId) {
    const int row = model.rowOfClient(clientId);
    for (int column = Model::FirstOperatorColumn; column < model.columnCount(); ++column) {
        if (value(model, row, column, Model::OperatorIdRole).toString() == operatorId)
            return {value(model, row, column, Model::CountRole).toInt(),
                    value(model, row, column, Model::PendingForOperatorRole).toBool()};
    }
    ADD_FAILURE() << "no column for " << operatorId.toStdString();
    return {};
}

bool flag(const Model& model, const QString& clientId, int role) {
    return value(model, model.rowOfClient(clientId), Model::ClientColumn, role).toBool();
}

QStringList listedClients(const Model& model) {
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << value(model, row, Model::ClientColumn, Model::ClientIdRole).toString();
    return out;
}

const OperatorWorkload& workload(const OperatorSummaryModel& summary, const QString& operatorId) {
    for (const OperatorWorkload& w : summary.workloads()) {
        if (w.operatorId == operatorId)
            return w;
    }
    static const OperatorWorkload none;
    ADD_FAILURE() << "no chip for " << operatorId.toStdString();
    return none;
}

/// c1: M1, M2 on a's route. c2: M3 on a's route. c3: no machine (the server counts 7).
/// c4: M4 on b's route, no latitude. Two operators a and b.
PlanningState plannedWeek() {
    Client c3 = client("c3");
    c3.machineCount = 7;
    return week({op("a"), op("b")},
                {client("c1"), client("c2"), c3, client("c4", std::nullopt, 5.0)},
                {machine("M1", "c1"), machine("M2", "c1"), machine("M3", "c2"), machine("M4", "c4")},
                {route("rA", QStringLiteral("a"), {"c1", "c2"}, {"M1", "M2", "M3"}),
                 route("rB", QStringLiteral("b"), {"c4"}, {"M4"})});
}

} // namespace

TEST(AttributionTableModel, CellsAndFlagsFollowThePendingChanges) {
    struct Expect {
        const char* clientId;
        Cell a, b;
        bool multi, unassigned;
    };
    struct Case {
        const char* name;
        PendingChanges pending;
        QList<Expect> rows;
    } cases[] = {
        {"stored routes", {},
         {{"c1", {2, false}, {0, false}, false, false}, {"c2", {1, false}, {0, false}, false, false},
          {"c3", {}, {}, false, true}, {"c4", {0, false}, {1, false}, false, false}}},
        // One of c1's two machines moves to b: 1 plain in a, 1 pending in b, multi-operator.
        {"one machine moved", {{"M2", "b"}},
         {{"c1", {1, false}, {1, true}, true, false}}},
        // c2's only machine is detached: nothing anywhere, unassigned.
        {"only machine detached", {{"M3", ""}},
         {{"c2", {0, false}, {0, false}, false, true}}},
        // Given back to the operator it already has: still pending for that operator.
        {"pending to the same operator", {{"M4", "b"}},
         {{"c4", {0, false}, {1, true}, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model model;
        model.setState(plannedWeek().withPendingChanges(c.pending));
        ASSERT_EQ(model.columnCount(), 4);
        for (const Expect& e : c.rows) {
            SCOPED_TRACE(e.clientId);
            const QString id = QString::fromLatin1(e.clientId);
            EXPECT_EQ(cell(model, id, "a"), e.a);
            EXPECT_EQ(cell(model, id, "b"), e.b);
            EXPECT_EQ(flag(model, id, Model::MultiOperatorRole), e.multi);
            EXPECT_EQ(flag(model, id, Model::UnassignedRole), e.unassigned);
        }
    }
}

TEST(AttributionTableModel, ClientColumnsReadTheServerCountAndThePosition) {
    Model model;
    model.setState(plannedWeek());
    EXPECT_EQ(listedClients(model), QStringList({"c1", "c2", "c3", "c4"}));
    // A client without machines shows the server's machine_count all the same.
    EXPECT_EQ(value(model, model.rowOfClient("c3"), Model::MachinesColumn, Model::MachineCountRole).toInt(), 7);
    EXPECT_TRUE(flag(model, "c4", Model::NoPositionRole));
    EXPECT_FALSE(flag(model, "c1", Model::NoPositionRole));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Operator a"));
    EXPECT_FALSE(model.isEmpty());
}

TEST(AttributionTableModel, CreationModeLeavesOutDeletedClientsAndMachines) {
    // No route: the week is in creation mode. M2 is deleted and pending to b.
    const PlanningState creation =
        week({op("a"), op("b")}, {client("c1"), client("gone", 45.0, 5.0, true)},
             {machine("M1", "c1"), machine("M2", "c1", true), machine("M9", "gone")})
            .withPendingChanges({{"M1", "a"}, {"M2", "b"}, {"M9", "b"}});
    Model model;
    model.setState(creation);
    EXPECT_EQ(listedClients(model), QStringList{"c1"});
    EXPECT_EQ(cell(model, "c1", "a"), (Cell{1, true}));
    EXPECT_EQ(cell(model, "c1", "b"), Cell{});
    EXPECT_FALSE(flag(model, "c1", Model::MultiOperatorRole));

    OperatorSummaryModel summary;
    summary.setState(creation);
    EXPECT_EQ(workload(summary, "b").machineCount, 1);  // M9 of the deleted client, not M2

    // The same lists once the week has a route: everything is listed and counted.
    Model planned;
    planned.setState(PlanningState(creation.copyWith({route("r", QStringLiteral("a"), {}, {})})));
    EXPECT_EQ(listedClients(planned), QStringList({"c1", "gone"}));
    EXPECT_TRUE(flag(planned, "c1", Model::MultiOperatorRole));
}

TEST(AttributionTableModel, NoClientMakesTheTableEmpty) {
    Model model;
    QSignalSpy empty(&model, &Model::emptyChanged);
    model.setState(plannedWeek());
    EXPECT_FALSE(model.isEmpty());
    model.setState(week({op("a")}, {client("gone", 45.0, 5.0, true)}, {}));
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(empty.count(), 2);
}

TEST(AttributionTableModel, SixteenOperatorsWrapTheColours) {
    QList<Operator> operators;
    for (int i = 0; i < 16; ++i)
        operators << Operator{QStringLiteral("op%1").arg(i), QStringLiteral("Op %1").arg(i)};
    const PlanningState state = week(operators, {client("c1")}, {machine("M1", "c1")},
                                     {route("r", QStringLiteral("op15"), {"c1"}, {"M1"})});
    Model model;
    model.setState(state);
    const int last = Model::FirstOperatorColumn + 15;
    EXPECT_EQ(model.headerData(last, Qt::Horizontal, Model::OperatorColorRole).value<QColor>(), QColor("#2196F3"));
    EXPECT_EQ(value(model, 0, last, Model::OperatorColorRole).value<QColor>(), QColor("#2196F3"));
    EXPECT_EQ(value(model, 0, last, Model::CountRole).toInt(), 1);

    OperatorSummaryModel summary;
    summary.setState(state);
    ASSERT_EQ(summary.rowCount(), 16);
    EXPECT_EQ(summary.workloads()[15].color, QColor("#2196F3"));
    EXPECT_EQ(summary.workloads()[1].color, QColor("#4CAF50"));
}

TEST(OperatorSummaryModel, ChipsCountTheEffectiveOperators) {
    struct Case {
        const char* name;
        PendingChanges pending;
        OperatorWorkload a, b, c;
    } cases[] = {
        {"stored routes", {}, {"a", {}, {}, 3, 2, false}, {"b", {}, {}, 1, 1, false}, {"c", {}, {}, 0, 0, false}},
        // c2's only machine detached: a no longer counts it, nor its client.
        {"detached", {{"M3", ""}}, {"a", {}, {}, 2, 1, false}, {"b", {}, {}, 1, 1, false}, {"c", {}, {}, 0, 0, false}},
        {"moved", {{"M2", "c"}}, {"a", {}, {}, 2, 2, false}, {"b", {}, {}, 1, 1, false}, {"c", {}, {}, 1, 1, true}},
        // A pending change to an unknown operator is skipped.
        {"unknown operator", {{"M4", "zz"}}, {"a", {}, {}, 3, 2, false}, {"b", {}, {}, 0, 0, false}, {"c", {}, {}, 0, 0, false}},
    };
    PlanningState base = plannedWeek();
    base = PlanningState(base.year(), base.weekNumber(), {op("a"), op("b"), op("c")}, base.clients(),
                         base.machines(), base.routes());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperatorSummaryModel summary;
        summary.setState(base.withPendingChanges(c.pending));
        ASSERT_EQ(summary.rowCount(), 3);  // every operator has a chip
        for (const OperatorWorkload& expected : {c.a, c.b, c.c}) {
            const OperatorWorkload& w = workload(summary, expected.operatorId);
            EXPECT_EQ(w.machineCount, expected.machineCount) << expected.operatorId.toStdString();
            EXPECT_EQ(w.clientCount, expected.clientCount) << expected.operatorId.toStdString();
            EXPECT_EQ(w.hasPending, expected.hasPending) << expected.operatorId.toStdString();
        }
    }
}

TEST(OperatorSummaryModel, PendingChangesMoveOnlyTheirChips) {
    const PlanningState base = plannedWeek();
    OperatorSummaryModel summary;
    summary.setState(base);
    QSignalSpy reset(&summary, &OperatorSummaryModel::modelAboutToBeReset);
    QSignalSpy changed(&summary, &OperatorSummaryModel::dataChanged);
    // Each step from the previous one; the chips must match a summary built afresh.
    const QList<PendingChanges> steps{
        {{"M2", "b"}},
        {{"M2", "b"}, {"M3", ""}},
        {{"M2", "b"}, {"M3", ""}, {"M4", "a"}},
        {{"M3", "a"}},
        {},
    };
    for (const PendingChanges& pending : steps) {
        summary.setState(base.withPendingChanges(pending));
        OperatorSummaryModel fresh;
        fresh.setState(base.withPendingChanges(pending));
        EXPECT_EQ(summary.workloads(), fresh.workloads()) << pending.size();
    }
    EXPECT_EQ(reset.count(), 0);
    changed.clear();
    summary.setState(base.withPendingChanges({{"M4", "a"}}));  // b loses M4 to a: both chips
    EXPECT_EQ(changed.count(), 2);
}

TEST(ClientsWithoutCoordsModel, ListsClientsLackingACoordinate) {
    // c4 has a longitude but no latitude; c5 neither and is on no route; c6 deleted.
    const PlanningState base = plannedWeek();
    QList<Client> clients = base.clients();
    clients << client("c5", std::nullopt, std::nullopt) << client("c6", 45.0, std::nullopt, true);
    clients.last().machineCount = 3;
    const auto chips = [](const PlanningState& state) {
        ClientsWithoutCoordsModel model;
        model.setState(state);
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex i = model.index(row);
            out << QStringLiteral("%1(%2)%3")
                       .arg(i.data(ClientsWithoutCoordsModel::ClientIdRole).toString())
                       .arg(i.data(ClientsWithoutCoordsModel::MachineCountRole).toInt())
                       .arg(i.data(ClientsWithoutCoordsModel::NotOnAnyRouteRole).toBool() ? "!" : "");
        }
        return out;
    };
    const PlanningState planned(base.year(), base.weekNumber(), base.operators(), clients, base.machines(),
                                base.routes());
    EXPECT_EQ(chips(planned), QStringList({"c4(0)", "c5(0)!", "c6(3)!"}));
    // A pending change does not make c5 assigned; creation mode leaves c6 out.
    EXPECT_EQ(chips(planned.withPendingChanges({{"M9", "a"}})), QStringList({"c4(0)", "c5(0)!", "c6(3)!"}));
    EXPECT_EQ(chips(planned.copyWith({})), QStringList({"c4(0)!", "c5(0)!"}));
}

TEST(AttributionTableModel, APendingChangeUpdatesOnlyItsClientsRow) {
    const PlanningState base = plannedWeek();
    Model model;
    model.setState(base);
    model.setSelectedClientId("c2");
    QSignalSpy reset(&model, &Model::modelAboutToBeReset);
    QSignalSpy changed(&model, &Model::dataChanged);

    const PlanningState moved = base.withPendingChanges({{"M2", "b"}});
    model.setState(moved);
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    const int row = model.rowOfClient("c1");
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(row, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(row, model.columnCount() - 1));

    // Then back: the change removed touches the same row; the result matches a fresh model.
    changed.clear();
    model.setState(base.withPendingChanges({{"M3", ""}}));
    EXPECT_EQ(changed.count(), 2);  // c1 (M2 no longer pending) and c2 (M3 detached)
    Model fresh;
    fresh.setState(base.withPendingChanges({{"M3", ""}}));
    fresh.setSelectedClientId("c2");
    for (int r = 0; r < fresh.rowCount(); ++r) {
        for (int column = 0; column < fresh.columnCount(); ++column) {
            for (int role : {int(Model::CountRole), int(Model::PendingForOperatorRole), int(Model::UnassignedRole),
                             int(Model::MultiOperatorRole), int(Model::SelectedRole)})
                EXPECT_EQ(value(model, r, column, role), value(fresh, r, column, role)) << r << "," << column;
        }
    }
    EXPECT_EQ(reset.count(), 0);

    // A reloaded week (new lists) resets the model.
    model.setState(plannedWeek());
    EXPECT_EQ(reset.count(), 1);
}

TEST(AttributionTableModel, SelectionChangesOnlyTheTwoRows) {
    Model model;
    model.setState(plannedWeek());
    model.setSelectedClientId("c1");
    QSignalSpy changed(&model, &Model::dataChanged);
    model.setSelectedClientId("c4");
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), model.rowOfClient("c1"));
    EXPECT_EQ(changed[1][0].toModelIndex().row(), model.rowOfClient("c4"));
    EXPECT_TRUE(flag(model, "c4", Model::SelectedRole));
    EXPECT_FALSE(flag(model, "c1", Model::SelectedRole));
}
