#pragma once

// An in-process stand-in on free loopback ports, and the application's ApiService pointed at
// it with a pre-authorised key.

#include "DevServer.h"
#include "KeyAudit.h"
#include "TestUtil.h"
#include "api/ApiService.h"
#include "storage/SecretStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace httplib {
class Client;
}

namespace tournel::test {

inline constexpr const char* kTestKey = "test-key-7f3a";

inline devserver::DevServerOptions testOptions(std::string seed = "demo") {
    devserver::DevServerOptions o;
    o.apiPort = 0;
    o.pairingPort = 0;
    o.seed = std::move(seed);
    o.apiKeys = {kTestKey};
    o.requestLogFile = keyAuditRequestLog();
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

    /// Plain HTTP to the stand-in's ports (include <httplib.h> to use them); the API one
    /// carries the test key. Defined in DevServerFixture.cpp, so the many tests that never
    /// speak HTTP themselves do not compile httplib.
    httplib::Client apiClient();
    httplib::Client pairingClient();

    /// Adds a fault switch through the loopback test endpoint.
    void addFault(const devserver::Json& rule);
    void syncAllDevices();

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
