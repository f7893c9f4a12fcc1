// The attribution table and summary bar at the benchmarks' scale (5000 or 20000 clients, four
// machines each, 50 or 200 operators with one route each holding every machine of their clients): one more pending change handed
// to both models, as the screen does after every assignment, and for reference the full build
// of both models from a freshly loaded week.

#include "AttributionTableModel.h"
#include "BenchWeek.h"
#include "OperatorSummaryModel.h"
#include "PendingChanges.h"
#include "PlanningState.h"

#include <benchmark/benchmark.h>

using namespace tournel;
using namespace tournel::bench;

namespace {

PlanningState build() {
    QList<Operator> operators;
    QList<Client> clients;
    QList<Machine> machines;
    QList<RouteModel> routes;
    for (int o = 0; o < kOperators; ++o) {
        operators.append(weekOperator(o));
        RouteModel r;
        r.routeId = QStringLiteral("route-emp-operator%1-2026-w51").arg(o);
        r.employeeId = operators[o].employeeId;
        r.year = 2026;
        r.weekNumber = 51;
        routes.append(r);
    }
    for (int c = 0; c < kClients; ++c) {
        Client client = weekClient(c);
        client.machineCount = kMachinesPerClient;
        if (c % 50 != 0) {
            client.latitude = -20.88 + (c % 100) / 1000.0;
            client.longitude = 55.45 + (c % 97) / 1000.0;
        }
        clients.append(client);
        RouteModel& route = routes[c % kOperators];
        route.clientIds.append(client.clientId);
        for (int m = 0; m < kMachinesPerClient; ++m) {
            const Machine machine = weekMachine(client, c, m);
            machines.append(machine);
            // One machine in ten of the client goes to the next operator.
            routes[(c + (m == 3 ? 1 : 0)) % kOperators].machineIds.append(machine.serialNumber);
        }
    }
    return PlanningState(2026, 51, operators, clients, machines, routes);
}

/// 50 changes already pending, as after a few assignments.
PendingChanges pending50(const PlanningState& week) {
    PendingChanges p;
    for (int i = 0; i < 50; ++i)
        p.set(week.machines()[(i * 397) % week.machineCount()].serialNumber,
              i % 10 == 0 ? QString() : week.operators()[(i * 7) % kOperators].employeeId);
    return p;
}

void BM_OnePendingChange(benchmark::State& state) {
    const PlanningState week = build();
    const PendingChanges base = pending50(week);
    AttributionTableModel table;
    OperatorSummaryModel summary;
    table.setState(week.withPendingChanges(base));
    summary.setState(week.withPendingChanges(base));
    int i = 0;
    for (auto _ : state) {
        // Alternately one change more and back, so every round moves one machine.
        PendingChanges pending = base;
        if (++i % 2)
            pending.set(week.machines()[(i * 131) % week.machineCount()].serialNumber,
                        week.operators()[i % kOperators].employeeId);
        const PlanningState next = week.withPendingChanges(std::move(pending));
        table.setState(next);
        summary.setState(next);
        benchmark::DoNotOptimize(table.rowCount());
    }
}
BENCHMARK(BM_OnePendingChange)->Unit(benchmark::kMillisecond);

void BM_OnePendingChangeTableOnly(benchmark::State& state) {
    const PlanningState week = build();
    const PendingChanges base = pending50(week);
    AttributionTableModel table;
    table.setState(week.withPendingChanges(base));
    int i = 0;
    for (auto _ : state) {
        PendingChanges pending = base;
        if (++i % 2)
            pending.set(week.machines()[(i * 131) % week.machineCount()].serialNumber,
                        week.operators()[i % kOperators].employeeId);
        table.setState(week.withPendingChanges(std::move(pending)));
    }
}
BENCHMARK(BM_OnePendingChangeTableOnly)->Unit(benchmark::kMillisecond);

void BM_LoadedWeek(benchmark::State& state) {
    // Two loads of the same week: different lists each round, so both models are built from
    // scratch (the snapshot's own indexing is not counted here).
    const PlanningState first = build();
    const PendingChanges base = pending50(first);
    const PlanningState loads[2] = {first.withPendingChanges(base),
                                    PlanningState(first.year(), first.weekNumber(), first.operators(),
                                                  first.clients(), first.machines(), first.routes())
                                        .withPendingChanges(base)};
    AttributionTableModel table;
    OperatorSummaryModel summary;
    const bool withSummary = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        const PlanningState& next = loads[++i % 2];
        table.setState(next);
        if (withSummary)
            summary.setState(next);
    }
}
BENCHMARK(BM_LoadedWeek)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);  // table only / both

} // namespace

BENCHMARK_MAIN();
