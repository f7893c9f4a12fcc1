// The refills history panel opening a week that is in the cache: from the click on the week
// selector (goToWeek) to the operators pane's model ready, with the rows a window shows read
// through the model's roles; then a click on a client to its machine visits grouped by category.
// The weeks are those of bench_refills: eight operators, six days, four clients with two visits.

#include "BenchMain.h"
#include "BenchRefillWeek.h"
#include "RefillsHistoryContentState.h"
#include "api/ApiService.h"
#include "storage/RefillsDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace tournel;

struct Fixture {
    QTemporaryDir dir;
    RefillsDatabase db{dir.filePath("tournel_refills.db")};
    ApiService api;  // never reached: every week asked for is a cached past week
    RefillsHistoryContentState state;

    Fixture() {
        QList<DailySummaryResponse> weeks;
        for (int w = 1; w <= 52; ++w)
            weeks.append(bench::makeRefillWeek(2025, w));
        db.upsertWeeklySummaries(weeks);
        state.useServices(&api, &db, [] { return QDate(2026, 3, 11); });
    }
};

/// What a window of the operators pane reads: the roles of its first rows.
void readShownRows(QAbstractItemModel* model, int rows) {
    const auto roles = model->roleNames().keys();
    for (int r = 0; r < std::min(rows, model->rowCount()); ++r)
        for (int role : roles)
            benchmark::DoNotOptimize(model->data(model->index(r, 0), role));
}

void BM_OpenCachedWeek(benchmark::State& bm) {
    Fixture f;
    int week = 1;
    for (auto _ : bm) {
        f.state.goToWeek(2025, week);
        QCoreApplication::processEvents();
        if (f.state.mainArea() != RefillsHistoryContentState::MainArea::content) {
            bm.SkipWithError("the cached week was not shown");
            break;
        }
        readShownRows(f.state.overview(), 40);
        week = week % 52 + 1;
    }
    bm.counters["rows"] = double(f.state.overview()->rowCount());
}
BENCHMARK(BM_OpenCachedWeek)->Unit(benchmark::kMillisecond);

void BM_SelectClient(benchmark::State& bm) {
    Fixture f;
    f.state.goToWeek(2025, 10);
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : bm) {
        const QString client = QStringLiteral("client-boulangeriehoarau%1").arg(10 + i % 4);
        f.state.selectClient(QStringLiteral("emp-operateur1"), QStringLiteral("2025-01-07"), client);
        readShownRows(f.state.visits(), 10);
        ++i;
    }
}
BENCHMARK(BM_SelectClient)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
