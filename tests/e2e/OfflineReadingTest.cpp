// Reading offline against the stand-in in process: the lists kept after each successful read
// and answered from the file only when the server cannot be reached; the panels' banners and
// refused writes (what was typed stays); the server's return found by the probe, which takes
// the banners away; logout deleting everything kept.

#include "ClientsListContentState.h"
#include "DevServerFixture.h"
#include "HomeDashboardContentState.h"
#include "RoutePlanningController.h"
#include "ZonesContentState.h"
#include "feedback/OfflineService.h"
#include "feedback/PanelOffline.h"
#include "feedback/SnackBar.h"
#include "storage/RefillsDatabase.h"
#include "storage/SnapshotStore.h"
#include "week/IsoWeek.h"

#include <httplib.h>

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using namespace tournel;
using namespace tournel::test;

namespace {

using ListRead = std::function<QCoro::Task<qsizetype>(ApiService&, SnapshotTrace)>;

// Wraps a read returning a list of Record into a ListRead that yields the list's size, so reads of
// different record types fit one table.
template <class Record, class Read>
ListRead counted(Read read) {
    return [read](ApiService& api, SnapshotTrace trace) -> QCoro::Task<qsizetype> {
        // The trace passed in decides whether a failed read may fall back to the kept copy. The
        // tests pass {} when no fallback is wanted.
        auto request = read(api, std::move(trace));
        const QList<Record> records = co_await request;
        co_return records.size();
    };
}

// Adds a snapshot database in the test's temporary directory and attaches its store to the
// service. The shared OfflineService and SnackBar singletons are reset around each test.
class OfflineReading : public DevServerTest {
protected:
    std::unique_ptr<RefillsDatabase> database;
    std::unique_ptr<SnapshotStore> store;
    IsoWeek week = currentPlanningWeek();

    void SetUp() override {
        DevServerTest::SetUp();
        database = std::make_unique<RefillsDatabase>(dir.filePath("tournel_refills.db"));
        store = std::make_unique<SnapshotStore>(*database);
        api->setSnapshotStore(store.get());
        OfflineService::instance().reset();
        // Probe waits are cut to 100 ms first and 2400 ms at most, so the server's return is found
        // within the tests' wait limits. TearDown restores the defaults because the singleton
        // outlives each test.
        OfflineService::instance().setProbeIntervals(100, 2400);
        SnackBar::instance().clear();
    }
    void TearDown() override {
        // The admin port is brought back up and the service dropped before the singletons are
        // reset.
        server->setApiDown(false);
        api.reset();
        OfflineService::instance().setProbeIntervals(OfflineService::defaultFirstProbeMs,
                                                     OfflineService::defaultLastProbeMs);
        OfflineService::instance().reset();
        SnackBar::instance().clear();
    }

    /// The kept rows, as another program would find them in the file.
    int keptRows() {
        // Opens the file through a separate sqlite connection, so only rows that reached the file
        // are counted. Returns -1 if the count query yields no row.
        sqlite3* db = nullptr;
        sqlite3_open(database->path().toUtf8().constData(), &db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM snapshots", -1, &s, nullptr);
        const int rows = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        sqlite3_close(db);
        return rows;
    }
    /// Methods of the admin requests received so far other than GET.
    QStringList writesReceived() {
        QStringList out;
        for (const auto& r : server->requests().entries())
            if (r.method != "GET")
                out << QString::fromStdString(r.method + " " + r.path);
        return out;
    }
};

TEST_F(OfflineReading, KeptListsAnswerOnlyWhenTheServerCannotBeReached) {
    const std::vector<std::pair<const char*, ListRead>> reads = {
        {"clients", counted<Client>([](ApiService& a, SnapshotTrace t) { return a.getClients(t); })},
        {"machines", counted<Machine>([](ApiService& a, SnapshotTrace t) { return a.getMachines(t); })},
        {"machine types", counted<MachineType>([](ApiService& a, SnapshotTrace t) { return a.getMachineTypes(t); })},
        {"items", counted<Item>([](ApiService& a, SnapshotTrace t) { return a.getItems(t); })},
        {"categories", counted<Category>([](ApiService& a, SnapshotTrace t) { return a.getCategories(t); })},
        {"zones", counted<Zone>([](ApiService& a, SnapshotTrace t) { return a.getZones(t); })},
        {"visits", counted<VisitDefinition>([](ApiService& a, SnapshotTrace t) { return a.getVisitDefinitions(t); })},
        {"operators", counted<Operator>([](ApiService& a, SnapshotTrace t) { return a.getOperators(t); })},
        {"routes", counted<RouteModel>([](ApiService& a, SnapshotTrace t) { return a.getRoutes(t); })},
        {"week", counted<RouteModel>([w = week](ApiService& a, SnapshotTrace t) {
             return a.getRoutesByWeek(w.year, w.week, t);
         })},
    };
    // Each live read, with no trace, is answered by the server and keeps its list. The ten reads,
    // including the week read beside the all-routes one, give ten rows.
    std::vector<qsizetype> live;
    for (const auto& [what, read] : reads)
        live.push_back(run(read(*api, {})));
    EXPECT_EQ(keptRows(), int(reads.size()));
    // snapshotKey maps an API path to the key its list is kept under, and the zones copy is the
    // raw JSON array.
    const auto kept = store->get(api->snapshotKey(QStringLiteral("/admin/zones")));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->json.startsWith('['));

