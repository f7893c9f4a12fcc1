// The lists kept for reading offline, on a real SQLite file: storing the answers of 5k clients
// and 20k machines (the stand-in's scale:5000, about 5.4 MB of JSON, each row replacing the one
// kept before, as after every load), and reading them back into records when the server cannot
// be reached.

#include "BenchMain.h"
#include "BenchStandIn.h"
#include "model/Json.h"
#include "model/Records.h"
#include "storage/RefillsDatabase.h"
#include "storage/SnapshotStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <qcorotask.h>

using namespace tournel;

namespace {

struct Answers {
    QByteArray clients;
    QByteArray machines;
};

// The answers exactly as the stand-in sends them, kept by ApiService on a first load.
const Answers& scaleAnswers() {
    static const Answers answers = [] {
        QTemporaryDir dir;
        RefillsDatabase database(dir.filePath(QStringLiteral("first.db")));
        SnapshotStore store(database);
        const bench::StandIn standIn("scale:5000");
        standIn.api->setSnapshotStore(&store);
        QCoro::waitFor(standIn.api->getClients());
        QCoro::waitFor(standIn.api->getMachines());
        return Answers{store.get(standIn.api->snapshotKey(QStringLiteral("/admin/clients")))->json,
                       store.get(standIn.api->snapshotKey(QStringLiteral("/admin/machines")))->json};
    }();
    return answers;
}

void BM_KeepClientsAndMachinesAtScale(benchmark::State& state) {
    const Answers& a = scaleAnswers();
    QTemporaryDir dir;
    RefillsDatabase database(dir.filePath(QStringLiteral("tournel_refills.db")));
    SnapshotStore store(database);
    store.put(QStringLiteral("clients"), a.clients);  // the rows exist: each put replaces
    store.put(QStringLiteral("machines"), a.machines);
    for (auto _ : state) {
        store.put(QStringLiteral("clients"), a.clients);
        store.put(QStringLiteral("machines"), a.machines);
    }
    state.SetBytesProcessed(state.iterations() * (a.clients.size() + a.machines.size()));
    state.counters["MB"] = (a.clients.size() + a.machines.size()) / 1e6;
}
BENCHMARK(BM_KeepClientsAndMachinesAtScale)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ReadKeptClientsAndMachinesAtScale(benchmark::State& state) {
    const Answers& a = scaleAnswers();
    QTemporaryDir dir;
    RefillsDatabase database(dir.filePath(QStringLiteral("tournel_refills.db")));
    SnapshotStore store(database);
    store.put(QStringLiteral("clients"), a.clients);
    store.put(QStringLiteral("machines"), a.machines);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        const QByteArray clients = store.get(QStringLiteral("clients"))->json;
        auto c = json::readList<Client>(json::parse(parser, clients), json::Path{});
        const QByteArray machines = store.get(QStringLiteral("machines"))->json;
        auto m = json::readList<Machine>(json::parse(parser, machines), json::Path{});
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_ReadKeptClientsAndMachinesAtScale)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return tournel::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
