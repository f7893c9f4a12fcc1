// The map's markers: colours with and without the operator filter and with pending changes,
// the star, the filter hiding clients, and changes applied as row changes (never a reset).

#include "ClientMapModel.h"
#include "WeekBuilder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tournel;
using namespace tournel::attribution;
using namespace tournel::test;

namespace {

const QColor kBlue(0x21, 0x96, 0xF3);   // operator a, first of the list
const QColor kGreenB(0x4C, 0xAF, 0x50); // operator b, second
const QColor kGrey(0x9E, 0x9E, 0x9E);

// c1: M1 on a. c2: M2 on a, M3 on b. c3: M4 on no route. c4: M5 on a. c5: M6 deleted, on no
// route. c6: M7 on the route of an operator missing from the list. c7: no coordinates.
PlanningState base() {
    return week({op("a"), op("b")},
                {client("c1", 45.0, 5.0), client("c2", 45.01, 5.0), client("c3", 45.02, 5.0),
                 client("c4", 45.03, 5.0), client("c5", 45.04, 5.0), client("c6", 45.05, 5.0),
                 client("c7", std::nullopt, 5.0)},
                {machine("M1", "c1"), machine("M2", "c2"), machine("M3", "c2"), machine("M4", "c3"),
                 machine("M5", "c4"), machine("M6", "c5", true), machine("M7", "c6"), machine("M8", "c7")},
                {route("rA", QStringLiteral("a"), {"c1", "c2", "c4"}, {"M1", "M2", "M5"}),
                 route("rB", QStringLiteral("b"), {"c2"}, {"M3"}),
                 route("rZ", QStringLiteral("z"), {"c6"}, {"M7"})});
}

std::string name(const QColor& c) { return c.name().toStdString(); }

} // namespace

TEST(ClientMapModel, MarkerColoursStarsAndFilter) {
    const QColor red = ClientMapModel::unassignedColor();
    const QColor green = ClientMapModel::assignedColor();
    struct Case {
        const char* name;
        PendingChanges pending;
        const char* filter;
        const char* clientId;
        bool shown;
        QColor colour;
        bool star;
    } cases[] = {
        {"own operator's colour", {}, "", "c1", true, kBlue, false},
        {"first machine's operator, star", {}, "", "c2", true, kBlue, true},
        {"machines on no route", {}, "", "c3", true, red, false},
        {"only machine detached", {{"M5", ""}}, "", "c4", true, red, false},
        {"deleted machine on no route", {}, "", "c5", true, red, false},
        {"operator not in the list", {}, "", "c6", true, kGrey, false},
        {"pending move to b", {{"M1", "b"}}, "", "c1", true, kGreenB, false},
        {"first machine moved: colour follows", {{"M2", "b"}}, "", "c2", true, kGreenB, false},
        {"filter on own operator", {}, "a", "c1", true, green, false},
        {"filter: all on another operator", {}, "b", "c1", false, {}, false},
        {"filter: one on F, one on G", {}, "b", "c2", true, green, true},
        {"filter: pending move onto F", {{"M1", "b"}}, "b", "c1", true, green, false},
        {"filter: detached leaves F", {{"M3", ""}}, "b", "c2", false, {}, false},
        {"filter: unassigned hidden", {}, "a", "c3", false, {}, false},
    };
    for (const Case& c : cases) {
        ClientMapModel model;
        model.setSelectedOperatorId(QString::fromLatin1(c.filter));
        model.setState(base().withPendingChanges(c.pending));
        const int row = model.rowOf(QString::fromLatin1(c.clientId));
        ASSERT_EQ(row >= 0, c.shown) << c.name;
        EXPECT_EQ(model.rowOf("c7"), -1) << c.name;  // no coordinates, never on the map
        if (!c.shown)
            continue;
        const QModelIndex at = model.index(row);
        EXPECT_EQ(name(at.data(ClientMapModel::MarkerColorRole).value<QColor>()), name(c.colour)) << c.name;
        EXPECT_EQ(at.data(ClientMapModel::MultiOperatorRole).toBool(), c.star) << c.name;
        // The same colours for other code.
        const QHash<QString, QColor> all =
            ClientMapModel::markerColors(base().withPendingChanges(c.pending), QString::fromLatin1(c.filter));
        EXPECT_EQ(name(all.value(QString::fromLatin1(c.clientId))), name(c.colour)) << c.name;
    }
}

