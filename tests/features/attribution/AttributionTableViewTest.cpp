// The attribution views in a window: the table over a large week creates only the visible
// cells, reports clicks with the right ids and is driven from the keyboard; the three views and
// the keyboard's ring grabbed to PNG in both languages and both themes (to
// TOURNEL_SCREENSHOT_DIR when set).

#include "GalleryFixture.h"
#include "PlanningState.h"
#include "TestUtil.h"
#include "ThemedWindow.h"
#include "WeekBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_AttributionPlugin)

using namespace tournel;
using namespace tournel::test;

namespace {

/// `clients` clients with two machines each, spread over `operators` operators' routes.
PlanningState largeWeek(int clients, int operators) {
    QList<Operator> ops;
    for (int i = 0; i < operators; ++i)
        ops << Operator{QStringLiteral("op-%1").arg(i), QStringLiteral("Operator %1").arg(i)};
    QList<Client> cs;
    QList<Machine> ms;
    QList<RouteModel> routes;
    for (int i = 0; i < operators; ++i)
        routes << route("r", ops[i].employeeId, {}, {});
    for (int i = 0; i < clients; ++i) {
        Client c;
        c.clientId = QStringLiteral("client-%1").arg(i);
        c.name = QStringLiteral("Client %1").arg(i);
        c.latitude = 45.0;
        c.longitude = 5.0;
        c.machineCount = 2;
        cs << c;
        for (int k = 0; k < 2; ++k) {
            Machine m;
            m.serialNumber = QStringLiteral("S%1-%2").arg(i).arg(k);
            m.clientId = c.clientId;
            ms << m;
            routes[(i + k) % operators].machineIds << m.serialNumber;
        }
    }
    return PlanningState(2026, 10, ops, cs, ms, routes);
}

/// A small week with every kind of row, cell and chip.
PlanningState richWeek() {
    const QList<Operator> ops{{"op-1", "Jean Dupont"},    {"op-2", "Marie Lefèvre"},
                              {"op-3", "Karim Benali"},   {"op-4", "Sophie Martin-Delacroix"},
                              {"op-5", "Luc Moreau"},     {"op-6", "Camille Roux"},
                              {"op-7", "Hugo Bernard"},   {"op-8", "Inès Girard"}};
    const char* names[] = {"Café du Port",   "Boulangerie Martin", "Hôtel des Alpes", "Lycée Victor Hugo",
                           "Garage Central", "Clinique Saint-Roch", "Mairie de Vienne", "Bureau Nord",
                           "Piscine municipale", "Gare routière",  "Brasserie de la Place du Marché et des Halles",
                           "Cinéma Le Rex"};
    QList<Client> cs;
    QList<Machine> ms;
    for (int i = 0; i < 12; ++i) {
        Client c;
        c.clientId = QStringLiteral("client-%1").arg(i);
        c.name = QString::fromUtf8(names[i]);
        if (i != 4 && i != 9)
            c.latitude = 45.5;
        if (i != 9)
            c.longitude = 4.8;
        if (i == 7)
            c.deletedAt = QStringLiteral("2026-01-01T00:00:00Z");
        c.machineCount = i == 6 ? 2 : (i % 3) + 1;
        cs << c;
        for (int k = 0; k < c.machineCount && i != 6; ++k) {
            Machine m;
            m.serialNumber = QStringLiteral("SN-%1-%2").arg(i).arg(k);
            m.clientId = c.clientId;
            ms << m;
        }
    }
    const auto serials = [&](std::initializer_list<int> clients) {
        QStringList out;
        for (const Machine& m : ms) {
            for (int c : clients) {
                if (m.clientId == QStringLiteral("client-%1").arg(c))
                    out << m.serialNumber;
            }
        }
        return out;
    };
    QList<RouteModel> routes{
        route("r1", QStringLiteral("op-1"), {"client-0", "client-1", "client-2"}, serials({0, 1, 2})),
        route("r2", QStringLiteral("op-2"), {"client-3", "client-5"}, serials({3, 5})),
        route("r3", QStringLiteral("op-3"), {"client-7", "client-8", "client-10"}, serials({7, 8, 10})),
        route("r5", QStringLiteral("op-5"), {"client-11", "client-4"}, serials({11, 4})),
    };
    // Moves and a detach not saved yet.
    return PlanningState(2026, 10, ops, cs, ms, routes)
        .withPendingChanges({{"SN-2-1", "op-4"}, {"SN-5-0", "op-6"}, {"SN-8-0", ""}, {"SN-10-2", "op-2"}});
}

/// The visible items named `name` in the visual tree under `item` (delegates included).
int visibleNamed(QQuickItem* item, const QString& name) {
    int n = 0;
    for (QQuickItem* child : item->childItems())
        n += (child->objectName() == name && child->isVisible()) + visibleNamed(child, name);
    return n;
}

class AttributionViews : public ::testing::Test {
protected:
    QQmlEngine engine;

