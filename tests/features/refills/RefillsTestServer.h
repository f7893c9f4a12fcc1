#pragma once

// The stand-in server on a fixed date, reached through a recording proxy, so that a test can
// say which requests the refills code sent; and a cache in a temporary folder.

#include "DevServerFixture.h"
#include "LoopbackServer.h"
#include "storage/RefillsDatabase.h"

#include <QDate>

#include <chrono>

namespace tournel::test {

class RefillsServerTest : public DevServerTest {
protected:
    /// Wednesday of 2026-W11: the demo's routes cover 2026-W01 to W11, its archive 2025-W33 to W52
    /// (the company was closed in W48).
    QDate today{2026, 3, 11};
    LoopbackServer proxy;
    std::unique_ptr<ApiService> proxied;
    QTemporaryDir cacheDir;
    std::unique_ptr<RefillsDatabase> db = std::make_unique<RefillsDatabase>(cacheDir.filePath("tournel_refills.db"));

    void SetUp() override { start("demo"); }

    void start(const std::string& seed) {
        auto options = testOptions(seed);
        options.today = today;
        startServer(options);
        proxy.handle([this](const RecordedRequest& r) {
            httplib::Client c("127.0.0.1", server->apiPort());
            // httplib waits 5 s for an answer by default; a ten-year batch from the stand-in
            // under the sanitizers, beside other tests, can take longer than that.
            c.set_read_timeout(std::chrono::seconds(60));
            httplib::Headers headers;
            for (const auto& [name, value] : r.headers)
                if (name == "authorization")
                    headers.emplace("Authorization", value);
            auto res = r.method == "GET" ? c.Get(r.target, headers)
                                         : c.Post(r.target, headers, r.body, "application/json");
            if (!res)
                return CannedAnswer{502, R"({"error": "proxy: no answer"})"};
            return CannedAnswer{res->status, res->body, res->get_header_value("Content-Type")};
        });
        proxied = std::make_unique<ApiService>(secrets);
        run(proxied->init(proxy.baseUrl() + "/api"));
        run(proxied->setApiKey(QString::fromUtf8(kTestKey)));
    }

    /// Path and query of every request the proxy saw since the last call.
    QStringList sent() {
        QStringList out;
        for (const auto& r : proxy.requests())
            out << QString::fromStdString(r.target);
        proxy.clear();
        return out;
    }
    /// The server's own summary of a week, straight from the stand-in.
    DailySummaryResponse serverWeek(int year, int week) { return run(api->getDailySummary(year, week)); }
};

} // namespace tournel::test