TEST(ClientMapModel, RowsLabelsPositionsAndBounds) {
    PlanningState s = week({op("a")}, {client("c1", 45.0, 5.0), client("c2", 45.0004, 5.0004)},
                           {machine("M1", "c1")});
    ClientMapModel model;
    EXPECT_TRUE(model.isEmpty());
    model.setState(s);
    ASSERT_EQ(model.count(), 2);
    const QVariantMap first = model.get(0);
    EXPECT_EQ(first.value("clientId").toString(), QStringLiteral("c1"));
    EXPECT_EQ(first.value("label").toString(), QStringLiteral("Client c1 (0)"));
    // Spread around the building: c1 0.0003 south.
    const QPointF south = map::project({45.0 - 0.0003, 5.0});
    EXPECT_NEAR(first.value("mercatorX").toDouble(), south.x(), 1e-12);
    EXPECT_NEAR(first.value("mercatorY").toDouble(), south.y(), 1e-12);
    ASSERT_EQ(model.circles().size(), 1);
    EXPECT_FALSE(model.isEmpty());
    EXPECT_NEAR(model.south(), 44.995, 1e-9);
    EXPECT_NEAR(model.north(), 45.0054, 1e-9);
    EXPECT_NEAR(model.centreLatitude(), 45.0002, 1e-9);

    ClientMapModel none;
    none.setState(week({}, {client("c1", std::nullopt, std::nullopt)}, {}));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.count(), 0);
}

TEST(ClientMapModel, ChangesAreRowChangesNotResets) {
    const PlanningState s = base();
    ClientMapModel model;
    model.setState(s);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // One pending change: the one row of its client.
    model.setState(s.withPendingChanges({{"M1", "b"}}));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), model.rowOf("c1"));
    EXPECT_EQ(changed[0][1].toModelIndex().row(), model.rowOf("c1"));
    EXPECT_EQ(name(model.index(model.rowOf("c1")).data(ClientMapModel::MarkerColorRole).value<QColor>()),
              name(kGreenB));
    // The same pending changes again: nothing.
    model.setState(s.withPendingChanges({{"M1", "b"}}));
    EXPECT_EQ(changed.size(), 1);

    // Selection: the row that loses it and the row that gets it.
    model.setSelectedClientId("c2");
    model.setSelectedClientId("c3");
    EXPECT_EQ(changed.size(), 3);  // c2 and c3 are neighbours: reported together
    EXPECT_TRUE(model.index(model.rowOf("c3")).data(ClientMapModel::SelectedRole).toBool());
    EXPECT_FALSE(model.index(model.rowOf("c2")).data(ClientMapModel::SelectedRole).toBool());

    // A reload with equal lists (new snapshot, nothing shared): no row change at all.
    changed.clear();
    model.setState(base().withPendingChanges({{"M1", "b"}}));
    EXPECT_EQ(changed.size(), 0);

    // Filter b: clients leave; a pending change brings c1 back and takes c2 away.
    model.setSelectedOperatorId("b");
    EXPECT_EQ(model.count(), 2);  // c1 (pending on b) and c2
    model.setState(s.withPendingChanges({{"M3", ""}}));
    EXPECT_EQ(model.rowOf("c1"), -1);
    EXPECT_EQ(model.rowOf("c2"), -1);
    model.setState(s.withPendingChanges({{"M1", "b"}, {"M3", ""}}));
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(model.rowOf("c1"), 0);
    model.setSelectedOperatorId("");
    EXPECT_EQ(model.count(), 6);
    EXPECT_GT(removed.size(), 0);
    EXPECT_GT(inserted.size(), 0);
    EXPECT_EQ(resets.size(), 0);
    for (int row = 0; row < model.count(); ++row)
        EXPECT_EQ(model.rowOf(model.get(row).value("clientId").toString()), row);
}

TEST(ClientMapModel, FilterPillNamesOnlyAKnownOperator) {
    ClientMapModel model;
    model.setState(base());
    model.setSelectedOperatorId("b");
    EXPECT_EQ(model.filterOperatorName(), QStringLiteral("Operator b"));
    EXPECT_EQ(name(model.filterOperatorColor()), name(kGreenB));
    model.setSelectedOperatorId("z");
    EXPECT_EQ(model.filterOperatorName(), QString());
    EXPECT_EQ(model.count(), 1);  // c6 is on z's route
}