    // An HTTP answer, even an error, is the server's: never replaced by what was kept.
    addFault({{"path", "/api/admin/zones"}, {"status", 503}, {"times", 1}});
    // The traced read still throws ApiException with the 503. Because times is 1, the fault
    // applies only to this request.
    EXPECT_THROW(run(api->getZones(SnapshotTrace::start())), ApiException);

    // With the admin port down, each traced read returns the live count, marks its trace as served
    // from a snapshot no newer than now, and emits snapshotServed.
    server->setApiDown(true);
    QSignalSpy served(api.get(), &ApiService::snapshotServed);
    for (size_t i = 0; i < reads.size(); ++i) {
        SCOPED_TRACE(reads[i].first);
        const SnapshotTrace trace = SnapshotTrace::start();
        EXPECT_EQ(run(reads[i].second(*api, trace)), live[i]);
        EXPECT_TRUE(trace.usedSnapshot());
        EXPECT_LE(trace.oldest(), QDateTime::currentDateTimeUtc());
        EXPECT_THROW(run(reads[i].second(*api, {})), NetworkError);  // no trace, no fallback
    }
    // One signal comes from each fallback read, and the untraced reads that throw add none.
    EXPECT_EQ(served.count(), int(reads.size()));

    // Nothing kept for another week, and a damaged document counts as nothing.
    EXPECT_THROW(run(api->getRoutesByWeek(week.year - 1, week.week, SnapshotTrace::start())), NetworkError);
    // The zones copy is overwritten with other JSON. Reading it then fails with NetworkError and
    // logs a message containing "cannot be read".
    store->put(api->snapshotKey(QStringLiteral("/admin/zones")), "[{\"zone_id\": 7}]");
    MessageCapture messages;
    EXPECT_THROW(run(api->getZones(SnapshotTrace::start())), NetworkError);
    EXPECT_TRUE(messages.contains(QStringLiteral("cannot be read")));
}

TEST_F(OfflineReading, StandInSwitchesItsAdminPortDownAndUpOverHttp) {
    httplib::Client pairing = pairingClient();
    auto down = pairing.Post("/_dev/down", "{}", "application/json");
    ASSERT_TRUE(down);
    EXPECT_EQ(down->body, R"({"down":true})");
    // With the port closed httplib gets no response, so the result is false, and the service's
    // error text names the refused connection.
    EXPECT_FALSE(apiClient().Get("/api/admin/zones"));  // refused
    const auto failure = apiFailure([&] { run(api->getZones()); });
    EXPECT_TRUE(failure.second.contains(QStringLiteral("Connection refused"))) << failure.second.toStdString();

    auto up = pairing.Delete("/_dev/down");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->body, R"({"down":false})");
    EXPECT_NO_THROW(run(api->getZones()));
    // Closing the port a request came in on would wait for that request itself.
    auto refused = apiClient().Post("/_dev/down", "{}", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 409);
}

