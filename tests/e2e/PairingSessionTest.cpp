// A fresh workstation against the spawned stand-in servers: the splash leads to pairing, the
// code is approved, the key is stored and used on the next admin request; logout and a restart
// lead back to pairing. The key never shows in what the program prints or in the files it
// writes under the profile, apart from the keychain's fallback file.

#include "api/ApiService.h"
#include "AuthController.h"
#include "BuildPaths.h"
#include "CoreLog.h"
#include "navigation/Navigator.h"
#include "PairingController.h"
#include "services/Services.h"
#include "SplashScreenState.h"
#include "storage/AppDirs.h"
#include "storage/SecretStore.h"
#include "TestUtil.h"

#include <httplib.h>

#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QSettings>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <chrono>

using namespace tournel;
using namespace tournel::test;
using namespace std::chrono_literals;

namespace {

// The stand-in, spawned on free loopback ports; an administrator approves every code after a
// second.
class StandIn {
public:
    StandIn() {
        _process.start(devServerProgram(),
                       {"--api-port", "0", "--pairing-port", "0", "--seed", "demo", "--auto-approve", "1"});
        if (!_process.waitForStarted(10000) || !spinUntil([&] { return _process.canReadLine(); }, 20000))
            return;
        const QString ready = QString::fromUtf8(_process.readLine());
        const auto m = QRegularExpression(QStringLiteral(
                           R"(admin API on (http://127\.0\.0\.1:(\d+)/api), pairing on (http://127\.0\.0\.1:\d+))"))
                           .match(ready);
        if (m.hasMatch()) {
            apiUrl = m.captured(1);
            apiPort = m.captured(2).toInt();
            pairingUrl = m.captured(3);
        }
    }
    ~StandIn() {
        _process.terminate();
        _process.waitForFinished(10000);
    }

    QString apiUrl, pairingUrl;
    int apiPort = 0;

private:
    QProcess _process;
};

// Start-up as the application does it: the API client with the stored key, the session.
struct Workstation {
    ApiService* api = nullptr;
    AuthController* auth = nullptr;

    Workstation(SecretStore& secrets, const QString& apiUrl) {
        Services::instance().reset();
        api = Services::instance().registerPermanent(new ApiService(secrets));
        run(api->init(apiUrl));
        auth = Services::instance().registerPermanent(new AuthController);
        run(auth->onInit());
    }
    ~Workstation() { Services::instance().reset(); }
};

QString splashTarget() {
    Navigator::instance().replaceAll(QStringLiteral("/"));
    SplashScreenState splash;
    splash.start();
    spinUntil([] { return Navigator::instance().currentRoute() != "/"; });
    return Navigator::instance().currentRoute();
}

int statusWithKey(int port, const std::string& key) {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    if (!key.empty())
        headers.emplace("Authorization", "Bearer " + key);
    auto res = client.Get("/api/admin/zones", headers);
    return res ? res->status : -1;
}

// The files under `root` (the fallback secrets file left out) that hold `secret`.
QStringList filesHolding(const QString& root, const QByteArray& secret) {
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName() == QLatin1String("secrets.ini"))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
            found << path;
    }
    return found;
}

TEST(PairingSession, FreshProfilePairsUsesTheKeyLogsOutAndStaysSignedOut) {
    // Every category on, debug lines included: the key must not show even there.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    MessageCapture printed;
    QByteArray claimedKey;
    StandIn server;
    ASSERT_FALSE(server.apiUrl.isEmpty()) << "the stand-in did not start";
    TempProfile profile;
    FileSecretStore secrets(profile.path() + "/secrets.ini");

    {
        Workstation first(secrets, server.apiUrl);
        EXPECT_EQ(splashTarget(), "/pairing");

        // The pairing screen shows a code, the administrator approves it, the main frame opens.
        PairingController pairing;
        pairing.setBaseUrl(server.pairingUrl);
        pairing.setPollInterval(100ms);
        pairing.start();
        ASSERT_TRUE(spinUntil([&] { return pairing.stateName() == "waitingApproval"; }, 10000))
            << pairing.errorMessage().toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z0-9]{3} [A-Z0-9]{3}$"))
                        .match(pairing.displayCode())
                        .hasMatch())
            << pairing.displayCode().toStdString();
        EXPECT_TRUE(pairing.expiry() > QDateTime::currentDateTimeUtc());
        ASSERT_TRUE(spinUntil([] { return Navigator::instance().currentRoute() == "/dashboard"; }, 15000))
            << pairing.stateName().toStdString() << " " << pairing.errorMessage().toStdString();
        EXPECT_EQ(pairing.stateName(), "completed");

        // The claimed key is stored and is the bearer of the next admin request.
        const auto key = run(secrets.read(QStringLiteral("api_key")));
        ASSERT_TRUE(key && !key->isEmpty());
        claimedKey = key->toUtf8();
        EXPECT_FALSE(Preferences::open()->contains(QStringLiteral("api_key")));
        EXPECT_FALSE(first.auth->employeeName().isEmpty());
        EXPECT_EQ(Preferences::open()->value(QStringLiteral("employee_name")).toString(), first.auth->employeeName());
        EXPECT_FALSE(run(first.api->getZones()).isEmpty());
        EXPECT_EQ(statusWithKey(server.apiPort, key->toStdString()), 200);
        EXPECT_EQ(statusWithKey(server.apiPort, ""), 401);

        // Logout: name and key gone, back to pairing, the admin API refuses the next request.
        run(first.auth->logoutAsync());
        EXPECT_EQ(Navigator::instance().routeStack(), QStringList{"/pairing"});
        EXPECT_TRUE(first.auth->employeeName().isEmpty());
        EXPECT_FALSE(first.api->hasApiKey());
        EXPECT_EQ(run(secrets.read(QStringLiteral("api_key"))), std::nullopt);
        EXPECT_FALSE(Preferences::open()->contains(QStringLiteral("employee_name")));
        EXPECT_THROW(run(first.api->getZones()), ApiException);
    }

    // A restart finds no key and opens pairing again.
    Workstation restarted(secrets, server.apiUrl);
    EXPECT_FALSE(restarted.api->hasApiKey());
    EXPECT_TRUE(restarted.auth->employeeName().isEmpty());
    EXPECT_EQ(splashTarget(), "/pairing");

    // The capture took the program's debug lines: a probe through its own category shows it,
    // whatever ran before in this process (Qt's one-off lines, such as the network plugins'
    // loading, come only in the first test of a process to use them).
    qCDebug(lcCore) << "capture probe";
    QLoggingCategory::setFilterRules(QString());
    EXPECT_TRUE(printed.contains(QStringLiteral("capture probe")));
    EXPECT_FALSE(printed.contains(QString::fromUtf8(claimedKey))) << printed.lines().join('\n').toStdString();
    EXPECT_EQ(filesHolding(profile.path(), claimedKey), QStringList());
}

} // namespace