    void SetUp() override { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    std::unique_ptr<QQuickWindow> open(const QString& body, bool dark = false, QSize size = {1000, 600}) {
        return openThemedWindow(engine, {QStringLiteral("Tournel.Attribution")}, body, dark, size);
    }
};

TEST_F(AttributionViews, LargeTableCreatesOnlyTheVisibleCells) {
    auto window = open(QStringLiteral("property alias table: table\n"
                                      "AttributionTable { id: table; anchors.fill: parent }"));
    ASSERT_TRUE(window);
    auto* table = window->property("table").value<QQuickItem*>();
    ASSERT_TRUE(table);
    const PlanningState state = largeWeek(2000, 40);
    table->setProperty("state", QVariant::fromValue(state));
    auto* view = table->property("tableView").value<QQuickItem*>();
    ASSERT_TRUE(view);
    auto* content = view->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(content);
    ASSERT_TRUE(spinUntil([&] { return content->childItems().size() > 10; }));
    QTest::qWait(50);
    // 2,000 x 42 cells; a 1000 x 560 viewport shows about 13 rows x 8 columns.
    EXPECT_LT(content->childItems().size(), 400);

    QSignalSpy cellTapped(table, SIGNAL(cellTapped(QString,QString)));
    QSignalSpy clientTapped(table, SIGNAL(clientTapped(QString)));
    // Heading 40 px, rows 44 px; columns 260, 100, then 150 per operator.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(260 + 100 + 150 * 3 + 75, 40 + 44 * 3 + 22));
    ASSERT_EQ(cellTapped.count(), 1);
    EXPECT_EQ(cellTapped[0][0].toString(), QStringLiteral("client-3"));
    EXPECT_EQ(cellTapped[0][1].toString(), QStringLiteral("op-3"));

    // Far down the table: still few items, and the click lands on the row shown.
    view->setProperty("contentY", 44 * 1500);
    QTest::qWait(50);
    EXPECT_LT(content->childItems().size(), 400);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(100, 40 + 22));
    ASSERT_EQ(clientTapped.count(), 1);
    EXPECT_EQ(clientTapped[0][0].toString(), QStringLiteral("client-1500"));
    // The heading row follows the horizontal scroll.
    view->setProperty("contentX", 600);
    QTest::qWait(50);
    auto* heading = table->findChild<QQuickItem*>(QStringLiteral("heading"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->property("contentX").toReal(), 600.0);
    view->setProperty("contentX", 0);
    QTest::qWait(50);

    // The machines cell is not an action.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(300, 40 + 22));
    EXPECT_EQ(clientTapped.count() + cellTapped.count(), 2);

}

// The keyboard: Tab focus puts the current cell on the first one, the arrows move it, Return,
// Enter and Space open what a click opens, and the machines cell stays no action.
TEST_F(AttributionViews, TableCellsOpenFromTheKeyboard) {
    auto window = open(QStringLiteral("property alias table: table\n property alias after: after\n"
                                      "ColumnLayout { anchors.fill: parent\n"
                                      "AttributionTable { id: table; Layout.fillWidth: true; Layout.fillHeight: true }\n"
                                      "Button { id: after; text: \"After\" } }"));
    ASSERT_TRUE(window);
    auto* table = window->property("table").value<QQuickItem*>();
    table->setProperty("state", QVariant::fromValue(largeWeek(50, 8)));
    auto* view = table->property("tableView").value<QQuickItem*>();
    ASSERT_TRUE(view);
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    view->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(spinUntil([&] { return view->hasActiveFocus(); }));
    ASSERT_TRUE(spinUntil([&] { return view->property("currentRow").toInt() == 0; }));
    EXPECT_EQ(view->property("currentColumn").toInt(), 0);

    QSignalSpy cellTapped(table, SIGNAL(cellTapped(QString,QString)));
    QSignalSpy clientTapped(table, SIGNAL(clientTapped(QString)));
    QTest::keyClick(window.get(), Qt::Key_Down);
    QTest::keyClick(window.get(), Qt::Key_Down);
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_EQ(clientTapped.count(), 1);
    EXPECT_EQ(clientTapped[0][0].toString(), QStringLiteral("client-2"));
    QTest::keyClick(window.get(), Qt::Key_Right);
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(clientTapped.count() + cellTapped.count(), 1);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(window.get(), Qt::Key_Right);
    QTest::keyClick(window.get(), Qt::Key_Enter);
    ASSERT_EQ(cellTapped.count(), 1);
    EXPECT_EQ(cellTapped[0][0].toString(), QStringLiteral("client-2"));
    EXPECT_EQ(cellTapped[0][1].toString(), QStringLiteral("op-3"));

    // Far down, the current cell is scrolled into view and ringed.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_EQ(view->property("currentRow").toInt(), 32);
    ASSERT_TRUE(spinUntil([&] { return view->property("contentY").toReal() > 0; }));
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_EQ(cellTapped.count(), 2);
    EXPECT_EQ(cellTapped[1][0].toString(), QStringLiteral("client-32"));
    EXPECT_EQ(visibleNamed(view, QStringLiteral("focusRing")), 1);

    // Escape leaves the table for the next control, and the ring goes with the focus.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    auto* after = window->property("after").value<QQuickItem*>();
    EXPECT_FALSE(view->hasActiveFocus());
    EXPECT_TRUE(after->hasActiveFocus());
    EXPECT_EQ(visibleNamed(view, QStringLiteral("focusRing")), 0);
}

TEST_F(AttributionViews, EmptyPanelTakesNoSpace) {
    auto window = open(QStringLiteral("property alias panel: panel\n"
                                      "ClientsWithoutCoordsPanel { id: panel; width: parent.width }"));
    ASSERT_TRUE(window);
    auto* panel = window->property("panel").value<QQuickItem*>();
    panel->setProperty("state", QVariant::fromValue(richWeek()));
    EXPECT_GT(panel->implicitHeight(), 0);
    EXPECT_TRUE(panel->isVisible());
    panel->setProperty("state", QVariant::fromValue(week({op("a")}, {client("c1")}, {})));
    EXPECT_EQ(panel->implicitHeight(), 0);
    EXPECT_FALSE(panel->isVisible());
}

/// The texts shown by the visible items under `item` (the visual tree: delegates included).
QStringList texts(QQuickItem* item) {
    QStringList out;
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        const QVariant text = child->property("text");
        if (text.isValid() && !text.toString().isEmpty())
            out << text.toString();
        out << texts(child);
    }
    return out;
}

TEST_F(AttributionViews, ChipsReadTheirCounts) {
    auto window = open(QStringLiteral("property alias bar: bar\n property alias panel: panel\n"
                                      "Column { width: parent.width\n"
                                      "OperatorSummaryBar { id: bar; width: parent.width }\n"
                                      "ClientsWithoutCoordsPanel { id: panel; width: parent.width } }"));
    ASSERT_TRUE(window);
    auto* bar = window->property("bar").value<QQuickItem*>();
    auto* panel = window->property("panel").value<QQuickItem*>();
    bar->setProperty("state", QVariant::fromValue(richWeek()));
    panel->setProperty("state", QVariant::fromValue(richWeek()));
    QTest::qWait(50);
    const QStringList chips = texts(bar);
    // Jean Dupont: 5 machines of 3 clients; Hugo Bernard has none.
    EXPECT_TRUE(chips.contains("Jean Dupont") && chips.contains("5 mach.") && chips.contains(" (3 clients)"))
        << chips.join('|').toStdString();
    EXPECT_TRUE(chips.contains("Hugo Bernard") && chips.contains("0 mach.") && chips.contains(" (0 clients)"));
    const QStringList band = texts(panel);
    EXPECT_TRUE(band.contains(QString::fromUtf8("Clients sans coordonnées (2)"))) << band.join('|').toStdString();
    EXPECT_TRUE(band.contains(QString::fromUtf8("Gare routière")) && band.contains("(1)"));
}

/// The three views together, the keyboard's current cell, and the empty table, in each
/// language and theme.
class AttributionViewsGallery : public GalleryTest {};

TEST_P(AttributionViewsGallery, Views) {
    auto window = openThemedWindow(engine, {QStringLiteral("Tournel.Attribution")}, QStringLiteral(R"(
    property alias table: table
    property alias bar: bar
    property alias panel: panel
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        OperatorSummaryBar { id: bar; Layout.fillWidth: true }
        ClientsWithoutCoordsPanel { id: panel; Layout.fillWidth: true }
        AttributionTable { id: table; Layout.fillWidth: true; Layout.fillHeight: true; selectedClientId: "client-3" }
    })"),
                                   isDark(), {1280, 800});
    ASSERT_TRUE(window);
    const QVariant state = QVariant::fromValue(richWeek());
    for (const char* name : {"table", "bar", "panel"})
        window->property(name).value<QObject*>()->setProperty("state", state);
    grab(window.get(), QStringLiteral("attribution_views"), 300);

    // The keyboard's ring on an operator cell with a pending change (Hôtel des Alpes, the fourth
    // operator's column).
    auto* table = window->property("table").value<QQuickItem*>();
    auto* view = table->property("tableView").value<QQuickItem*>();
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    view->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(spinUntil([&] { return view->property("currentRow").toInt() == 0; }));
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(window.get(), Qt::Key_Down);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window.get(), Qt::Key_Right);
    grab(window.get(), QStringLiteral("attribution_table_focus"), 300);

    // The tooltip of the multi-operator star of the third row (Hôtel des Alpes), once the
    // keyboard has left the table.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    const QPointF star = table->mapToScene(QPointF(12 + 8, 40 + 44 * 2 + 22));
    QTest::mouseMove(window.get(), star.toPoint());
    QTest::qWait(700);
    grab(window.get(), QStringLiteral("attribution_tooltip"), 300);
    QTest::mouseMove(window.get(), QPoint(5, 790));

    table->setProperty("state", QVariant::fromValue(week({op("a")}, {}, {})));
    grab(window.get(), QStringLiteral("attribution_empty"), 300);
}

INSTANTIATE_TEST_SUITE_P(Looks, AttributionViewsGallery, galleryLooks(), galleryLookName);

} // namespace
