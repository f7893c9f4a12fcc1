// Round trips of list and batch operations through ApiService against the stand-in server
// (in-process, on free loopback ports): request, transfer, decoding and conversion to records.

#include "BenchMain.h"
#include "BenchStandIn.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <qcorotask.h>

#include "model/Json.h"
#include "model/RefillSummary.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <qcoronetworkreply.h>

#include <sys/resource.h>

using namespace tournel;

namespace {

void BM_BatchOfTenWeeks(benchmark::State& state) {
    bench::StandIn f("demo");
    for (auto _ : state) {
        auto batch = QCoro::waitFor(f.api->getDailySummaryBatch(2026, 30));
        benchmark::DoNotOptimize(batch);
    }
}
BENCHMARK(BM_BatchOfTenWeeks)->Unit(benchmark::kMillisecond);

void BM_ClientsAndMachinesAtScale(benchmark::State& state) {
    const auto f = bench::StandIn::atScale();
    for (auto _ : state) {
        auto clients = QCoro::waitFor(f->api->getClients());
        auto machines = QCoro::waitFor(f->api->getMachines());
        benchmark::DoNotOptimize(clients);
        benchmark::DoNotOptimize(machines);
    }
}
BENCHMARK(BM_ClientsAndMachinesAtScale)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every week since the first at scale:5000 (about 160 MB of answer), read as the program stores
// it, week by week as it arrives (arg 0); as one list of records (arg 1, its limit raised to let
// it through); or as a whole answer is read, its text and then its parsed tree held at once
// beside the list (arg 2). The stand-in runs in the same process and gathers its answer first, so run
// each form alone (--benchmark_filter=FirstBatchAtScale/0) and compare their peaks.
// Measured (2 cores, loaded): 1.20 GB, 1.45 GB and 2.02 GB: the stand-in's own share is the same in
// all three, so reading week by week saves about 830 MB against the text read whole.
void BM_FirstBatchAtScale(benchmark::State& state) {
    bench::StandIn f("scale:5000");
    const bool whole = state.range(0) == 1;
    const bool text = state.range(0) == 2;
    if (whole) {
        RequestLimits limits = f.api->limits();
        limits.maxBodyBytes = qint64(512) << 20;
        f.api->setLimits(limits);
    }
    qsizetype weeks = 0;
    for (auto _ : state) {
        if (text) {
            QNetworkAccessManager network;
            QNetworkRequest request(
                QUrl(QString::fromStdString(f.server->apiBaseUrl() + "/admin/refills/daily-summary/batch")));
            request.setRawHeader("Authorization", QByteArray("Bearer ") + bench::kStandInApiKey);
            std::unique_ptr<QNetworkReply> reply(network.get(request));
            QCoro::waitFor(qCoro(reply.get()).waitForFinished());
            const QByteArray body = reply->readAll();
            simdjson::dom::parser parser;
            const auto root = json::parse(parser, body);
            weeks = DailySummaryBatchResponse::fromJson(json::Object::from(root, json::Path{})).weeks.size();
        } else if (whole) {
            weeks = QCoro::waitFor(f.api->getDailySummaryBatch(0, 0)).weeks.size();
        } else {
            weeks = QCoro::waitFor(f.api->readDailySummaryBatch(0, 0, [](DailySummaryResponse&& week) {
                benchmark::DoNotOptimize(week);
            }));
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["weeks"] = double(weeks);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_FirstBatchAtScale)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
