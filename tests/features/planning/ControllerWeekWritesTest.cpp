// Reset, copy of the previous week, van stock, and the refusals of writes that would go to the
// wrong week or overlap another operation.

#include "PlanningFixture.h"

using namespace tournel;
using namespace tournel::test;

namespace {

using ControllerWrites = PlanningTest;

TEST_F(ControllerWrites, ResetDeletesTheWeeksRoutesOneAfterTheOther) {
    addRoute("rB10", "emp-b", 2026, 10, {"client-2"}, {"M3"});
    load(2026, 10);
    clearLog();
    run(controller->resetWeek());
    EXPECT_EQ(requests(), (QStringList{"DELETE /routes/rA10", "DELETE /routes/rB10"}));
    EXPECT_TRUE(controller->state()->isCreationMode());
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(serverRoutes(2026, 9).size(), 4);  // other weeks untouched
}

TEST_F(ControllerWrites, ResetFailureIsShownNotPassedOn) {
    addRoute("rB10", "emp-b", 2026, 10, {}, {});
    load(2026, 10);
    addFault({{"path", "/api/admin/routes/rB10"}, {"method", "DELETE"}, {"status", 500}, {"times", 1}});
    run(controller->resetWeek());
    EXPECT_TRUE(controller->errorMessage().startsWith(QStringLiteral("ApiException: 500")));
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(serverRoutes(2026, 10).size(), 1);  // rA10 stays deleted
}

// The previous week's routes replace the week's: a route without operator is skipped, van
// stock is not copied, and everything runs one request after the other.
TEST_F(ControllerWrites, CopiesThePreviousWeek) {
    load(2026, 10);
    clearLog();
    run(controller->copyFromPreviousWeek());
    EXPECT_EQ(requests(), (QStringList{"DELETE /routes/rA10",
                                       "POST /routes",
                                       "POST /routes/route-emp-a-2026-w10/clients/client-2",
                                       "POST /routes/route-emp-a-2026-w10/machines/M3",
                                       "POST /routes",
                                       "POST /routes/route-emp-b-2026-w10/clients/client-3",
                                       "POST /routes/route-emp-b-2026-w10/machines/M4",
                                       "POST /routes"}))
        << lines(requests());
    EXPECT_EQ(bodyOf("POST", "/routes", 2),
              (devserver::Json{{"employee_id", "emp-c"}, {"year", 2026}, {"week_number", 10}}));
    const PlanningState& s = *controller->state();
    ASSERT_EQ(s.routes().size(), 3);
    EXPECT_EQ(s.assignedOperatorIds(), (QSet<QString>{"emp-a", "emp-b", "emp-c"}));
    EXPECT_EQ(s.getRouteForOperator(QStringLiteral("emp-a"))->machineIds, QStringList{"M3"});
    for (const RouteModel& r : s.routes())
        EXPECT_TRUE(r.vanStock.isEmpty()) << r.routeId.toStdString();
    EXPECT_FALSE(controller->isLoading());
    EXPECT_TRUE(controller->errorMessage().isEmpty());
}

TEST_F(ControllerWrites, CopyWithoutPreviousRoutesLeavesTheWeekAlone) {
    addRoute("rA20", "emp-a", 2026, 20, {"client-1"}, {"M1"});
    load(2026, 20);
    clearLog();
    run(controller->copyFromPreviousWeek());
    EXPECT_EQ(controller->errorMessage(), "Aucune route trouvée pour la semaine précédente");
    EXPECT_TRUE(requests().isEmpty()) << lines(requests());
    EXPECT_EQ(serverRoutes(2026, 20).size(), 1);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(controller->isWriting());
}

// Week 1 of 2027 follows week 53 of 2026.
TEST_F(ControllerWrites, CopyIntoWeekOneTakesWeekFiftyThree) {
    addRoute("rB52", "emp-b", 2026, 52, {"client-1"}, {"M1"});
    addRoute("rC53", "emp-c", 2026, 53, {"client-3"}, {"M4"});
    load(2027, 1);
    run(controller->copyFromPreviousWeek());
    ASSERT_EQ(controller->state()->routes().size(), 1) << controller->errorMessage().toStdString();
    EXPECT_EQ(controller->state()->routes()[0].employeeId, QStringLiteral("emp-c"));
    EXPECT_EQ(controller->state()->routes()[0].machineIds, QStringList{"M4"});
}

TEST_F(ControllerWrites, CopiesAnOperatorsVanStock) {
    load(2026, 10);
    clearLog();
    run(controller->copyVanStockFromPreviousWeek(QStringLiteral("emp-a")));
    EXPECT_EQ(requests(), QStringList{"PUT /routes/rA10/van-stock"});
    EXPECT_EQ(bodyOf("PUT", "/routes/rA10/van-stock"),
              devserver::Json::parse(R"([{"item_id": "item-x", "loaded_quantity": 2.5},
                                         {"item_id": "item-y", "loaded_quantity": 4}])"));
    EXPECT_EQ(shownRoute("emp-a")->vanStock,
              (QList<VanStockItem>{{QStringLiteral("item-x"), 2.5}, {QStringLiteral("item-y"), 4}}));
    EXPECT_TRUE(controller->errorMessage().isEmpty());
}

TEST_F(ControllerWrites, VanStockCopyRefusals) {
    load(2026, 10);
    clearLog();
    const std::pair<const char*, const char*> cases[] = {
        {"emp-b", "Aucun stock van trouvé pour la semaine précédente"},  // previous stock empty
        {"emp-d", "Aucun stock van trouvé pour la semaine précédente"},  // no previous route
        {"emp-c", "Aucune route trouvée pour cet opérateur"},            // none this week
    };
    for (const auto& [operatorId, message] : cases) {
        run(controller->copyVanStockFromPreviousWeek(QString::fromLatin1(operatorId)));
        EXPECT_EQ(controller->errorMessage(), QString::fromUtf8(message)) << operatorId;
        EXPECT_FALSE(controller->isWriting());
    }
    EXPECT_TRUE(requests().isEmpty()) << lines(requests());
}

TEST_F(ControllerWrites, PreviousWeekVanStock) {
    load(2026, 10);
    EXPECT_EQ(run(controller->getPreviousWeekVanStock(QStringLiteral("emp-a"))).size(), 2);
    EXPECT_TRUE(run(controller->getPreviousWeekVanStock(QStringLiteral("emp-d"))).isEmpty());
}

TEST_F(ControllerWrites, VanStockSaves) {
    addRoute("rB10", "emp-b", 2026, 10, {}, {});
    load(2026, 10);
    clearLog();
    run(controller->saveVanStockBatch({{QStringLiteral("rB10"), {{QStringLiteral("item-z"), 3}}},
                                       {QStringLiteral("rA10"), {{QStringLiteral("item-x"), 1.5}}}}));
    EXPECT_EQ(requests(), (QStringList{"PUT /routes/rB10/van-stock", "PUT /routes/rA10/van-stock"}));
    EXPECT_EQ(shownRoute("emp-b")->vanStock.size(), 1);

    addFault({{"path", "/api/admin/routes/rA10/van-stock"}, {"method", "PUT"}, {"status", 500}, {"times", 1}});
    EXPECT_THROW(run(controller->saveVanStock(QStringLiteral("rA10"), {})), ApiException);
    EXPECT_TRUE(controller->errorMessage().startsWith(QStringLiteral("ApiException: 500")));
    EXPECT_FALSE(controller->isWriting());
    EXPECT_TRUE(controller->canWrite());
}

/// Every write, started once; the ones that pass failures on are expected to throw WriteRefused.
void tryEveryWrite(RoutePlanningController& c) {
    EXPECT_THROW(run(c.saveAttributions({{"M3", "emp-a"}})), WriteRefused);
    EXPECT_THROW(run(c.saveVanStock(QStringLiteral("rA10"), {})), WriteRefused);
    EXPECT_THROW(run(c.saveVanStockBatch({{QStringLiteral("rA10"), {}}})), WriteRefused);
    run(c.resetWeek());
    run(c.copyFromPreviousWeek());
    run(c.copyVanStockFromPreviousWeek(QStringLiteral("emp-a")));
}

TEST_F(ControllerWrites, WritesAreRefusedWhileALoadRuns) {
    load(2026, 10);
    clearLog();
    addFault({{"path", "/api/admin/clients"}, {"method", "GET"}, {"delay_ms", 1000}, {"times", 1}});
    auto reload = controller->loadWeekData();
    EXPECT_FALSE(controller->canWrite());
    tryEveryWrite(*controller);
    run(std::move(reload));
    EXPECT_TRUE(requests().isEmpty()) << lines(requests());
    EXPECT_EQ(refusals, QStringList(6, RoutePlanningController::busyMessage()));
    EXPECT_TRUE(controller->errorMessage().isEmpty());
    EXPECT_TRUE(controller->canWrite());
}

TEST_F(ControllerWrites, WritesAreRefusedWhileAnotherWriteRuns) {
    load(2026, 10);
    clearLog();
    addFault({{"path", "/api/admin/routes/rA10"}, {"method", "DELETE"}, {"delay_ms", 1000}, {"times", 1}});
    auto reset = controller->resetWeek();
    EXPECT_TRUE(controller->isWriting());
    EXPECT_TRUE(controller->isLoading());
    tryEveryWrite(*controller);
    run(std::move(reset));
    EXPECT_EQ(requests(), QStringList{"DELETE /routes/rA10"});
    EXPECT_EQ(refusals.size(), 6);
    EXPECT_FALSE(controller->isWriting());
    EXPECT_TRUE(controller->canWrite());
}

// The displayed week failed to load: the snapshot on screen is another week's, so nothing may
// be written through it.
TEST_F(ControllerWrites, WritesAreRefusedOnAnotherWeeksSnapshot) {
    load(2026, 10);
    addFault({{"path", "/api/admin/routes/by-week/2026/9"}, {"method", "GET"}, {"status", 500}, {"times", 1}});
    run(controller->previousWeek());
    ASSERT_EQ(controller->state()->week(), (IsoWeek{2026, 10}));
    clearLog();
    EXPECT_FALSE(controller->canWrite());
    tryEveryWrite(*controller);
    EXPECT_TRUE(requests().isEmpty()) << lines(requests());
    EXPECT_EQ(refusals, QStringList(6, RoutePlanningController::weekNotLoadedMessage()));
    EXPECT_EQ(serverRoutes(2026, 10).size(), 1);
}

} // namespace
