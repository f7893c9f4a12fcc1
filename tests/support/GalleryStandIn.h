#pragma once

// The stand-in of the screenshot galleries that load data. Header only: the galleries' programs
// link the stand-in, the support library does not.

#include "DevServer.h"
#include "GalleryFixture.h"
#include "TestUtil.h"
#include "api/ApiService.h"
#include "services/Services.h"
#include "storage/SecretStore.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>

namespace tournel::test {

/// The stand-in in process (demo data by default) and an API service registered with
/// `Services` against it. Ending it resets the services.
class GalleryStandIn {
public:
    static constexpr const char* key = "gallery-key";

    explicit GalleryStandIn(std::string seed = "demo") {
        devserver::DevServerOptions o;
        o.apiPort = 0;
        o.pairingPort = 0;
        o.seed = std::move(seed);
        o.apiKeys = {key};
        _server = std::make_unique<devserver::DevServer>(o);
        _server->start();
        _secrets = std::make_unique<FileSecretStore>(_profile.filePath(QStringLiteral("secrets.ini")));
        auto* api = new ApiService(*_secrets);
        run(api->init(QString::fromStdString(_server->apiBaseUrl())));
        run(api->setApiKey(QString::fromLatin1(key)));
        Services::instance().registerService(api);
    }
    ~GalleryStandIn() {
        Services::instance().reset();
        _server.reset();
    }
    GalleryStandIn(const GalleryStandIn&) = delete;
    GalleryStandIn& operator=(const GalleryStandIn&) = delete;

    devserver::DevServer& server() { return *_server; }
    /// A folder that lives as long as the stand-in (a profile for the panel's own files).
    QString profilePath() const { return _profile.path(); }

private:
    QTemporaryDir _profile;
    std::unique_ptr<devserver::DevServer> _server;
    std::unique_ptr<FileSecretStore> _secrets;
};

/// A gallery whose looks share one stand-in with the demo data, started for the suite.
class StandInGalleryTest : public GalleryTest {
protected:
    static inline std::unique_ptr<GalleryStandIn> standIn;

    static void SetUpTestSuite() { standIn = std::make_unique<GalleryStandIn>(); }
    static void TearDownTestSuite() { standIn.reset(); }
};

} // namespace tournel::test
