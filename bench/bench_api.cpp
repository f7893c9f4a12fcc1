// Round trips of list and batch operations through ApiService against the stand-in server
// (in-process, on free loopback ports): request, transfer, decoding and conversion to records.

#include "BenchMain.h"
#include "BenchStandIn.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <qcorotask.h>

using namespace tournel;

namespace {

void BM_BatchOfTenWeeks(benchmark::State& state) {
    bench::StandIn f("demo");
    for (auto _ : state) {
        auto batch = QCoro::waitFor(f.api->getDailySummaryBatch(2026, 30));
        benchmark::DoNotOptimize(batch);
    }
}
BENCHMARK(BM_BatchOfTenWeeks)->Unit(benchmark::kMillisecond);

void BM_ClientsAndMachinesAtScale(benchmark::State& state) {
    const auto f = bench::StandIn::atScale();
    for (auto _ : state) {
        auto clients = QCoro::waitFor(f->api->getClients());
        auto machines = QCoro::waitFor(f->api->getMachines());
        benchmark::DoNotOptimize(clients);
        benchmark::DoNotOptimize(machines);
    }
}
BENCHMARK(BM_ClientsAndMachinesAtScale)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
