// The machine assignment dialog's state: opening on the stored routes, the selection buttons,
// an assignment reported in selection order, the rows (titles, location lines, deleted
// machines) and the operator entries with their counts.

#include "MachineAssignmentDialogState.h"
#include "WeekBuilder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tournel;
using namespace tournel::test;

namespace {

// Collects one key from each row map as text, in row order; a row without that key gives an empty
// string, so a missing field shows up as "" in the compared list.
QStringList column(const QVariantList& rows, const char* key) {
    QStringList out;
    for (const QVariant& row : rows)
        out << row.toMap().value(QString::fromLatin1(key)).toString();
    return out;
}

// Same walk as column but reads booleans, so a row lacking the key reads as false.
QList<bool> flags(const QVariantList& rows, const char* key) {
    QList<bool> out;
    for (const QVariant& row : rows)
        out << row.toMap().value(QString::fromLatin1(key)).toBool();
    return out;
}

// Builds a machine of client c1 through machine(), passing the deleted flag on; a null location
// leaves locationId as machine() left it, which is how the sort test gets a row with no location.
Machine at(const char* serial, const char* location, bool deleted = false) {
    Machine m = machine(serial, "c1", deleted);
    if (location)
        m.locationId = QString::fromLatin1(location);
    return m;
}

// Operators a and b exist in every test; the dialog is reopened within a test to check that open()
// rebuilds its rows.
class AssignmentDialog : public ::testing::Test {
protected:
    MachineAssignmentDialogState dialog;
    QList<Operator> ops{op("a"), op("b")};
};

TEST_F(AssignmentDialog, OpensWithTheUnassignedSelectedAndAssignsThemInOneClick) {
    // No routes, so all three machines start unassigned and open() selects each of them.
    dialog.open("c1", week(ops, {client("c1")}, {machine("M1", "c1"), machine("M2", "c1"), machine("M3", "c1")}));
    EXPECT_EQ(dialog.selectedSerials(), (QStringList{"M1", "M2", "M3"}));
    // Three count entries for two operators: the first counts machines with no operator, then a
    // and b in the order of ops, as the later expectations after assigning to a confirm.
    EXPECT_EQ(column(dialog.operatorRows(), "countText"), (QStringList{"3 machines", "0 machine", "0 machine"}));
    EXPECT_EQ(dialog.subtitle(), QStringLiteral("Client c1 (3 machines)"));
    EXPECT_EQ(dialog.selectionText(), QStringLiteral("3 sélectionnée(s)"));

    // The order reported is the order of selection.
    dialog._clearSelection();
    for (const char* serial : {"M3", "M1", "M2"})
        dialog.toggle(serial);
    // The spy is made after the toggles, so it sees only the emission from assign().
    QSignalSpy spy(&dialog, &MachineAssignmentDialogState::assigned);
    EXPECT_EQ(dialog.assign("a"), (QStringList{"M3", "M1", "M2"}));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toStringList(), (QStringList{"M3", "M1", "M2"}));
    EXPECT_EQ(spy[0][1].toString(), QStringLiteral("a"));
    EXPECT_EQ(column(dialog.operatorRows(), "countText"), (QStringList{"0 machine", "3 machines", "0 machine"}));
    EXPECT_TRUE(dialog.selectedSerials().isEmpty());
    // Nothing selected: every entry is disabled and a click reports nothing.
    EXPECT_EQ(flags(dialog.operatorRows(), "enabled"), (QList<bool>{false, false, false}));
    // With the selection emptied by the assign above, this call must return an empty list and emit
    // nothing; the spy stays at one.
    EXPECT_TRUE(dialog.assign("b").isEmpty());
    EXPECT_EQ(spy.size(), 1);
    // Rows take the colour of their operator.
    EXPECT_EQ(dialog.machineRows()[0].toMap().value("tint").value<QColor>().rgb(), QColor("#2196F3").rgb());
}

TEST_F(AssignmentDialog, StartsFromTheStoredRoutesOnly) {
    // The stored route gives M1 to b; the pending changes (M1 unassigned, M2 to a) must be ignored
    // by open(), so M1 stays with b and only M2 is unassigned and selected.
    PlanningState state = week(ops, {client("c1")}, {machine("M1", "c1"), machine("M2", "c1")},
                               {route("r", "b", {"c1"}, {"M1"})});
    dialog.open("c1", state.withPendingChanges({{"M1", ""}, {"M2", "a"}}));
    EXPECT_EQ(dialog.localAssignment("M1"), QStringLiteral("b"));
    EXPECT_EQ(dialog.selectedSerials(), QStringList{"M2"});
    EXPECT_EQ(column(dialog.operatorRows(), "countText"), (QStringList{"1 machine", "0 machine", "1 machine"}));
}

