// Reading large record lists: 5k clients (with locations) and 20k machines, about 6.5 MB
// of JSON (four times that at scale:20000), parsed with simdjson and converted to records with QStrings, beside the anchor of a
// bare DOM walk over the same bytes.
//
// With TOURNEL_BENCH_PAYLOAD=DIR the payload is DIR/clients.json and DIR/machines.json (what
// the stand-in answers at scale:N; scripts/bench saves them at both scales, and the Node anchor reads the
// same files); `bench_records --write-payload DIR` writes the built-in payload there instead.

#include "BenchScale.h"
#include "anchors/SimdjsonWalk.h"
#include "model/Json.h"
#include "model/Records.h"

#include <QFile>
#include <cstring>

#include <benchmark/benchmark.h>

namespace {

using tournel::json::Ordered;

QByteArray clientsPayload(int count) {
    Ordered list = Ordered::array();
    for (int i = 0; i < count; ++i) {
        const std::string id = "client-dupont" + std::to_string(i);
        Ordered c;
        c["client_id"] = id;
        c["name"] = "Société Dupont & Fils n°" + std::to_string(i);
        c["address"] = std::to_string(i % 200 + 1) + " avenue de la République, 69003 Lyon";
        c["zone_id"] = "zone-lyon" + std::to_string(i % 12);
        c["visit_id"] = "visit-" + std::to_string(i % 5);
        c["phone"] = "04 78 00 " + std::to_string(10 + i % 90) + " " + std::to_string(10 + i % 89);
        c["email"] = "contact" + std::to_string(i) + "@dupont-fils.fr";
        c["latitude"] = 45.75 + (i % 1000) * 0.0001;
        c["longitude"] = 4.85 + (i % 997) * 0.0001;
        Ordered locations = Ordered::array();
        for (const char* place : {"accueil", "cuisine"}) {
            Ordered l;
            l["location_id"] = "site:" + id + ":" + place;
            l["client_id"] = id;
            l["description"] = place;
            locations.push_back(std::move(l));
        }
        c["locations"] = std::move(locations);
        c["machine_count"] = 4;
        c["critical_machine_count"] = i % 3;
        c["friction_machine_count"] = i % 2;
        if (i % 50 == 0)
            c["deleted_at"] = "2025-01-05T14:30:00.000Z";
        list.push_back(std::move(c));
    }
    return tournel::json::dump(list);
}

QByteArray machinesPayload(int count, int clients) {
    Ordered list = Ordered::array();
    for (int i = 0; i < count; ++i) {
        const std::string client = "client-dupont" + std::to_string(i % clients);
        Ordered m;
        m["serial_number"] = "SN" + std::to_string(100000 + i);
        m["machine_type_id"] = "mt-krea" + std::to_string(i % 7);
        m["client_id"] = client;
        m["location_id"] = "site:" + client + ":accueil";
        if (i % 40 == 0) {
            m["pending_serial"] = "SN-NEW-" + std::to_string(i);
            m["pending_since"] = "2025-02-01T10:00:00.000Z";
        }
        if (i % 100 == 0)
            m["deleted_at"] = "2025-01-05T14:30:00.000Z";
        list.push_back(std::move(m));
    }
    return tournel::json::dump(list);
}

QByteArray payloadFile(const char* name) {
    const QString dir = qEnvironmentVariable("TOURNEL_BENCH_PAYLOAD");
    if (dir.isEmpty())
        return {};
    QFile file(dir + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

const QByteArray& clients() {
    static const QByteArray payload = [] {
        QByteArray p = payloadFile("clients.json");
        return p.isEmpty() ? clientsPayload(tournel::bench::benchScale()) : p;
    }();
    return payload;
}

const QByteArray& machines() {
    static const QByteArray payload = [] {
        QByteArray p = payloadFile("machines.json");
        return p.isEmpty() ? machinesPayload(4 * tournel::bench::benchScale(), tournel::bench::benchScale()) : p;
    }();
    return payload;
}

template <class T>
void readRecords(benchmark::State& state, const QByteArray& payload) {
    simdjson::dom::parser parser;  // reused, as each service does
    for (auto _ : state) {
        auto root = tournel::json::parse(parser, payload);
        auto records = tournel::json::readList<T>(root, tournel::json::Path{});
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(state.iterations() * payload.size());
    state.counters["records"] = static_cast<double>(tournel::json::readList<T>(
        tournel::json::parse(parser, payload), tournel::json::Path{}).size());
}

void BM_ReadClients(benchmark::State& state) { readRecords<tournel::Client>(state, clients()); }
void BM_ReadMachines(benchmark::State& state) { readRecords<tournel::Machine>(state, machines()); }

// Both lists, as one load of the clients and machines screens: the figure to compare. With
// `freeOutside`, the records of each round are freed outside the timing: what building them
// costs apart from giving back the previous lists' memory.
void readBothLists(benchmark::State& state, bool freeOutside) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        auto c = tournel::json::readList<tournel::Client>(tournel::json::parse(parser, clients()),
                                                          tournel::json::Path{});
        auto m = tournel::json::readList<tournel::Machine>(tournel::json::parse(parser, machines()),
                                                           tournel::json::Path{});
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(m);
        if (freeOutside) {
            state.PauseTiming();
            c = {};
            m = {};
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(state.iterations() * (clients().size() + machines().size()));
    state.counters["clients_MB"] = clients().size() / 1e6;
    state.counters["machines_MB"] = machines().size() / 1e6;
}

void BM_ReadClientsAndMachines(benchmark::State& state) { readBothLists(state, false); }
void BM_ReadClientsAndMachinesWithoutFreeing(benchmark::State& state) { readBothLists(state, true); }

// The DOM parse alone, to show what the conversion into records costs on top.
void BM_ParseOnly(benchmark::State& state) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tournel::json::parse(parser, clients()));
        benchmark::DoNotOptimize(tournel::json::parse(parser, machines()));
    }
    state.SetBytesProcessed(state.iterations() * (clients().size() + machines().size()));
}

// The anchor: the same two payloads parsed and every value touched, no record built.
void BM_AnchorSimdjsonWalk(benchmark::State& state) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        std::uint64_t sum = tournel::bench::touch(tournel::json::parse(parser, clients()));
        sum += tournel::bench::touch(tournel::json::parse(parser, machines()));
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * (clients().size() + machines().size()));
}

bool writePayload(const char* dir) {
    for (const auto& [name, bytes] : {std::pair{"clients.json", clients()}, std::pair{"machines.json", machines()}}) {
        QFile file(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace

BENCHMARK(BM_ReadClients)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMachines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadClientsAndMachines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadClientsAndMachinesWithoutFreeing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnchorSimdjsonWalk)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-payload") == 0)
        return writePayload(argv[2]) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
