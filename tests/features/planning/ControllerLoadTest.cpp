// Loading weeks: the snapshot, failures, overlapping loads (the last one requested wins),
// week stepping, registration, and a controller destroyed while its load is in flight.

#include "PlanningFixture.h"
#include "services/Services.h"

using namespace tournel;
using namespace tournel::test;

namespace {

using ControllerLoad = PlanningTest;

TEST_F(ControllerLoad, LoadsTheSelectedWeek) {
    EXPECT_EQ(controller->selectedIsoWeek(), currentPlanningWeek());
    EXPECT_FALSE(controller->hasState());
    EXPECT_FALSE(controller->canWrite());

    auto loading = controller->selectWeek(2026, 10);
    EXPECT_TRUE(controller->isLoading());
    run(std::move(loading));

    EXPECT_FALSE(controller->isLoading());
    EXPECT_TRUE(controller->errorMessage().isEmpty());
    EXPECT_FALSE(controller->hasLastError());
    const PlanningState& s = *controller->state();
    EXPECT_EQ(s.week(), (IsoWeek{2026, 10}));
    EXPECT_EQ(s.operators().size(), 4);
    EXPECT_EQ(s.clients().size(), 3);
    EXPECT_EQ(s.machines().size(), 6);
    ASSERT_EQ(s.routes().size(), 1);
    EXPECT_EQ(s.routes()[0].routeId, "rA10");
    EXPECT_EQ(s.effectiveOperatorOf(QStringLiteral("M2")), QStringLiteral("emp-a"));
    EXPECT_TRUE(controller->canWrite());
    EXPECT_EQ(controller->figures().machinesValue(), "2/6");

    QStringList reads = requests(true);
    reads.sort();
    EXPECT_EQ(reads, (QStringList{"GET /clients", "GET /machines", "GET /operators",
                                  "GET /routes/by-week/2026/10"}));
}

TEST_F(ControllerLoad, FailedLoadKeepsTheSnapshotAndRecordsTheFailure) {
    load(2026, 10);
    addFault({{"path", "/api/admin/machines"}, {"method", "GET"}, {"status", 503},
              {"body", R"({"error": "busy"})"}, {"times", 1}});
    run(controller->loadWeekData());
    EXPECT_EQ(controller->errorMessage(), "ApiException: 503 - busy");
    EXPECT_TRUE(controller->hasLastError());
    EXPECT_FALSE(controller->lastErrorIsConnectionError());
    EXPECT_EQ(controller->state()->week(), (IsoWeek{2026, 10}));
    EXPECT_FALSE(controller->isLoading());

    server->stop();
    run(controller->loadWeekData());
    EXPECT_TRUE(controller->lastErrorIsConnectionError()) << controller->errorMessage().toStdString();
    EXPECT_EQ(controller->state()->routes().size(), 1);
}

// The first load answers late, the second at once: the second week stays shown, labelled with
// its own week, and the late answer changes nothing.
TEST_F(ControllerLoad, LastRequestedLoadWins) {
    load(2026, 9);
    addFault({{"path", "/api/admin/routes/by-week/2026/10"}, {"method", "GET"}, {"delay_ms", 400},
              {"times", 1}});
    auto slow = controller->selectWeek(2026, 10);
    auto fast = controller->selectWeek(2026, 11);
    run(std::move(fast));
    EXPECT_EQ(controller->state()->week(), (IsoWeek{2026, 11}));
    EXPECT_FALSE(controller->isLoading());  // the older load is still in flight

    ASSERT_TRUE(spinUntil([&] { return slow.isReady(); }));
    EXPECT_EQ(controller->state()->week(), (IsoWeek{2026, 11}));
    EXPECT_TRUE(controller->state()->routes().isEmpty());  // week 11's routes, not week 10's
    EXPECT_FALSE(controller->isLoading());
    EXPECT_TRUE(controller->canWrite());
}

TEST_F(ControllerLoad, LateAnswerDoesNotHideTheLastLoadsFailure) {
    load(2026, 9);
    addFault({{"path", "/api/admin/routes/by-week/2026/10"}, {"method", "GET"}, {"delay_ms", 400},
              {"times", 1}});
    addFault({{"path", "/api/admin/routes/by-week/2026/11"}, {"method", "GET"}, {"status", 500},
              {"times", 1}});
    auto slow = controller->selectWeek(2026, 10);
    run(controller->selectWeek(2026, 11));
    const QString failure = controller->errorMessage();
    EXPECT_TRUE(failure.startsWith(QStringLiteral("ApiException: 500"))) << failure.toStdString();

    ASSERT_TRUE(spinUntil([&] { return slow.isReady(); }));
    EXPECT_EQ(controller->state()->week(), (IsoWeek{2026, 9}));  // never week 10 shown as week 11
    EXPECT_EQ(controller->errorMessage(), failure);
    EXPECT_TRUE(controller->hasLastError());
    EXPECT_FALSE(controller->canWrite());  // the snapshot is not the displayed week's
}

TEST_F(ControllerLoad, StepsOverTheRealWeeksOfTheYear) {
    const IsoWeek expected[] = {{2026, 53}, {2027, 1}, {2026, 53}, {2026, 52}};
    run(controller->selectWeek(2026, 52));
    run(controller->nextWeek());
    EXPECT_EQ(controller->selectedIsoWeek(), expected[0]);
    run(controller->nextWeek());
    EXPECT_EQ(controller->selectedIsoWeek(), expected[1]);
    run(controller->previousWeek());
    EXPECT_EQ(controller->selectedIsoWeek(), expected[2]);
    run(controller->previousWeek());
    EXPECT_EQ(controller->selectedIsoWeek(), expected[3]);
    EXPECT_EQ(controller->state()->week(), expected[3]);
}

TEST_F(ControllerLoad, EnsureRegistersOneControllerThatLoadsAtOnce) {
    Services::instance().reset();
    auto* registeredApi = new ApiService(secrets);
    run(registeredApi->init(QString::fromStdString(server->apiBaseUrl())));
    run(registeredApi->setApiKey(QString::fromUtf8(kTestKey)));
    Services::instance().registerPermanent(registeredApi);

    RoutePlanningController* first = RoutePlanningController::ensure();
    EXPECT_EQ(RoutePlanningController::ensure(), first);
    EXPECT_EQ(Services::instance().find<RoutePlanningController>(), first);
    EXPECT_TRUE(first->isLoading());
    ASSERT_TRUE(spinUntil([&] { return !first->isLoading(); }));
    EXPECT_TRUE(first->hasState()) << first->errorMessage().toStdString();
    EXPECT_EQ(first->state()->week(), currentPlanningWeek());
    Services::instance().reset();
}

TEST_F(ControllerLoad, DestroyedWhileLoadingChangesNothing) {
    addFault({{"path", "/api/admin/operators"}, {"method", "GET"}, {"delay_ms", 300}, {"times", 1}});
    bool changed = false;
    QObject::connect(controller.get(), &RoutePlanningController::stateChanged, [&] { changed = true; });
    auto loading = controller->selectWeek(2026, 10);
    controller.reset();
    ASSERT_TRUE(spinUntil([&] { return loading.isReady(); }));
    EXPECT_FALSE(changed);
}

} // namespace