// Four panels share one service. After a live load, reloading with the port down must keep their
// counts from snapshots without a failure, show each offline banner and switch OfflineService
// offline.
TEST_F(OfflineReading, PanelsShowWhatTheyKnewRefuseWritesAndComeBackByThemselves) {
    ClientsListContentState clients;
    ZonesContentState zones;
    HomeDashboardContentState home;
    RoutePlanningController planning(api.get());
    clients.setApiService(api.get());
    zones.setApiService(api.get());
    home.setApiService(api.get());
    const std::vector<PanelOffline*> banners = {clients.offline(), zones.offline(), home.offline(),
                                                planning.offline()};
    auto loadAll = [&] {
        run(clients._loadData());
        run(zones.loadData());
        run(home.loadData());
        run(planning.loadWeekData());
    };
    loadAll();
    const int clientCount = clients.totalCount();
    const int zoneCount = zones.count();
    const int homeClients = home.clientsTotal();
    const qsizetype weekRoutes = planning.state()->routes().size();
    for (PanelOffline* banner : banners)
        EXPECT_FALSE(banner->showingSnapshot());

    server->setApiDown(true);
    loadAll();
    EXPECT_FALSE(clients.failure().failed);
    EXPECT_FALSE(zones.failure().failed);
    EXPECT_FALSE(home.failure().failed);
    EXPECT_FALSE(planning.hasLastError());
    EXPECT_EQ(clients.totalCount(), clientCount);
    EXPECT_EQ(zones.count(), zoneCount);
    EXPECT_EQ(home.clientsTotal(), homeClients);
    EXPECT_EQ(planning.state()->routes().size(), weekRoutes);
    EXPECT_EQ(planning.state()->week(), week);  // labelled with the week it was kept for
    for (PanelOffline* banner : banners) {
        EXPECT_TRUE(banner->showingSnapshot());
        EXPECT_TRUE(banner->bannerText().startsWith(QStringLiteral("Offline — data of ")));
    }
    // Going offline is waited for within spinUntil's default limit rather than checked once.
    ASSERT_TRUE(spinUntil([] { return OfflineService::instance().offline(); }));

    // Every write is refused before anything is sent; the form keeps what was typed.
    server->requests().clear();
    zones.enterAddMode();
    zones.form()->setName(QStringLiteral("Plaine des Cafres Nord"));
    // The save returns false while the form stays in add mode with its name, and the snack bar
    // shows the write-blocked text.
    EXPECT_FALSE(run(zones.save()));
    EXPECT_EQ(zones.form()->name(), QStringLiteral("Plaine des Cafres Nord"));
    EXPECT_TRUE(zones.addMode());
    EXPECT_EQ(SnackBar::instance().currentText(), OfflineService::instance().writeBlockedText());
    // The refused delete is reported through deleteFinished, with false as the signal's first
    // argument.
    QSignalSpy deleted(&clients, &SidePanelListState::deleteFinished);
    run(clients._deleteClient(clients.clients()->allRecords().first().clientId));
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_FALSE(deleted.first().first().toBool());
    EXPECT_FALSE(planning.canWrite());
    EXPECT_EQ(planning.writeRefusal(), OfflineService::instance().writeBlockedText());
    // The week reset is refused as well and leaves the week's routes as they were.
    run(planning.resetWeek());
    EXPECT_EQ(planning.state()->routes().size(), weekRoutes);
    EXPECT_EQ(writesReceived(), QStringList());

    // Back: the probe finds the server, every panel reloads and its banner goes.
    server->setApiDown(false);
    // Allows up to 3 seconds for the probe, whose first wait is 100 ms, to find the server, clear
    // offline and let every banner go.
    ASSERT_TRUE(spinUntil(
        [&] {
            return !OfflineService::instance().offline() &&
                   std::none_of(banners.begin(), banners.end(),
                                [](PanelOffline* b) { return b->showingSnapshot(); });
        },
        3000));
    EXPECT_TRUE(planning.canWrite());
    // The form is still in add mode with the typed name, so this save sends exactly one POST.
    EXPECT_TRUE(run(zones.save()));  // what was typed is saved now
    EXPECT_EQ(writesReceived(), QStringList{"POST /api/admin/zones"});
}

// With the port down before any read, nothing is kept to fall back on. The panel reports a
// connection error and shows no banner, and the test expects OfflineService to stay online.
TEST_F(OfflineReading, PanelWithNothingKeptShowsTheConnectionError) {
    server->setApiDown(true);
    ClientsListContentState clients;
    clients.setApiService(api.get());
    run(clients._loadData());
    EXPECT_TRUE(clients.failure().isConnectionError);
    EXPECT_FALSE(clients.offline()->showingSnapshot());
    EXPECT_FALSE(OfflineService::instance().offline());
}

TEST_F(OfflineReading, ProbesWaitLongerEachTimeUpToTheLongestWait) {
    OfflineService& offline = OfflineService::instance();
    offline.setProbeIntervals(20, 480);
    offline.watch(api.get());  // as every panel's load does
    // This live read keeps a zones copy, so the traced read after the port goes down is served
    // from it and turns offline on.
    run(api->getZones());
    server->setApiDown(true);
    run(api->getZones(SnapshotTrace::start()));
    ASSERT_TRUE(spinUntil([&] { return offline.offline(); }));
    QList<int> waits{offline.nextProbeMs()};
    // The predicate always returns false, so spinUntil runs the full 1500 ms and records each new
    // wait. 20+40+80+160+320 is 620 ms, so the 480 ms cap is reached within that window.
    spinUntil(
        [&] {
            if (offline.nextProbeMs() != waits.last())
                waits << offline.nextProbeMs();
            return false;
        },
        1500);
    // 320 doubled is 640, which is capped at 480, and later waits stay at 480 so no further entry
    // is added.
    EXPECT_EQ(waits, (QList<int>{20, 40, 80, 160, 320, 480}));
    EXPECT_TRUE(offline.offline());
}

TEST_F(OfflineReading, LogoutDeletesEverythingKeptAndKeepsNothingAnsweredAfter) {
    run(api->getClients());
    run(api->getMachines());
    const QString name = run(api->getClients()).first().name;
    // Clients are read twice under the same key, so the two lists leave two rows.
    ASSERT_EQ(keptRows(), 2);

    // A list still on its way when the key goes is not kept when it arrives.
    addFault({{"path", "/api/admin/zones"}, {"delay_ms", 300}, {"times", 1}});
    auto late = api->getZones();
    run(api->clearApiKey());
    EXPECT_EQ(run(std::move(late)).isEmpty(), false);  // answered, sent with the key it had
    // Logout removed the kept rows, and the late zones answer added none.
    EXPECT_EQ(keptRows(), 0);
    // Reading the raw file bytes checks that a client name from the deleted rows is not left
    // anywhere in the file.
    QFile file(database->path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(name.toUtf8()));
}

} // namespace
