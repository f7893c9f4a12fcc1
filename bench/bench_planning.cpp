// The planning snapshot at the benchmarks' scale (5000 or 20000 clients, four machines each, 50
// or 200 operators with one route each holding every machine of their clients): building it with its indexes, the dashboard
// figures, and the effective operator of every machine with 500 pending changes, as the map and
// the table read them on every redraw.

#include "BenchWeek.h"
#include "PendingChanges.h"
#include "PlanningDashboard.h"
#include "PlanningState.h"

#include <benchmark/benchmark.h>

using namespace tournel;
using namespace tournel::bench;

namespace {

struct Lists {
    QList<Operator> operators;
    QList<Client> clients;
    QList<Machine> machines;
    QList<RouteModel> routes;
};

const Lists& lists() {
    static const Lists data = [] {
        Lists l;
        for (int o = 0; o < kOperators; ++o)
            l.operators.append(weekOperator(o));
        for (int o = 0; o < kOperators; ++o) {
            RouteModel r;
            r.companyId = QStringLiteral("lagon-distribution");
            r.routeId = QStringLiteral("route-emp-operator%1-2026-w51").arg(o);
            r.employeeId = l.operators[o].employeeId;
            r.year = 2026;
            r.weekNumber = 51;
            l.routes.append(r);
        }
        for (int c = 0; c < kClients; ++c) {
            Client client = weekClient(c);
            client.address = QStringLiteral("%1 rue de Paris, 97400 Saint-Denis").arg(c % 180 + 1);
            client.latitude = -20.88 + (c % 100) / 1000.0;
            client.longitude = 55.45 + (c % 97) / 1000.0;
            l.clients.append(client);
            RouteModel& route = l.routes[c % kOperators];
            route.clientIds.append(client.clientId);
            for (int m = 0; m < kMachinesPerClient; ++m) {
                const Machine machine = weekMachine(client, c, m);
                l.machines.append(machine);
                route.machineIds.append(machine.serialNumber);
            }
        }
        return l;
    }();
    return data;
}

PlanningState build() {
    const Lists& l = lists();
    return PlanningState(2026, 51, l.operators, l.clients, l.machines, l.routes);
}

PendingChanges pending500() {
    PendingChanges p;
    const Lists& l = lists();
    for (int i = 0; i < 500; ++i) {
        const QString& serial = l.machines[(i * 37) % l.machines.size()].serialNumber;
        p.set(serial, i % 10 == 0 ? QString() : l.operators[i % kOperators].employeeId);
    }
    return p;
}

void BM_BuildPlanningState(benchmark::State& state) {
    lists();
    for (auto _ : state) {
        PlanningState s = build();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_BuildPlanningState)->Unit(benchmark::kMillisecond);

void BM_DashboardFigures(benchmark::State& state) {
    const PlanningState s = build();
    for (auto _ : state) {
        PlanningFigures f = planningFigures(s);
        auto actions = dashboardActions(s.isPastWeek(), s.hasExistingRoutes());
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(actions);
    }
}
BENCHMARK(BM_DashboardFigures)->Unit(benchmark::kMicrosecond);

void BM_EffectiveOperatorOfAllMachines(benchmark::State& state) {
    const PlanningState s = build().withPendingChanges(pending500());
    for (auto _ : state) {
        int assigned = 0;
        for (const Machine& m : s.machines())
            assigned += s.effectiveOperatorOf(m.serialNumber).has_value();
        benchmark::DoNotOptimize(assigned);
    }
    state.SetItemsProcessed(state.iterations() * s.machines().size());
}
BENCHMARK(BM_EffectiveOperatorOfAllMachines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
