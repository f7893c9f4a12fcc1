// The client map at the benchmarks' scale (5000 or 20000 clients with 4 machines each, 50 or
// 200 operators, many clients
// sharing a building): grouping and marker layout, the whole marker model built from a new
// snapshot, and the update after one pending change, which must touch only its client; the
// clusters of a zoomed-out map, made once per snapshot, and the ones a view asks for.

#include "BenchMain.h"
#include "BenchWeek.h"
#include "ClientClusters.h"
#include "ClientGrouping.h"
#include "ClientMapModel.h"
#include "PendingChanges.h"
#include "PlanningState.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace tournel;
using namespace tournel::attribution;
using namespace tournel::bench;

namespace {

PlanningState scaleState() {
    QList<Operator> operators;
    QList<RouteModel> routes;
    QList<Client> clients;
    QList<Machine> machines;
    for (int o = 0; o < kOperators; ++o) {
        operators.append(weekOperator(o));
        RouteModel r;
        r.routeId = QStringLiteral("route-%1").arg(o);
        r.employeeId = operators.last().employeeId;
        r.year = 2026;
        r.weekNumber = 51;
        routes.append(r);
    }
    for (int c = 0; c < kClients; ++c) {
        Client client = weekClient(c);
        // One client in five shares a building with the previous one.
        const int place = c - c / 5;
        client.latitude = -20.95 + (place % 97) * 0.0013 + (c % 5 == 4 ? 0.0002 : 0);
        client.longitude = 55.40 + (place / 97) * 0.0017;
        client.machineCount = kMachinesPerClient;
        clients.append(client);
        for (int m = 0; m < kMachinesPerClient; ++m) {
            const Machine machine = weekMachine(client, c, m);
            machines.append(machine);
            if (c % 9)
                routes[(c + m / 3) % kOperators].machineIds.append(machine.serialNumber);
        }
    }
    return PlanningState(2026, 51, operators, clients, machines, routes);
}

const PlanningState& scale() {
    static const PlanningState s = scaleState();
    return s;
}

QList<GeoPoint> positions() {
    QList<GeoPoint> out;
    for (const Client& c : scale().clients())
        out.append({*c.latitude, *c.longitude});
    return out;
}

void BM_GroupAndLayout(benchmark::State& state) {
    const QList<GeoPoint> p = positions();
    for (auto _ : state) {
        const LocationGroups groups = groupByLocation(p);
        const QList<GeoPoint> at = markerPositions(p, groups);
        QList<QPointF> mercator;
        mercator.reserve(at.size());
        for (const GeoPoint& g : at)
            mercator.append(map::project(g));
        benchmark::DoNotOptimize(groupCircles(p, groups));
        benchmark::DoNotOptimize(mercator);
    }
}
BENCHMARK(BM_GroupAndLayout)->Unit(benchmark::kMillisecond);

void BM_GroupDirect(benchmark::State& state) {
    const QList<GeoPoint> p = positions();
    for (auto _ : state)
        benchmark::DoNotOptimize(groupByLocationDirect(p));
}
BENCHMARK(BM_GroupDirect)->Unit(benchmark::kMillisecond);

// A new snapshot (a reload): every colour, the groups, the rows compared with the shown ones.
void BM_ModelNewSnapshot(benchmark::State& state) {
    ClientMapModel model;
    const PlanningState a = scaleState();
    const PlanningState b = scaleState();
    bool flip = false;
    for (auto _ : state) {
        model.setState(flip ? a : b);
        flip = !flip;
    }
    state.counters["rows"] = model.count();
}
BENCHMARK(BM_ModelNewSnapshot)->Unit(benchmark::kMillisecond);

// The planner changes one machine: the model recolours that client's row only.
void BM_ModelOnePendingChange(benchmark::State& state) {
    ClientMapModel model;
    const PlanningState& s = scale();
    PendingChanges base;
    for (int i = 0; i < 200; ++i)
        base.set(s.machines()[i * 97].serialNumber, s.operators()[i % kOperators].employeeId);
    PendingChanges more = base;
    more.set(s.machines()[12345].serialNumber, s.operators()[7].employeeId);
    const PlanningState before = s.withPendingChanges(base);
    const PlanningState after = s.withPendingChanges(more);
    model.setState(before);
    bool flip = false;
    for (auto _ : state) {
        model.setState(flip ? before : after);
        flip = !flip;
    }
}
BENCHMARK(BM_ModelOnePendingChange)->Unit(benchmark::kMicrosecond);

// The same with the filter on: a change that takes a client off the filtered operator regroups.
void BM_ModelOnePendingChangeFiltered(benchmark::State& state) {
    ClientMapModel model;
    const PlanningState& s = scale();
    model.setSelectedOperatorId(s.operators()[7].employeeId);
    const PlanningState before = s.withPendingChanges({});
    PendingChanges more;
    more.set(s.machines()[12345].serialNumber, s.operators()[7].employeeId);
    const PlanningState after = s.withPendingChanges(more);
    model.setState(before);
    bool flip = false;
    for (auto _ : state) {
        model.setState(flip ? before : after);
        flip = !flip;
    }
    state.counters["rows"] = model.count();
}
BENCHMARK(BM_ModelOnePendingChangeFiltered)->Unit(benchmark::kMicrosecond);

// Colours of every client for other views, after one change.
void BM_MarkerColorsAll(benchmark::State& state) {
    const PlanningState s = scale().withPendingChanges({{scale().machines()[12345].serialNumber, QString()}});
    for (auto _ : state)
        benchmark::DoNotOptimize(ClientMapModel::markerColors(s, QString()));
}
BENCHMARK(BM_MarkerColorsAll)->Unit(benchmark::kMillisecond);

// Every level of the clusters from the shown markers: what a new snapshot costs a zoomed-out map.
void BM_ClustersOfEveryLevel(benchmark::State& state) {
    ClientMapModel model;
    model.setState(scale());
    for (auto _ : state) {
        QList<ClusterPoint> points;
        points.reserve(model.rows().size());
        for (int row = 0; row < model.rows().size(); ++row)
            points.append(ClusterPoint{model.rows()[row].x, model.rows()[row].y, model.rows()[row].kind, row});
        const ClientClusters clusters(points);
        benchmark::DoNotOptimize(clusters.level(0).size());
    }
    state.counters["clients"] = model.count();
}
BENCHMARK(BM_ClustersOfEveryLevel)->Unit(benchmark::kMillisecond);

// The clusters a view asks for after a zoom-level change or a pan: the viewport grown by one
// viewport on each side (3300 × 2280 pixels) around the clients, at every clustered level.
void BM_ClustersOfAView(benchmark::State& state) {
    ClientMapModel model;
    model.setState(scale());
    const ClientClusters& clusters = model.clusters();
    const Cluster& centre = clusters.level(0).first();
    qsizetype found = 0;
    for (auto _ : state) {
        for (int level = 0; level < ClientClusters::clusterZoom; ++level) {
            const double world = 256.0 * (1 << level);
            const QRectF area(centre.x - 1650 / world, centre.y - 1140 / world, 3300 / world, 2280 / world);
            found += clusters.inArea(level, area).size();
        }
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_ClustersOfAView)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
