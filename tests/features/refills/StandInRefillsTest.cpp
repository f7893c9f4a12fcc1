// The stand-in's refill data: the demo has refills for the current week and more than a dozen
// past weeks; scale:N holds ten years of weeks.

#include "RefillsTestServer.h"
#include "SeedRefills.h"

#include <QSet>

#include <algorithm>

using namespace tournel;
using namespace tournel::test;

namespace {

using StandInRefillsTest = RefillsServerTest;

TEST_F(StandInRefillsTest, DemoHasTheCurrentWeekAndMoreThanADozenPastWeeks) {
    const auto batch = run(api->getDailySummaryBatch(0, 0));
    ASSERT_GE(batch.weeks.size(), 12);
    QSet<QString> operators, clients, days;
    int visits = 0, items = 0;
    for (const auto& w : batch.weeks) {
        EXPECT_LT(RefillWeek(w.year, w.weekNumber), RefillWeek(2026, 11));
        int weekVisits = 0;
        for (const auto& op : w.operators) {
            operators << op.operatorId;
            for (const auto& d : op.days)
                for (const auto& c : d.clients.value_or(QList<ClientVisits>{})) {
                    clients << c.clientId;
                    days << d.date;
                    weekVisits += int(c.visits.size());
                    for (const auto& v : c.visits)
                        items += int(v.items.size());
                }
        }
        EXPECT_GT(weekVisits, 0) << RefillWeek(w.year, w.weekNumber).toString().toStdString();
        visits += weekVisits;
    }
    EXPECT_GE(operators.size(), 4);
    EXPECT_GE(clients.size(), 20);
    EXPECT_GE(days.size(), 12 * 5);
    EXPECT_GT(items, visits);

    // The current week has visits up to today and none after.
    const auto current = serverWeek(2026, 11);
    int done = 0, ahead = 0;
    for (const auto& op : current.operators)
        for (const auto& d : op.days)
            for (const auto& c : d.clients.value_or(QList<ClientVisits>{}))
                (d.date <= "2026-03-11" ? done : ahead) += int(c.visits.size());
    EXPECT_GT(done, 0);
    EXPECT_EQ(ahead, 0);
}

TEST_F(StandInRefillsTest, ScaleSeedHoldsTenYearsOfWeeks) {
    start("scale:40");
    std::vector<std::pair<int, int>> weeks;
    server->withStore([&](devserver::Store& store) {
        weeks = store.routeWeeks();
        for (const auto& w : devserver::archivedRefillWeeks(store.db()))
            weeks.push_back(w);
    });
    std::sort(weeks.begin(), weeks.end());
    ASSERT_EQ(std::unique(weeks.begin(), weeks.end()), weeks.end());
    // Routes planned ahead (next week's) are not history.
    std::erase_if(weeks, [](const auto& w) { return w > std::make_pair(2026, 11); });
    ASSERT_EQ(weeks.size(), 521u);  // 520 past weeks and the current one
    EXPECT_EQ(weeks.front(), std::make_pair(2016, 12));
    EXPECT_EQ(weeks[519], std::make_pair(2026, 10));

    // The oldest archived week has refills like any other.
    const auto oldest = serverWeek(2016, 12);
    ASSERT_FALSE(oldest.operators.isEmpty());
    int visits = 0;
    for (const auto& op : oldest.operators)
        for (const auto& d : op.days)
            for (const auto& c : d.clients.value_or(QList<ClientVisits>{}))
                visits += int(c.visits.size());
    EXPECT_GT(visits, 0);
}

} // namespace
