// The refills history panel's state against the in-process stand-in on a fixed date
// (Wednesday of 2026-W11): opening, a failed synchronisation, offline browsing of cached weeks,
// overlapping week loads, filters, the details pane and a panel closed mid-request.

#include "RefillsHistoryContentState.h"
#include "RefillsTestServer.h"
#include "feedback/OfflineService.h"
#include "feedback/PanelOffline.h"

#include <QTemporaryDir>

using namespace tournel;
using namespace tournel::test;
using MainArea = RefillsHistoryContentState::MainArea;
using Kind = RefillsOverviewModel::Kind;

namespace {

class RefillsHistoryTest : public RefillsServerTest {
protected:
    std::unique_ptr<RefillsHistoryContentState> state;

    void SetUp() override {
        RefillsServerTest::SetUp();
        state = makeState(proxied.get());
    }
    std::unique_ptr<RefillsHistoryContentState> makeState(ApiService* through) {
        auto s = std::make_unique<RefillsHistoryContentState>();
        s->useServices(through, db.get(), [d = today] { return d; });
        return s;
    }
    void waitIdle() { ASSERT_TRUE(spinUntil([&] { return !state->loading(); })); }
    RefillWeek shownWeek() const { return {state->summary()->year, state->summary()->weekNumber}; }
    QStringList rowsOf(Kind kind) const {
        QStringList out;
        for (const auto& r : state->overview()->rows())
            if (r.kind == kind)
                out << r.title;
        return out;
    }
    /// The first client row with visits.
    RefillsOverviewModel::Row firstVisitedClient() const {
        for (const auto& r : state->overview()->rows())
            if (r.kind == Kind::client && !r.greyed)
                return r;
        return {};
    }
};

TEST_F(RefillsHistoryTest, OpeningSyncsThenShowsTheCurrentWeekFromTheServer) {
    EXPECT_TRUE(state->loading());
    EXPECT_EQ(state->mainArea(), MainArea::loading);
    run(state->loadInitial());

    EXPECT_EQ(sent().first(), "/api/admin/refills/daily-summary/batch");
    EXPECT_EQ(db->getLatestStoredWeek(), (RefillWeek{2026, 10}));
    EXPECT_EQ(state->selectedYear(), 2026);
    EXPECT_EQ(state->selectedWeek(), 11);
    EXPECT_EQ(*state->summary(), serverWeek(2026, 11));
    EXPECT_EQ(db->getWeeklySummary(2026, 11), std::nullopt);  // live, not stored
    EXPECT_FALSE(state->syncing());
    EXPECT_FALSE(state->syncFailed());
    EXPECT_EQ(state->mainArea(), MainArea::content);
    EXPECT_EQ(rowsOf(Kind::operatorHeader).size(), state->operatorOptions().size());
    EXPECT_TRUE(rowsOf(Kind::day).first().startsWith("Monday 09/03"));
}

TEST_F(RefillsHistoryTest, FailedSyncIsShownButTheWeekStillLoads) {
    addFault({{"path", "/api/admin/refills/daily-summary/batch"}, {"status", 500},
              {"body", R"({"error": "Batch unavailable"})"}});
    run(state->loadInitial());
    EXPECT_TRUE(state->syncFailed());
    EXPECT_EQ(state->syncMessage(), "ApiException: 500 - Batch unavailable");
    EXPECT_EQ(state->mainArea(), MainArea::content);
    EXPECT_EQ(*state->summary(), serverWeek(2026, 11));
}

TEST_F(RefillsHistoryTest, CachedWeeksStayBrowsableWithoutAServer) {
    run(state->loadInitial());  // fills the cache
    auto offline = std::make_unique<ApiService>(secrets);
    run(offline->init(QStringLiteral("http://127.0.0.1:1/api")));
    state = makeState(offline.get());

    run(state->loadInitial());
    EXPECT_TRUE(state->syncFailed());
    EXPECT_EQ(state->mainArea(), MainArea::connectionError);  // the current week needs the server
    EXPECT_EQ(state->selectedWeek(), 11);

    EXPECT_FALSE(state->offline()->showingSnapshot());  // the error view, no banner

    state->goToPreviousWeek();
    waitIdle();
    EXPECT_EQ(state->mainArea(), MainArea::content);
    EXPECT_EQ(shownWeek(), (RefillWeek{2026, 10}));
    EXPECT_EQ(*state->summary(), serverWeek(2026, 10));
    // Shown as what was last known: the banner with the time the week was stored.
    EXPECT_TRUE(state->offline()->showingSnapshot());
    EXPECT_EQ(state->offline()->dataTime(), db->getStoredAt(RefillWeek{2026, 10})->toUTC());
    EXPECT_TRUE(spinUntil([] { return OfflineService::instance().offline(); }));
}

TEST_F(RefillsHistoryTest, LastSelectedWeekWinsOverASlowerEarlierOne) {
    run(state->loadInitial());
    addFault({{"path", "/api/admin/refills/daily-summary"}, {"delay_ms", 600}, {"times", 1}});
    state->goToWeek(2025, 30);  // slow
    state->goToWeek(2025, 31);  // fast, asked last
    waitIdle();
    EXPECT_EQ(shownWeek(), (RefillWeek{2025, 31}));
    ASSERT_TRUE(spinUntil([&] { return db->getWeeklySummary(2025, 30).has_value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWeek(), (RefillWeek{2025, 31}));  // the late answer is not shown
    EXPECT_EQ(state->selectedWeek(), 31);
    EXPECT_FALSE(state->loading());
}

TEST_F(RefillsHistoryTest, NavigationStepsOverTheRealWeeksAndResetsTheFilter) {
    run(state->loadInitial());
    const QString someone = state->operatorOptions().value(0).toMap().value("value").toString();
    state->setOperatorFilter(someone);
    EXPECT_EQ(rowsOf(Kind::operatorHeader).size(), 1);

    state->goToWeek(2026, 1);
    EXPECT_TRUE(state->operatorFilter().isEmpty());
    waitIdle();
    state->goToPreviousWeek();
    EXPECT_EQ(state->selectedYear(), 2025);
    EXPECT_EQ(state->selectedWeek(), 52);
    waitIdle();
    state->goToWeek(2026, 52);
    state->goToNextWeek();
    EXPECT_EQ(state->selectedWeek(), 53);
    state->goToNextWeek();
    EXPECT_EQ(state->selectedYear(), 2027);
    EXPECT_EQ(state->selectedWeek(), 1);
    waitIdle();
    state->goToWeek(2025, 53);  // 2025 has no week 53: ignored
    EXPECT_EQ(state->selectedYear(), 2027);
}

TEST_F(RefillsHistoryTest, FiltersRefreshAndEmptyState) {
    run(state->loadInitial());
    const auto first = firstVisitedClient();
    state->setOperatorFilter(first.operatorId);
    state->selectClient(first.operatorId, first.date, first.clientId);
    ASSERT_TRUE(state->hasClientSelection());

    run(state->loadInitial());  // refresh: same week, same filter, no client selection
    EXPECT_EQ(state->selectedWeek(), 11);
    EXPECT_EQ(state->operatorFilter(), first.operatorId);
    EXPECT_FALSE(state->hasClientSelection());

    state->setOperatorFilter("emp-nobody");
    EXPECT_EQ(state->mainArea(), MainArea::empty);
    state->resetFilters();
    EXPECT_TRUE(state->operatorFilter().isEmpty());
    EXPECT_EQ(state->mainArea(), MainArea::content);
    EXPECT_EQ(state->selectedWeek(), 11);
}

TEST_F(RefillsHistoryTest, SelectedClientShowsItsVisitsWithItemsByCategory) {
    run(state->loadInitial());
    const auto row = firstVisitedClient();
    ASSERT_FALSE(row.clientId.isEmpty());
    state->selectClient(row.operatorId, row.date, row.clientId);

    EXPECT_EQ(state->detailOperatorName(), row.operatorName);
    EXPECT_EQ(state->detailClientName(), row.title);
    EXPECT_EQ(state->detailDate().size(), 10);
    int selected = 0;
    for (const auto& r : state->overview()->rows())
        selected += r.selected ? 1 : 0;
    EXPECT_EQ(selected, 1);

    const auto& visits = state->visits()->rows();
    ASSERT_FALSE(visits.isEmpty());
    EXPECT_TRUE(visits[0].title.contains(" — "));
    EXPECT_EQ(visits[0].time.size(), 5);
    bool withEmoji = false;
    for (const auto& v : visits)
        for (const auto& g : v.groups)
            withEmoji = withEmoji || !g.icon.isEmpty();
    EXPECT_TRUE(withEmoji);  // the demo's items all have a category with an emoji
}

TEST_F(RefillsHistoryTest, ExportWritesTheShownOperatorsPart) {
    run(state->loadInitial());
    const auto row = firstVisitedClient();
    state->setOperatorFilter(row.operatorId);
    QTemporaryDir out;
    EXPECT_EQ(state->exportCsv(out.filePath("week.csv")), "");
    QFile f(out.filePath("week.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GT(lines.size(), 2);
    for (qsizetype i = 1; i < lines.size() - 1; ++i)
        EXPECT_TRUE(lines[i].contains(row.operatorName.toUtf8())) << lines[i].toStdString();
}

TEST_F(RefillsHistoryTest, ClosedPanelIgnoresLateAnswers) {
    addFault({{"path", "/api/admin/refills/daily-summary/batch"}, {"delay_ms", 300}, {"times", 1}});
    state->refresh();
    state.reset();
    ASSERT_TRUE(spinUntil([&] { return db->getLatestStoredWeek().has_value(); }));

    state = makeState(proxied.get());
    run(state->loadInitial());
    addFault({{"path", "/api/admin/refills/daily-summary"}, {"delay_ms", 300}, {"times", 1}});
    state->goToWeek(2025, 20);
    state.reset();
    EXPECT_TRUE(spinUntil([&] { return db->getWeeklySummary(2025, 20).has_value(); }));
}

} // namespace
