// Round trips of list and batch operations through ApiService against the stand-in server
// (in-process, on free loopback ports): request, transfer, decoding and conversion to records.

#include "DevServer.h"
#include "api/ApiService.h"
#include "storage/SecretStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <qcorotask.h>

using namespace tournel;

namespace {

struct Fixture {
    QTemporaryDir dir;
    FileSecretStore secrets{dir.filePath("secrets.ini")};
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<ApiService> api;

    explicit Fixture(const std::string& seed) {
        devserver::DevServerOptions options;
        options.apiPort = 0;
        options.pairingPort = 0;
        options.seed = seed;
        options.apiKeys = {"bench-key"};
        server = std::make_unique<devserver::DevServer>(options);
        server->start();
        api = std::make_unique<ApiService>(secrets);
        QCoro::waitFor(api->init(QString::fromStdString(server->apiBaseUrl())));
        QCoro::waitFor(api->setApiKey("bench-key"));
    }
};

void BM_BatchOfTenWeeks(benchmark::State& state) {
    Fixture f("demo");
    for (auto _ : state) {
        auto batch = QCoro::waitFor(f.api->getDailySummaryBatch(2026, 30));
        benchmark::DoNotOptimize(batch);
    }
}
BENCHMARK(BM_BatchOfTenWeeks)->Unit(benchmark::kMillisecond);

void BM_ClientsAndMachinesAtScale(benchmark::State& state) {
    Fixture f("scale:5000");
    for (auto _ : state) {
        auto clients = QCoro::waitFor(f.api->getClients());
        auto machines = QCoro::waitFor(f.api->getMachines());
        benchmark::DoNotOptimize(clients);
        benchmark::DoNotOptimize(machines);
    }
}
BENCHMARK(BM_ClientsAndMachinesAtScale)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