TEST_F(AssignmentDialog, SelectionButtons) {
    // M2 belongs to a through the stored route, so open() selects only M1 and M3.
    dialog.open("c1", week(ops, {client("c1")}, {machine("M1", "c1"), machine("M2", "c1"), machine("M3", "c1")},
                           {route("r", "a", {"c1"}, {"M2"})}));
    EXPECT_EQ(dialog.selectedSerials(), (QStringList{"M1", "M3"}));
    dialog._clearSelection();
    dialog.toggle("M2");
    dialog._selectAll();
    // Select all keeps M2 first and appends the rest in row order, M1 then M3.
    EXPECT_EQ(dialog.selectedSerials(), (QStringList{"M2", "M1", "M3"}));
    dialog._selectUnassigned();
    // Select unassigned replaces the selection, dropping M2, which has an operator.
    EXPECT_EQ(dialog.selectedSerials(), (QStringList{"M1", "M3"}));
    dialog.toggle("M1");
    EXPECT_EQ(dialog.selectedSerials(), QStringList{"M3"});
}

TEST_F(AssignmentDialog, DeletedMachineIsListedButNeverSelected) {
    // Listed because the week has a route; left out in creation mode.
    const QList<Machine> machines{machine("M1", "c1"), machine("M2", "c1", true)};
    // The route lists no client and a serial that is not in the week.
    dialog.open("c1", week(ops, {client("c1")}, machines, {route("r", "a", {}, {"X"})}));
    EXPECT_EQ(column(dialog.machineRows(), "serial"), (QStringList{"M1", "M2"}));
    EXPECT_EQ(flags(dialog.machineRows(), "selectable"), (QList<bool>{true, false}));
    EXPECT_EQ(dialog.selectedSerials(), QStringList{"M1"});
    // Toggling, select all and select unassigned each leave the deleted M2 out.
    dialog.toggle("M2");
    dialog._selectAll();
    dialog._selectUnassigned();
    EXPECT_EQ(dialog.selectedSerials(), QStringList{"M1"});
    // It still counts in the pills.
    EXPECT_EQ(column(dialog.operatorRows(), "countText")[0], QStringLiteral("2 machines"));
    EXPECT_NE(dialog.machineRows()[1].toMap().value("tint").value<QColor>().alpha(), 0);

    // Reopening without routes rebuilds the rows, and the deleted M2 drops out.
    dialog.open("c1", week(ops, {client("c1")}, machines));
    EXPECT_EQ(column(dialog.machineRows(), "serial"), QStringList{"M1"});
}

TEST_F(AssignmentDialog, RowsSortedByLocationWithTheirLines) {
    Client c = client("c1");
    c.locations = {ClientLocation{"site:hall", "c1", "Hall", {}}, ClientLocation{"site:bar", "c1", "Bar", {}}};
    Machine replaced = at("uid:1", "site:hall");
    replaced.pendingSerial = QStringLiteral("SN-9");
    // Locations: hall and bar are known to the client, gone is not, and M3 has none.
    dialog.open("c1", week(ops, {c}, {replaced, at("M2", "site:gone"), at("M3", nullptr), at("M4", "site:bar")}));
    // The order follows locationId (none, site:bar, site:gone, site:hall), not the shown names,
    // which is why Hall comes last; the replaced machine is titled by its pending serial.
    EXPECT_EQ(column(dialog.machineRows(), "title"), (QStringList{"M3", "M4", "M2", "SN-9"}));
    // A known location shows its name, an unknown id is shown raw, and no location gives an empty
    // line.
    EXPECT_EQ(column(dialog.machineRows(), "location"), (QStringList{"", "Bar", "site:gone", "Hall"}));
    // Only the row whose title is the pending serial carries its former serial.
    EXPECT_EQ(column(dialog.machineRows(), "oldSerial"), (QStringList{"", "", "", "uid:1"}));
}

TEST(MachineCountText, SingularUpToOne) {
    // Zero and one take the singular; plural starts at two.
    EXPECT_EQ(MachineAssignmentDialogState::machineCountText(0), QStringLiteral("0 machine"));
    EXPECT_EQ(MachineAssignmentDialogState::machineCountText(1), QStringLiteral("1 machine"));
    EXPECT_EQ(MachineAssignmentDialogState::machineCountText(2), QStringLiteral("2 machines"));
}

} // namespace
