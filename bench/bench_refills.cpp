// The refills cache on a real SQLite file: a synchronisation of ten years of weeks (520 weekly
// summaries, REPLACE in one transaction with one time stamp), the same weeks stored one
// transaction each for comparison, and one week read back (primary-key lookup + decoding).
//
// A week here is an eight-operator company: 8 operators × 6 days × 4 clients × 2 machine
// visits × 2 items, about 100 kB of JSON.

#include "BenchRefillWeek.h"
#include "model/Json.h"
#include "storage/RefillsDatabase.h"
#include "storage/RefillsDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace tournel;

QList<DailySummaryResponse> tenYears() {
    QList<DailySummaryResponse> weeks;
    for (int i = 0; i < 520; ++i)
        weeks.append(bench::makeRefillWeek(2016 + i / 52, i % 52 + 1));
    return weeks;
}

qint64 documentBytes(const QList<DailySummaryResponse>& weeks) {
    qint64 total = 0;
    for (const auto& w : weeks)
        total += qint64(RefillsDocument::text(w).size());
    return total;
}

void BM_Upsert520WeeksInOneTransaction(benchmark::State& state) {
    QTemporaryDir dir;
    RefillsDatabase db(dir.filePath("tournel_refills.db"));
    const auto weeks = tenYears();
    db.database();
    for (auto _ : state)
        db.upsertWeeklySummaries(weeks);
    state.SetBytesProcessed(state.iterations() * documentBytes(weeks));
    state.counters["weeks"] = double(weeks.size());
}
BENCHMARK(BM_Upsert520WeeksInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Upsert520WeeksOneTransactionEach(benchmark::State& state) {
    QTemporaryDir dir;
    RefillsDatabase db(dir.filePath("tournel_refills.db"));
    const auto weeks = tenYears();
    db.database();
    for (auto _ : state)
        for (const auto& w : weeks)
            db.upsertWeeklySummary(w);
    state.SetBytesProcessed(state.iterations() * documentBytes(weeks));
}
BENCHMARK(BM_Upsert520WeeksOneTransactionEach)->Unit(benchmark::kMillisecond)->Iterations(2);

// The JSON text of the 520 weeks alone, without SQLite: through the JSON tree, and written
// straight into one buffer as the cache does.
void BM_Encode520WeeksThroughTree(benchmark::State& state) {
    const auto weeks = tenYears();
    for (auto _ : state)
        for (const auto& w : weeks)
            benchmark::DoNotOptimize(RefillsDatabase::_summaryToJson(w).dump());
    state.SetBytesProcessed(state.iterations() * documentBytes(weeks));
}
BENCHMARK(BM_Encode520WeeksThroughTree)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Encode520WeeksDirect(benchmark::State& state) {
    const auto weeks = tenYears();
    std::string buffer;
    for (auto _ : state)
        for (const auto& w : weeks) {
            RefillsDocument::write(w, buffer);
            benchmark::DoNotOptimize(buffer.data());
        }
    state.SetBytesProcessed(state.iterations() * documentBytes(weeks));
}
BENCHMARK(BM_Encode520WeeksDirect)->Unit(benchmark::kMillisecond);

void BM_ReadOneWeek(benchmark::State& state) {
    QTemporaryDir dir;
    RefillsDatabase db(dir.filePath("tournel_refills.db"));
    db.upsertWeeklySummaries(tenYears());
    int i = 0;
    for (auto _ : state) {
        auto week = db.getWeeklySummary(2016 + (i % 520) / 52, i % 52 + 1);
        benchmark::DoNotOptimize(week);
        ++i;
    }
}
BENCHMARK(BM_ReadOneWeek)->Unit(benchmark::kMicrosecond);

void BM_LatestStoredWeek(benchmark::State& state) {
    QTemporaryDir dir;
    RefillsDatabase db(dir.filePath("tournel_refills.db"));
    db.upsertWeeklySummaries(tenYears());
    for (auto _ : state)
        benchmark::DoNotOptimize(db.getLatestStoredWeek(RefillWeek{2025, 30}));
}
BENCHMARK(BM_LatestStoredWeek)->Unit(benchmark::kMicrosecond);

// The anchor's input (bench/anchors/sqlite_batch.sh): the same 520 documents as one SQL script
// for the sqlite3 tool, REPLACE in one transaction, with the table the cache creates.
bool writeSqlScript(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::string sql =
        "PRAGMA page_size = 65536;\n"
        "CREATE TABLE IF NOT EXISTS weekly_summaries (year INTEGER NOT NULL, week_number INTEGER NOT NULL,"
        " data_json TEXT NOT NULL, synced_at TEXT NOT NULL, PRIMARY KEY (year, week_number));\n"
        "BEGIN IMMEDIATE;\n";
    for (const DailySummaryResponse& w : tenYears()) {
        std::string text = RefillsDocument::text(w);
        std::string quoted;
        quoted.reserve(text.size() + 16);
        for (char c : text) {
            quoted += c;
            if (c == '\'')
                quoted += '\'';
        }
        sql += "INSERT OR REPLACE INTO weekly_summaries (year, week_number, data_json, synced_at) VALUES (" +
               std::to_string(w.year) + ", " + std::to_string(w.weekNumber) + ", '" + quoted +
               "', '2026-12-16T10:00:00');\n";
    }
    sql += "COMMIT;\n";
    return file.write(sql.data(), qint64(sql.size())) == qint64(sql.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-sql") == 0)
        return writeSqlScript(argv[2]) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
