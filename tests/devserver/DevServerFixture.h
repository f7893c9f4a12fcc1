#pragma once

// An in-process stand-in on free loopback ports, and the application's ApiService pointed at
// it with a pre-authorised key.

#include "DevServer.h"
#include "TestUtil.h"
#include "api/ApiService.h"
#include "storage/SecretStore.h"

#include <httplib.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace tournel::test {

inline constexpr const char* kTestKey = "test-key-7f3a";

inline devserver::DevServerOptions testOptions(std::string seed = "demo") {
    devserver::DevServerOptions o;
    o.apiPort = 0;
    o.pairingPort = 0;
    o.seed = std::move(seed);
    o.apiKeys = {kTestKey};
    return o;
}

class DevServerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FileSecretStore secrets{dir.filePath("secrets.ini")};
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<ApiService> api;

    void SetUp() override { startServer(testOptions()); }

    void startServer(devserver::DevServerOptions options) {
        api.reset();
        server = std::make_unique<devserver::DevServer>(std::move(options));
        server->start();
        api = std::make_unique<ApiService>(secrets);
        run(api->init(QString::fromStdString(server->apiBaseUrl())));
        run(api->setApiKey(QString::fromUtf8(kTestKey)));
    }

    httplib::Client apiClient() {
        httplib::Client c("127.0.0.1", server->apiPort());
        c.set_default_headers({{"Authorization", std::string("Bearer ") + kTestKey}});
        return c;
    }
    httplib::Client pairingClient() { return httplib::Client("127.0.0.1", server->pairingPort()); }

    /// Adds a fault switch through the loopback test endpoint.
    void addFault(const devserver::Json& rule) {
        auto res = apiClient().Post("/_dev/faults", rule.dump(), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 201) << res->body;
    }
    void syncAllDevices() {
        auto res = apiClient().Post("/_dev/devices/sync", "{}", "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    }

    /// Runs a call that must fail with ApiException; returns its status and message.
    template <class F>
    std::pair<int, QString> apiFailure(F&& call) {
        try {
            call();
        } catch (const ApiException& e) {
            return {e.statusCode(), e.message()};
        } catch (const std::exception& e) {
            return {-1, errorText(e)};
        }
        return {0, QString()};
    }
};

} // namespace tournel::test
