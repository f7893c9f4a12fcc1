// Loading a planning week through the controller against the in-process stand-in at
// scale:5000 (5000 clients, ~20000 machines, 50 operators with routes): the four requests,
// their decoding and the snapshot with its indexes, as the dashboard does on each week change.

#include "DevServer.h"
#include "RoutePlanningController.h"
#include "api/ApiService.h"
#include "storage/SecretStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <qcorotask.h>

using namespace tournel;

namespace {

void BM_LoadWeekAtScale(benchmark::State& state) {
    QTemporaryDir dir;
    FileSecretStore secrets(dir.filePath("secrets.ini"));
    devserver::DevServerOptions options;
    options.apiPort = 0;
    options.pairingPort = 0;
    options.seed = "scale:5000";
    options.apiKeys = {"bench-key"};
    devserver::DevServer server(options);
    server.start();
    ApiService api(secrets);
    QCoro::waitFor(api.init(QString::fromStdString(server.apiBaseUrl())));
    QCoro::waitFor(api.setApiKey("bench-key"));

    RoutePlanningController controller(&api);
    for (auto _ : state) {
        auto load = controller.loadWeekData();
        QCoro::waitFor(load);
        if (!controller.hasState())
            state.SkipWithError("the week did not load");
    }
    state.counters["machines"] = controller.hasState() ? double(controller.state()->machines().size()) : 0.0;
}
BENCHMARK(BM_LoadWeekAtScale)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
