#pragma once

// The in-process stand-in server on free loopback ports, and an ApiService signed in to it with
// the benchmarks' key. Both stay up as long as the object lives.

#include "BenchScale.h"
#include "DevServer.h"
#include "api/ApiService.h"
#include "storage/SecretStore.h"

#include <QString>
#include <QTemporaryDir>
#include <qcorotask.h>

#include <memory>
#include <string>

namespace tournel::bench {

inline constexpr char kStandInApiKey[] = "bench-key";

/// A started stand-in seeded with `seed` ("demo", "scale:5000", …).
inline std::unique_ptr<devserver::DevServer> startStandIn(const std::string& seed) {
    devserver::DevServerOptions options;
    options.apiPort = 0;
    options.pairingPort = 0;
    options.seed = seed;
    options.apiKeys = {kStandInApiKey};
    auto server = std::make_unique<devserver::DevServer>(options);
    server->start();
    return server;
}

inline void connectApi(ApiService& api, const QString& url, const QString& key) {
    QCoro::waitFor(api.init(url));
    QCoro::waitFor(api.setApiKey(key));
}

struct StandIn {
    QTemporaryDir dir;
    FileSecretStore secrets{dir.filePath("secrets.ini")};
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<ApiService> api;

    explicit StandIn(const std::string& seed)
        : server(startStandIn(seed)), api(std::make_unique<ApiService>(secrets)) {
        connectApi(*api, QString::fromStdString(server->apiBaseUrl()), kStandInApiKey);
    }

    /// The company at the benchmarks' scale: the stand-in at TOURNEL_BENCH_API_URL (with
    /// TOURNEL_BENCH_API_KEY) when set, as scripts/bench starts one per scale for all the
    /// programs, or else one of our own seeded with `scaleSeed()`.
    static std::unique_ptr<StandIn> atScale() {
        const QString url = qEnvironmentVariable("TOURNEL_BENCH_API_URL");
        if (url.isEmpty())
            return std::make_unique<StandIn>(scaleSeed());
        return std::unique_ptr<StandIn>(new StandIn(url, qEnvironmentVariable("TOURNEL_BENCH_API_KEY")));
    }

private:
    StandIn(const QString& url, const QString& key) : api(std::make_unique<ApiService>(secrets)) {
        connectApi(*api, url, key);
    }
};

} // namespace tournel::bench
