// The machines panel at the benchmarks' scale (20,000 or 80,000 machines from the stand-in): one search
// keystroke or one filter change through the panel's state, up to its list model having reset
// its rows, and the serial-issue classification of every machine (the home dashboard's count).

#include "BenchMain.h"
#include "BenchStandIn.h"
#include "MachinesListContentState.h"
#include "quality/MachineCompletion.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <qcorotask.h>

#include <memory>

using namespace tournel;

namespace {

/// One stand-in at the benchmarks' scale and one loaded panel, shared by every benchmark.
struct Fixture {
    std::unique_ptr<bench::StandIn> standIn = bench::StandIn::atScale();
    std::unique_ptr<MachinesListContentState> panel;

    Fixture() {
        panel = std::make_unique<MachinesListContentState>();
        panel->setApiService(standIn->api.get());
        QCoro::waitFor(panel->_loadData());
    }

    static Fixture& instance() {
        static Fixture f;
        return f;
    }
};

// Typing "kt-12" one character at a time, then clearing it.
void BM_MachinesSearchKeystroke(benchmark::State& state) {
    MachinesListContentState& panel = *Fixture::instance().panel;
    const QStringList steps = {"k", "kt", "kt-", "kt-1", "kt-12", ""};
    qsizetype i = 0;
    for (auto _ : state) {
        panel.setSearchText(steps[i++ % steps.size()]);
        benchmark::DoNotOptimize(panel.machines()->rowCount());
    }
    state.counters["machines"] = panel.totalCount();
}
BENCHMARK(BM_MachinesSearchKeystroke)->Unit(benchmark::kMicrosecond);

// Choosing another client (with a search typed), then another type.
void BM_MachinesFilterChange(benchmark::State& state) {
    MachinesListContentState& panel = *Fixture::instance().panel;
    panel.setSearchText(state.range(0) ? QStringLiteral("1") : QString());
    const int clients = int(panel.clientFilterOptions().size());
    const int types = int(panel.typeFilterOptions().size());
    int i = 0;
    for (auto _ : state) {
        ++i;
        if (i % 2)
            panel.setClientFilterIndex(i % clients);
        else
            panel.setTypeFilterIndex(i % types);
        benchmark::DoNotOptimize(panel.machines()->rowCount());
    }
    panel.setClientFilterIndex(0);
    panel.setTypeFilterIndex(0);
    panel.setSearchText({});
}
BENCHMARK(BM_MachinesFilterChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SerialIssuesOfEveryMachine(benchmark::State& state) {
    const QList<Machine>& machines = Fixture::instance().panel->machines()->allRecords();
    for (auto _ : state) {
        int issues = 0;
        for (const Machine& m : machines)
            issues += getSerialIssue(m.serialNumber) != SerialIssue::none;
        benchmark::DoNotOptimize(issues);
    }
    state.counters["machines"] = double(machines.size());
}
BENCHMARK(BM_SerialIssuesOfEveryMachine)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
