// Every figure of the home dashboard from the four lists as the panel holds them after a load
// (5k or 20k clients, four machines each and their routes from the stand-in's scale seed, decoded by
// ApiService once): one pass over clients, one over machines, one over routes, plus the cards'
// sentences.

#include "BenchMain.h"
#include "BenchStandIn.h"
#include "HomeBadges.h"
#include "HomeFigures.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <qcorotask.h>

using namespace tournel;

namespace {

struct Lists {
    QList<Client> clients;
    QList<Machine> machines;
    QList<RouteModel> routes;
};

const Lists& scaleLists() {
    static const Lists lists = [] {
        const std::unique_ptr<bench::StandIn> standIn = bench::StandIn::atScale();
        Lists l;
        l.clients = QCoro::waitFor(standIn->api->getClients());
        l.machines = QCoro::waitFor(standIn->api->getMachines());
        l.routes = QCoro::waitFor(standIn->api->getRoutes());
        return l;
    }();
    return lists;
}

void BM_HomeFiguresAtScale(benchmark::State& state) {
    const Lists& l = scaleLists();
    for (auto _ : state) {
        const HomeFigures f = computeHomeFigures(l.clients, l.machines, l.routes, currentPlanningWeek());
        auto badges = HomeBadges::clientCard(f.clients) + HomeBadges::machineCard(f.machines) +
                      HomeBadges::routeCard(f.routes);
        benchmark::DoNotOptimize(badges);
    }
    state.counters["clients"] = double(l.clients.size());
    state.counters["machines"] = double(l.machines.size());
    state.counters["routes"] = double(l.routes.size());
}
BENCHMARK(BM_HomeFiguresAtScale)->Unit(benchmark::kMillisecond);

void BM_ClientPassAtScale(benchmark::State& state) {
    const Lists& l = scaleLists();
    for (auto _ : state)
        benchmark::DoNotOptimize(computeClientFigures(l.clients));
}
BENCHMARK(BM_ClientPassAtScale)->Unit(benchmark::kMillisecond);

void BM_MachinePassAtScale(benchmark::State& state) {
    const Lists& l = scaleLists();
    for (auto _ : state)
        benchmark::DoNotOptimize(computeMachineFigures(l.machines));
}
BENCHMARK(BM_MachinePassAtScale)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
