// Loading a planning week through the controller against the in-process stand-in at the
// benchmarks' scale (5000 or 20000 clients, four machines each, with routes): the four requests,
// their decoding and the snapshot with its indexes, as the dashboard does on each week change.
// With TOURNEL_BENCH_API_URL and TOURNEL_BENCH_API_KEY it loads from that stand-in instead
// (scripts/bench: the same server the Node anchor fetches from).

#include "BenchMain.h"
#include "BenchStandIn.h"
#include "RoutePlanningController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <qcorotask.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace tournel;

namespace {

void BM_LoadWeekAtScale(benchmark::State& state) {
    QTemporaryDir dir;
    FileSecretStore secrets(dir.filePath("secrets.ini"));
    QString url = qEnvironmentVariable("TOURNEL_BENCH_API_URL");
    QString key = qEnvironmentVariable("TOURNEL_BENCH_API_KEY");
    std::unique_ptr<devserver::DevServer> server;
    if (url.isEmpty()) {
        server = bench::startStandIn(bench::scaleSeed());
        url = QString::fromStdString(server->apiBaseUrl());
        key = QString::fromLatin1(bench::kStandInApiKey);
    }
    ApiService api(secrets);
    bench::connectApi(api, url, key);

    RoutePlanningController controller(&api);
    // Two loads before timing, as the Node anchor does: the connections are open and the
    // stand-in has answered, so both figures time the same steady state.
    for (int i = 0; i < 2; ++i) {
        auto warmUp = controller.loadWeekData();
        QCoro::waitFor(warmUp);
    }
    // The stand-in's own time varies from load to load far more than ours: the median, as the
    // anchor gives, compares the two where a mean would follow a single slow answer.
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto load = controller.loadWeekData();
        QCoro::waitFor(load);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!controller.hasState())
            state.SkipWithError("the week did not load");
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
    state.counters["machines"] = controller.hasState() ? double(controller.state()->machines().size()) : 0.0;
}
BENCHMARK(BM_LoadWeekAtScale)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
