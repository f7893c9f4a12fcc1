// The day plans panel against the stand-in, on the current planning week W:
//
//   visits   v-mon (Monday), v-twice (twice daily, Monday and Tuesday)
//   wA (emp-a): client-1 (v-mon, M1 Espresso X), client-2 (v-twice, M3), client-3 (v-mon, M4),
//               client-5 (v-mon, no coordinates), client-6 (no visit)
//   wB (emp-b): client-4 (v-mon)
//
// The kept order across a restart and a route change, the depot and the open route, the
// settings typed by the user, the printed day sheets, and a panel closed while it optimises.

#include "DayPlansScreenContentState.h"
#include "PlanningFixture.h"
#include "TestUtil.h"
#include "storage/DayPlanStore.h"
#include "week/IsoWeek.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace tournel;
using namespace tournel::test;

namespace {

class DayPlansTest : public PlanningTest {
protected:
    TempProfile profile; // the depot and times are preferences
    QTemporaryDir dir;
    std::unique_ptr<DayPlanStore> store;
    IsoWeek w;

    void SetUp() override {
        PlanningTest::SetUp();
        w = currentPlanningWeek();
        store = std::make_unique<DayPlanStore>(dir.filePath(QStringLiteral("plans.db")));
        sql("INSERT INTO visits (visit_id, type, times_per_week, selected_days) VALUES (?, ?, ?, ?)", "v-mon",
            "timesPerWeek", 1, "[0]");
        sql("INSERT INTO visits (visit_id, type, selected_days) VALUES (?, ?, ?)", "v-twice", "twiceDaily", "[0,1]");
        sql("INSERT INTO machine_types (machine_type_id, name) VALUES (?, ?)", "mt-x", "Espresso X");
        sql("UPDATE machines SET machine_type_id = ? WHERE serial_number = ?", "mt-x", "M1");
        const struct {
            const char* id;
            const char* visit;
            double lat, lon;
        } clients[] = {{"client-1", "v-mon", -21.00, 55.30}, {"client-2", "v-twice", -21.10, 55.45},
                       {"client-3", "v-mon", -21.05, 55.52}};
        for (const auto& c : clients)
            sql("UPDATE clients SET visit_id = ?, latitude = ?, longitude = ? WHERE client_id = ?", c.visit, c.lat,
                c.lon, c.id);
        sql("UPDATE clients SET phone = ? WHERE client_id = ?", "0262 11 22 33", "client-1");
        addClient("client-4", "v-mon", -21.2, 55.4);
        sql("INSERT INTO clients (client_id, name, address, visit_id) VALUES (?, ?, ?, ?)", "client-5",
            "Client client-5", "Sans GPS", "v-mon");
        addClient("client-6", nullptr, -21.3, 55.5);
        addClient("client-7", "v-mon", -21.02, 55.35);
        addRoute("wA", "emp-a", w.year, w.week, {"client-1", "client-2", "client-3", "client-5", "client-6"},
                 {"M1", "M3", "M4"});
        addRoute("wB", "emp-b", w.year, w.week, {"client-4"}, {});
    }
    void TearDown() override {
        PlanningTest::TearDown();
        store.reset();
    }

    void addClient(const char* id, const char* visit, double lat, double lon) {
        const std::string name = std::string("Client ") + id;
        if (visit)
            sql("INSERT INTO clients (client_id, name, address, visit_id, latitude, longitude) VALUES (?, ?, ?, ?, ?, ?)",
                id, name, "2 rue du Lagon", visit, lat, lon);
        else
            sql("INSERT INTO clients (client_id, name, address, latitude, longitude) VALUES (?, ?, ?, ?, ?)", id, name,
                "2 rue du Lagon", lat, lon);
    }

