// The clients panel's list model at the benchmarks' scale (5,000 or 20,000 clients, four
// machines each, from the stand-in server): one search keystroke and one zone-filter change through
// `ClientsListContentState` (filtered, sorted, model reset), and the row texts and badge
// groups of every client as the list's delegates read them.

#include "BenchMain.h"
#include "BenchStandIn.h"
#include "ClientsListContentState.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <qcorotask.h>

using namespace tournel;

namespace {

struct Fixture {
    std::unique_ptr<bench::StandIn> standIn = bench::StandIn::atScale();
    std::unique_ptr<ClientsListContentState> state;

    Fixture() {
        state = std::make_unique<ClientsListContentState>();
        state->setApiService(standIn->api.get());
        QCoro::waitFor(state->_loadData());
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Typing "b", then "bo" (the list is filtered and sorted again at each keystroke).
void BM_SearchKeystroke(benchmark::State& state) {
    ClientsListContentState& s = *fixture().state;
    s.setZoneFilterIndex(0);
    const QString texts[] = {QStringLiteral("b"), QStringLiteral("bo")};
    int i = 0;
    for (auto _ : state) {
        s.setSearchText(texts[i++ % 2]);
        benchmark::DoNotOptimize(s.clients()->rowCount());
    }
    state.counters["clients"] = s.totalCount();
    state.counters["shown"] = s.clients()->rowCount();
    s.setSearchText({});
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

// Switching between two zones with an empty search.
void BM_ZoneFilterChange(benchmark::State& state) {
    ClientsListContentState& s = *fixture().state;
    s.setSearchText({});
    int i = 0;
    for (auto _ : state) {
        s.setZoneFilterIndex(1 + i++ % 2);
        benchmark::DoNotOptimize(s.clients()->rowCount());
    }
    state.counters["shown"] = s.clients()->rowCount();
    s.setZoneFilterIndex(0);
}
BENCHMARK(BM_ZoneFilterChange)->Unit(benchmark::kMillisecond);

// The rows' texts and badge groups, read as the delegates read them (one role at a time).
void readRows(benchmark::State& state, std::initializer_list<int> roles) {
    ClientsListContentState& s = *fixture().state;
    s.setSearchText({});
    s.setZoneFilterIndex(0);
    const ClientsListModel& m = *s.clients();
    for (auto _ : state) {
        qsizetype size = 0;
        for (int row = 0; row < m.rowCount(); ++row) {
            const QModelIndex index = m.index(row);
            for (int role : roles) {
                const QVariant v = m.data(index, role);
                size += role == ClientsListModel::BadgesRole ? v.toList().size() : v.toString().size();
            }
        }
        benchmark::DoNotOptimize(size);
    }
    state.counters["rows"] = m.rowCount();
}

void BM_AllRowTexts(benchmark::State& state) {
    readRows(state, {ClientsListModel::NameRole, ClientsListModel::AddressRole,
                     ClientsListModel::SubtitleRole});
}
BENCHMARK(BM_AllRowTexts)->Unit(benchmark::kMillisecond);

void BM_AllBadgeGroups(benchmark::State& state) {
    readRows(state, {ClientsListModel::BadgesRole});
}
BENCHMARK(BM_AllBadgeGroups)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
