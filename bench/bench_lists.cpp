// Searching the clients list (5k or 20k clients, name order) and the machines list (20k or 80k
// machines, loaded order; `benchScale()`) per keystroke, for a one-letter and a three-letter search. The search keys
// are made once per load (`*SearchIndex`); the "naive" runs lower-case and sort on every
// keystroke instead, for comparison.

#include "BenchMain.h"
#include "BenchScale.h"
#include "lists/ClientsList.h"
#include "lists/MachinesList.h"
#include "quality/ClientCompletion.h"
#include "quality/MachineCompletion.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>

using namespace tournel;

namespace {

const char* kTrades[] = {"Boulangerie", "Garage", "Pharmacie", "Clinique", "Hôtel", "Lycée",
                         "Supermarché", "Cabinet médical", "Agence", "Restaurant"};
const char* kSurnames[] = {"Payet", "Hoarau", "Grondin", "Fontaine", "Técher", "Boyer", "Lebon",
                           "Rivière", "Nativel", "Maillot", "Robert", "Dijoux", "Turpin"};
const char* kStreets[] = {"rue de Paris", "rue Jean Chatel", "avenue de la Victoire",
                          "chemin des Flamboyants", "allée des Lataniers", "boulevard Lancastel"};
const char* kTowns[] = {"97400 Saint-Denis", "97410 Saint-Pierre", "97460 Saint-Paul",
                        "97430 Le Tampon", "97420 Le Port"};

QList<Client> makeClients(int count) {
    QList<Client> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        Client c;
        c.clientId = QStringLiteral("client-%1").arg(i);
        c.name = QStringLiteral("%1 %2 %3")
                     .arg(QString::fromUtf8(kTrades[i % 10]), QString::fromUtf8(kSurnames[(i / 10) % 13]))
                     .arg(i);
        c.address = QStringLiteral("%1 %2, %3")
                        .arg(1 + i % 180)
                        .arg(QString::fromUtf8(kStreets[i % 6]), QString::fromUtf8(kTowns[i % 5]));
        c.zoneId = QStringLiteral("zone-%1").arg(i % 40);
        if (i % 50 == 0)
            c.deletedAt = QStringLiteral("2025-01-05T14:30:00.000Z");
        out.append(std::move(c));
    }
    return out;
}

QList<Machine> makeMachines(int count, int clients) {
    QList<Machine> out;
    out.reserve(count);
    const char* prefixes[] = {"KT", "SA", "BL", "RL", "BU"};
    for (int i = 0; i < count; ++i) {
        Machine m;
        m.serialNumber = QStringLiteral("%1-%2").arg(QLatin1String(prefixes[i % 5])).arg(100000 + i * 37 % 900000);
        if (i % 20 == 3)
            m.serialNumber = QStringLiteral("uid:mt-krea:client-%1:accueil").arg(i % clients);
        m.machineTypeId = QStringLiteral("mt-%1").arg(i % 7);
        m.clientId = QStringLiteral("client-%1").arg(i % clients);
        m.locationId = QStringLiteral("site:client-%1:accueil").arg(i % clients);
        if (i % 40 == 0)
            m.pendingSerial = QStringLiteral("SN-NEW-%1").arg(i);
        if (i % 100 == 0)
            m.deletedAt = QStringLiteral("2025-01-05T14:30:00.000Z");
        out.append(std::move(m));
    }
    return out;
}

const QList<Client>& clients() {
    static const QList<Client> list = makeClients(bench::benchScale());
    return list;
}

const QList<Machine>& machines() {
    static const QList<Machine> list = makeMachines(4 * bench::benchScale(), bench::benchScale());
    return list;
}

const char* kSearches[] = {"a", "bou"};       // clients
const char* kSerialSearches[] = {"4", "447"};  // machines

void BM_ClientsIndex(benchmark::State& state) {
    for (auto _ : state) {
        ClientSearchIndex index(clients());
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_ClientsIndex)->Unit(benchmark::kMicrosecond);

void BM_ClientsKeystroke(benchmark::State& state) {
    const ClientSearchIndex index(clients());
    const ClientFilter filter{QString::fromUtf8(kSearches[state.range(0)])};
    size_t shown = 0;
    for (auto _ : state) {
        auto rows = index.filter(filter);
        shown = rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["shown"] = double(shown);
}
BENCHMARK(BM_ClientsKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Lower-casing every name and address and sorting on every keystroke.
void BM_ClientsKeystrokeNaive(benchmark::State& state) {
    const QString query = QString::fromUtf8(kSearches[state.range(0)]);
    for (auto _ : state) {
        std::vector<int> rows;
        for (int i = 0; i < clients().size(); ++i) {
            const Client& c = clients()[i];
            if (!c.deletedAt && (c.name.toLower().contains(query) || c.address.toLower().contains(query)))
                rows.push_back(i);
        }
        std::sort(rows.begin(), rows.end(), [](int a, int b) {
            return clients()[a].name.toLower() < clients()[b].name.toLower();
        });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ClientsKeystrokeNaive)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MachinesIndex(benchmark::State& state) {
    for (auto _ : state) {
        MachineSearchIndex index(machines());
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_MachinesIndex)->Unit(benchmark::kMicrosecond);

void BM_MachinesKeystroke(benchmark::State& state) {
    const MachineSearchIndex index(machines());
    const MachineFilter filter{QString::fromUtf8(kSerialSearches[state.range(0)])};
    size_t shown = 0;
    for (auto _ : state) {
        auto rows = index.filter(filter);
        shown = rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["shown"] = double(shown);
}
BENCHMARK(BM_MachinesKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MachinesKeystrokeNaive(benchmark::State& state) {
    const QString query = QString::fromUtf8(kSerialSearches[state.range(0)]);
    for (auto _ : state) {
        std::vector<int> rows;
        for (int i = 0; i < machines().size(); ++i) {
            const Machine& m = machines()[i];
            if (!m.deletedAt && (m.serialNumber.toLower().contains(query) ||
                                 (m.pendingSerial && m.pendingSerial->toLower().contains(query))))
                rows.push_back(i);
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_MachinesKeystrokeNaive)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The badge groups of every row, as a list model computes them once per load.
void BM_BadgesOfEveryRow(benchmark::State& state) {
    for (auto _ : state) {
        int drawn = 0;
        for (const Client& c : clients())
            drawn += int(multiLevelCompletionBadges(c).badges().size());
        for (const Machine& m : machines())
            drawn += int(machineCompletionBadges(m).badges().size());
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_BadgesOfEveryRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
