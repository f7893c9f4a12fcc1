// The stand-in's demo plan gives the planner something to try in every planning state: the
// current week half planned, the previous and older weeks read-only, and an operator whose van
// stock of the previous week is empty.

#include "DevServerFixture.h"
#include "RoutePlanningController.h"

using namespace tournel;
using namespace tournel::test;

namespace {

using DemoPlanning = DevServerTest;

TEST_F(DemoPlanning, CurrentPreviousAndPastWeeks) {
    RoutePlanningController c(api.get());
    run(c.loadWeekData());
    ASSERT_TRUE(c.hasState()) << c.errorMessage().toStdString();
    const PlanningState current = *c.state();
    EXPECT_EQ(current.week(), currentPlanningWeek());
    EXPECT_TRUE(current.hasExistingRoutes());
    EXPECT_FALSE(current.isPastWeek());
    EXPECT_LT(current.assignedOperatorsCount(), current.operatorCount());  // work left to plan

    run(c.previousWeek());
    const PlanningState previous = *c.state();
    EXPECT_TRUE(previous.isPastWeek());
    ASSERT_GE(previous.routes().size(), 2);
    EXPECT_TRUE(previous.routes()[1].vanStock.isEmpty());
    EXPECT_FALSE(previous.routes()[0].vanStock.isEmpty());

    for (int i = 0; i < 4; ++i)
        run(c.previousWeek());
    EXPECT_TRUE(c.state()->hasExistingRoutes());
    EXPECT_EQ(dashboardActions(c.state()->isPastWeek(), true),
              (QList<PlanningAction>{PlanningAction::viewAttribution, PlanningAction::viewVanStock,
                                     PlanningAction::dayPlans}));

    // Back on the current week, copying the empty van stock is refused.
    run(c.selectWeek(current.year(), current.weekNumber()));
    const QString operatorId = *previous.routes()[1].employeeId;
    ASSERT_TRUE(current.getRouteForOperator(operatorId));
    run(c.copyVanStockFromPreviousWeek(operatorId));
    EXPECT_EQ(c.errorMessage(), RoutePlanningController::noPreviousVanStockMessage());
}

TEST_F(DemoPlanning, ScaleSeedHasFiftyOperatorsWithRoutes) {
    startServer(testOptions("scale:200"));
    RoutePlanningController c(api.get());
    run(c.previousWeek());
    ASSERT_TRUE(c.hasState()) << c.errorMessage().toStdString();
    EXPECT_EQ(c.state()->operatorCount(), 50);
    EXPECT_EQ(c.state()->routeCount(), 50);
}

} // namespace