    /// A panel opened on the loaded week, its first ordering done.
    std::unique_ptr<DayPlansScreenContentState> openPanel() {
        auto panel = std::make_unique<DayPlansScreenContentState>(store.get());
        panel->setController(controller.get());
        run(panel->_loadReferences());
        EXPECT_TRUE(spinUntil([&] { return !panel->isOptimising(); }));
        return panel;
    }
    std::optional<KeptDayOrder> kept(const char* op, int day) { return store->order(w, QString::fromLatin1(op), day); }
    QStringList notPlaced(DayPlansScreenContentState& panel) {
        QStringList out;
        NotPlacedModel* m = panel.notPlaced();
        for (int i = 0; i < m->rowCount(); ++i)
            out << m->data(m->index(i), NotPlacedModel::NameRole).toString() + QStringLiteral(": ") +
                       m->data(m->index(i), NotPlacedModel::ReasonRole).toString();
        return out;
    }
};

TEST_F(DayPlansTest, KeptOrderAcrossRestartAndRouteChange) {
    load(w.year, w.week);
    auto panel = openPanel();
    EXPECT_EQ(panel->selectedOperatorId(), QStringLiteral("emp-a"));
    EXPECT_EQ(panel->selectedDay(), 0);
    const QStringList optimised = panel->order();
    EXPECT_EQ(QSet<QString>(optimised.begin(), optimised.end()),
              (QSet<QString>{"client-1", "client-2", "client-3"}));
    EXPECT_EQ(kept("emp-a", 0), (KeptDayOrder{optimised, false}));
    EXPECT_FALSE(panel->orderIsManual());
    EXPECT_EQ(notPlaced(*panel),
              (QStringList{"Client client-5: No GPS coordinates", "Client client-6: No known visit day"}));
    const QVariantList chips = panel->dayChips();
    EXPECT_EQ(chips[0].toMap()[QStringLiteral("count")].toInt(), 3);
    EXPECT_EQ(chips[1].toMap()[QStringLiteral("count")].toInt(), 1);
    EXPECT_EQ(panel->operatorTabs().size(), 2); // emp-c and emp-d have no route this week

    // Moved by hand, then the program starts again: the same order, still marked as moved.
    ASSERT_TRUE(panel->moveStop(0, 2));
    QStringList moved = optimised;
    moved.move(0, 2);
    EXPECT_EQ(panel->order(), moved);
    EXPECT_EQ(kept("emp-a", 0), (KeptDayOrder{moved, true}));
    EXPECT_FALSE(panel->moveStop(0, 7));
    panel.reset();
    panel = openPanel();
    EXPECT_EQ(panel->order(), moved);
    EXPECT_TRUE(panel->orderIsManual());
    EXPECT_TRUE(panel->notice().isEmpty());

    // The route changes on the server: client-3 leaves it, client-7 (near client-1) joins.
    sql("DELETE FROM route_clients WHERE route_id = ? AND client_id = ?", "wA", "client-3");
    sql("INSERT INTO route_clients (route_id, client_id, position) VALUES (?, ?, ?)", "wA", "client-7", 9);
    load(w.year, w.week);
    QStringList expected = moved;
    expected.removeAll(QStringLiteral("client-3"));
    const QStringList now = panel->order();
    ASSERT_EQ(now.size(), 3);
    EXPECT_TRUE(now.contains(QStringLiteral("client-7")));
    QStringList keptPart = now;
    keptPart.removeAll(QStringLiteral("client-7"));
    EXPECT_EQ(keptPart, expected);
    EXPECT_FALSE(panel->notice().isEmpty());
    EXPECT_TRUE(panel->orderIsManual());
    EXPECT_EQ(kept("emp-a", 0), (KeptDayOrder{now, true}));

    // Tuesday: the twice-daily client alone, marked ×2; nothing to optimise.
    panel->selectDay(1);
    EXPECT_FALSE(panel->isOptimising());
    ASSERT_EQ(panel->stops()->rowCount(), 1);
    EXPECT_TRUE(panel->stops()->data(panel->stops()->index(0), DayStopsModel::TwiceRole).toBool());
}

TEST_F(DayPlansTest, DepotOpenPathAndTypedSettings) {
    load(w.year, w.week);
    auto panel = openPanel();
    const auto firstPoint = [&] { return panel->path().first().toMap(); };
    ASSERT_FALSE(panel->hasDepot());
    EXPECT_EQ(panel->path().size(), 3); // an open path through the three stops
    EXPECT_TRUE(panel->totalsText().contains(QStringLiteral("last stop left at")));

    // A comma is not a decimal point, whatever the language.
    EXPECT_FALSE(panel->saveDepot(QStringLiteral("Dépôt"), QStringLiteral("-21,05"), QStringLiteral("55.3")).isEmpty());
    EXPECT_FALSE(panel->saveDepot(QStringLiteral("Dépôt"), QStringLiteral("-95"), QStringLiteral("55.3")).isEmpty());
    EXPECT_FALSE(panel->hasDepot());
    EXPECT_EQ(panel->saveDepot(QStringLiteral("Dépôt"), QStringLiteral(" -21.05 "), QStringLiteral("55.25")), QString());
    ASSERT_TRUE(panel->hasDepot());
    EXPECT_EQ(panel->path().size(), 5); // from the depot and back
    EXPECT_DOUBLE_EQ(firstPoint()[QStringLiteral("latitude")].toDouble(), -21.05);
    EXPECT_DOUBLE_EQ(panel->path().last().toMap()[QStringLiteral("longitude")].toDouble(), 55.25);
    EXPECT_TRUE(panel->totalsText().contains(QStringLiteral("back at the depot")));

    // The depot is kept by the workstation: a new panel has it.
    panel.reset();
    panel = openPanel();
    EXPECT_EQ(panel->depotName(), QStringLiteral("Dépôt"));
    EXPECT_EQ(panel->setDepotHere(-21.0, 55.2), QString());
    EXPECT_EQ(panel->depotName(), QStringLiteral("Dépôt"));
    EXPECT_DOUBLE_EQ(panel->depotLongitude(), 55.2);

    const struct {
        const char *start, *speed, *service;
        bool accepted;
    } timings[] = {{"8h", "30", "10", false},   {"25:00", "30", "10", false}, {"08:00", "0", "10", false},
                   {"08:00", "3O", "10", false}, {"08:00", "30", "-1", false}, {"07:30", "45.5", "12", true}};
    for (const auto& t : timings) {
        const QString refusal = panel->saveTiming(QString::fromLatin1(t.start), QString::fromLatin1(t.speed),
                                                  QString::fromLatin1(t.service));
        EXPECT_EQ(refusal.isEmpty(), t.accepted) << t.start << " " << t.speed << " " << t.service;
    }
    EXPECT_EQ(panel->startTimeText(), QStringLiteral("07:30"));
    EXPECT_EQ(panel->speedText(), QStringLiteral("45.5"));
    const QString firstArrival = panel->stops()->data(panel->stops()->index(0), DayStopsModel::ArrivalRole).toString();
    EXPECT_GT(firstArrival, QStringLiteral("07:30"));
    EXPECT_LT(firstArrival, QStringLiteral("08:30"));

    panel->clearDepot();
    EXPECT_FALSE(panel->hasDepot());
    EXPECT_EQ(panel->stops()->data(panel->stops()->index(0), DayStopsModel::ArrivalRole).toString(),
              QStringLiteral("07:30"));
}

TEST_F(DayPlansTest, PrintedDaySheets) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/bootstrap installs it";
    load(w.year, w.week);
    auto panel = openPanel();
    ASSERT_EQ(panel->saveDepot(QStringLiteral("Entrepôt Nord"), QStringLiteral("-21.05"), QStringLiteral("55.25")),
              QString());
    const QString out = qEnvironmentVariable("TOURNEL_SCREENSHOT_DIR").isEmpty()
                            ? dir.filePath(QStringLiteral("days.pdf"))
                            : qEnvironmentVariable("TOURNEL_SCREENSHOT_DIR") + QStringLiteral("/day_sheets.pdf");
    EXPECT_EQ(panel->daySheetsFileName(), QStringLiteral("day-sheets-%1.pdf").arg(weekLabel(w)));
    // Tuesday's and emp-b's orders are computed for the print; a second print meanwhile is refused.
    // (On a loaded machine the workers can finish before the print awaits them, and the print
    // then ends at once: the refusal is only checked while it still runs.)
    auto printing = panel->_printDaySheets(out);
    if (panel->isPrinting()) {
        EXPECT_FALSE(run(panel->_printDaySheets(dir.filePath(QStringLiteral("b.pdf")))));
    }
    ASSERT_TRUE(run(std::move(printing)));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), out, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // One page per operator and day with stops: emp-a on Monday and Tuesday, emp-b on Monday.
    EXPECT_EQ(text.count(QStringLiteral("Day sheet")), 3) << text.toStdString();
    for (const QString& expected :
         {QStringLiteral("Operator emp-a"), QStringLiteral("Operator emp-b"), QStringLiteral("Entrepôt Nord"),
          QStringLiteral("0262 11 22 33"), QStringLiteral("Espresso X · M1"), QStringLiteral("×2"),
          QStringLiteral("Back to the depot"), QStringLiteral("Total:"), QStringLiteral("1 rue du Port")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // Monday's page lists emp-a's stops in the kept order.
    const auto monday = kept("emp-a", 0);
    ASSERT_TRUE(monday);
    ASSERT_EQ(monday->clientIds.size(), 3);
    qsizetype at = 0;
    for (const QString& id : monday->clientIds) {
        const qsizetype next = text.indexOf(QStringLiteral("Client ") + id, at);
        EXPECT_GT(next, at) << id.toStdString();
        at = next;
    }
    EXPECT_TRUE(kept("emp-b", 0).has_value());
}

TEST_F(DayPlansTest, ClosedWhileOptimisingChangesNothing) {
    // Enough Monday stops for the search to take a while.
    for (int i = 0; i < 25; ++i) {
        const std::string id = "client-m" + std::to_string(i);
        addClient(id.c_str(), "v-mon", -21.0 - 0.01 * (i % 5), 55.3 + 0.013 * i);
        sql("INSERT INTO route_clients (route_id, client_id, position) VALUES (?, ?, ?)", "wA", id, 20 + i);
    }
    load(w.year, w.week);
    auto panel = std::make_unique<DayPlansScreenContentState>(store.get());
    panel->setController(controller.get());
    run(panel->_loadReferences());
    ASSERT_TRUE(panel->isOptimising());
    panel.reset();
    spinUntil([] { return false; }, 400); // longer than the solver's budget
    EXPECT_EQ(kept("emp-a", 0), std::nullopt);
}

} // namespace
