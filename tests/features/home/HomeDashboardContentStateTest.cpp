// The home panel's state against the in-process stand-in server: the four lists one after the
// other, the demo's warnings, failures that hide the figures, a panel closed mid-request and
// overlapping loads.

#include "DevServerFixture.h"
#include "HomeDashboardContentState.h"

#include <memory>

using namespace tournel;
using namespace tournel::test;

namespace {

class HomeStateTest : public DevServerTest {
protected:
    std::unique_ptr<HomeDashboardContentState> state;

    void SetUp() override {
        DevServerTest::SetUp();
        state = makeState();
    }
    void TearDown() override { state.reset(); }

    std::unique_ptr<HomeDashboardContentState> makeState() {
        auto s = std::make_unique<HomeDashboardContentState>();
        s->setApiService(api.get());
        return s;
    }
    QStringList listRequests() {
        QStringList out;
        for (const auto& r : server->requests().entries())
            if (r.method == "GET")
                out << QString::fromStdString(r.path);
        return out;
    }
    bool faultsUsedUp() { return server->faults().list().empty(); }
};

TEST_F(HomeStateTest, LoadsTheFourListsOneAfterTheOther) {
    EXPECT_TRUE(state->loading());  // on from the start
    EXPECT_FALSE(state->contentShown());
    // A slow first answer: a load that sent the four at once would log the others first.
    addFault({{"path", "/api/admin/operators"}, {"method", "GET"}, {"delay_ms", 300}, {"times", 1}});
    server->requests().clear();
    run(state->loadData());
    EXPECT_EQ(listRequests(), (QStringList{"/api/admin/operators", "/api/admin/clients",
                                           "/api/admin/machines", "/api/admin/routes"}));
    EXPECT_FALSE(state->loading());
    EXPECT_TRUE(state->contentShown());
    EXPECT_EQ(state->clientsTotal(), run(api->getClients()).size());
    EXPECT_EQ(state->machinesTotal(), run(api->getMachines()).size());
    EXPECT_EQ(state->routesTotal(), run(api->getRoutes()).size());
    const auto operators = run(api->getOperators());
    ASSERT_EQ(state->operators()->rowCount(), operators.size());
    EXPECT_EQ(state->operators()->operators(), operators);
}

TEST_F(HomeStateTest, DemoDataShowsEveryWarning) {
    state->setToday(QDate::currentDate());
    run(state->loadData());
    const HomeFigures& f = state->figures();
    EXPECT_GT(f.clients.withSerialProblems, 0);
    EXPECT_GT(f.clients.withPlanningDataMissing, 0);
    EXPECT_GT(f.clients.withIncompleteContact, 0);
    EXPECT_GT(f.machines.withoutClient, 0);
    EXPECT_GT(f.machines.withoutLocation, 0);
    EXPECT_GT(f.machines.temporarySerials, 0);
    EXPECT_GT(f.machines.duplicateSerials, 0);
    // Next week's route without operator counts; the one three weeks ago is over.
    EXPECT_EQ(f.routes.withoutOperator, 1);
    EXPECT_EQ(state->clientBadges().size(), 3);
    EXPECT_EQ(state->machineBadges().size(), 4);
    EXPECT_EQ(state->routeBadges().size(), 1);
    // The demo's clinic has only the placeholders: the clients list shows it an orange badge,
    // so the home card counts it.
    const auto clients = run(api->getClients());
    QList<Client> clinic;
    for (const Client& c : clients)
        if (c.clientId == "client-cliniquelestamarins")
            clinic << c;
    ASSERT_EQ(clinic.size(), 1);
    EXPECT_EQ(computeClientFigures(clinic).withPlanningDataMissing, 1);

    // Seen from three weeks back, both routes without operator count.
    state->setToday(QDate::currentDate().addDays(-21));
    run(state->loadData());
    EXPECT_EQ(state->figures().routes.withoutOperator, 2);
}

TEST_F(HomeStateTest, FailedLoadHidesTheFiguresAndKeepsThem) {
    run(state->loadData());
    const HomeFigures good = state->figures();
    ASSERT_GT(good.machines.total, 0);

    // An error answer on the third list: the panel's own error view with the text form.
    addFault({{"path", "/api/admin/machines"}, {"method", "GET"}, {"status", 500}, {"times", 1}});
    server->requests().clear();
    run(state->loadData());
    EXPECT_FALSE(state->loading());
    EXPECT_FALSE(state->contentShown());
    EXPECT_TRUE(state->failure().failed);
    EXPECT_FALSE(state->failure().isConnectionError);
    EXPECT_EQ(state->failure().text, "ApiException: 500 - Injected fault");
    EXPECT_FALSE(listRequests().contains("/api/admin/routes"));  // stops at the failure
    EXPECT_EQ(state->figures(), good);

    // Retry succeeds: the error is gone.
    run(state->loadData());
    EXPECT_TRUE(state->contentShown());
    EXPECT_FALSE(state->failure().failed);

    // No answer at all: the connection-error view.
    server->stop();
    run(state->loadData());
    EXPECT_TRUE(state->failure().isConnectionError) << state->failure().text.toStdString();
    EXPECT_FALSE(state->contentShown());
    EXPECT_EQ(state->figures(), good);
}

TEST_F(HomeStateTest, PanelClosedMidRequestDropsTheAnswer) {
    addFault({{"path", "/api/admin/routes"}, {"method", "GET"}, {"delay_ms", 400}, {"times", 1}});
    auto load = state->loadData();
    bool loadedSignal = false;
    QObject::connect(state.get(), &HomeDashboardContentState::loaded, [&] { loadedSignal = true; });
    ASSERT_TRUE(spinUntil([&] { return faultsUsedUp(); }));  // the routes request is on its way
    state.reset();
    ASSERT_TRUE(spinUntil([&] { return load.isReady(); }));
    EXPECT_FALSE(loadedSignal);
}

TEST_F(HomeStateTest, OverlappingLoadsKeepTheLastOneRequested) {
    int loadedCount = 0;
    QObject::connect(state.get(), &HomeDashboardContentState::loaded, [&] { ++loadedCount; });
    // The first load's routes answer late, and with a single route the server no longer has.
    addFault({{"path", "/api/admin/routes"}, {"method", "GET"}, {"delay_ms", 600}, {"status", 200},
              {"body", R"([{"company_id": "c", "route_id": "route-stale", "employee_id": null,
                           "year": 2999, "week_number": 1}])"},
              {"times", 1}});
    auto first = state->loadData();
    ASSERT_TRUE(spinUntil([&] { return faultsUsedUp(); }));
    // Requested while the first load's routes are still on their way.
    auto second = state->loadData();
    ASSERT_TRUE(spinUntil([&] { return first.isReady() && second.isReady(); }));
    EXPECT_EQ(loadedCount, 1);
    EXPECT_FALSE(state->loading());
    EXPECT_TRUE(state->contentShown());
    EXPECT_EQ(state->routesTotal(), run(api->getRoutes()).size());
    EXPECT_GT(state->routesTotal(), 1);
}

} // namespace
