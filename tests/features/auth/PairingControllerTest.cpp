// The pairing screen's state: storing the credentials (and undoing a half-done store), the
// failure texts, Retry, disposal; the session controller's logout; the splash decision.

#include "AuthController.h"
#include "navigation/Navigator.h"
#include "PairingController.h"
#include "PairingTestServer.h"
#include "SplashScreenState.h"
#include "TestUtil.h"
#include "api/ApiService.h"
#include "services/Services.h"
#include "storage/AppDirs.h"
#include "storage/SecretStore.h"

#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

#include <chrono>

using namespace tournel;
using namespace tournel::test;
using namespace std::chrono_literals;

namespace {

// A secret store whose writes fail as a locked keychain's would.
class RefusingSecretStore : public FileSecretStore {
public:
    using FileSecretStore::FileSecretStore;
    // Throws on every write; the co_return turns the body into a coroutine, so the error comes out
    // of the awaited task as a failed store would.
    QCoro::Task<> write(QString, QString) override {
        throw KeychainError(4, QStringLiteral("The keychain is locked"));
        co_return;
    }
};

// Each test gets its own TempProfile; the fixture owns the secret store while api and auth are
// registered with Services, and TearDown resets Services after each test.
class PairingControllerTest : public ::testing::Test {
protected:
    TempProfile profile;
    std::unique_ptr<FileSecretStore> secrets;
    ApiService* api = nullptr;
    AuthController* auth = nullptr;
    PairingTestServer pairing;

    void SetUp() override { useSecrets(std::make_unique<FileSecretStore>(profile.path() + "/secrets.ini")); }
    void TearDown() override { Services::instance().reset(); }

    // Resets Services before the store is swapped, then builds ApiService on the new store and a
    // new AuthController and puts navigation back to /pairing, so each case starts from an
    // unpaired app.
    void useSecrets(std::unique_ptr<FileSecretStore> store) {
        Services::instance().reset();
        secrets = std::move(store);
        api = Services::instance().registerPermanent(new ApiService(*secrets));
        run(api->init(QStringLiteral("http://127.0.0.1:1/api")));
        auth = Services::instance().registerPermanent(new AuthController);
        Navigator::instance().replaceAll(QStringLiteral("/pairing"));
    }

    // Points the controller at the test server and polls every 20 ms so pairing runs finish fast.
    std::unique_ptr<PairingController> controller() {
        auto c = std::make_unique<PairingController>();
        c->setBaseUrl(pairing.server.baseUrl());
        c->setPollInterval(20ms);
        return c;
    }

    // Reads the key through the secret store and the name through Preferences, the two places
    // pairing writes to.
    std::optional<QString> storedKey() { return run(secrets->read(QStringLiteral("api_key"))); }
    QVariant storedName() { return Preferences::open()->value(QStringLiteral("employee_name")); }
};

// No script is set, so the server's default answers drive a full pairing.
TEST_F(PairingControllerTest, CompletedPairingStoresKeyAndNameThenOpensTheMainFrame) {
    auto c = controller();
    run(c->startPairing());
    EXPECT_EQ(c->stateName(), "completed");
    EXPECT_TRUE(c->errorMessage().isEmpty());
    EXPECT_EQ(storedKey(), QStringLiteral("key-123"));
    EXPECT_TRUE(api->hasApiKey());
    EXPECT_EQ(storedName(), "Ana Hoarau");
    EXPECT_EQ(auth->employeeName(), "Ana Hoarau");
    EXPECT_EQ(Navigator::instance().routeStack(), QStringList{"/dashboard"});
    // The key never reaches the preferences file.
    EXPECT_FALSE(Preferences::open()->contains(QStringLiteral("api_key")));
}

// Each case makes a fresh profile and services, then checks the key and name are both absent
// afterward, in memory and on disk, with navigation still on /pairing.
TEST_F(PairingControllerTest, StoringFailureShowsTheErrorAndLeavesNothingStored) {
    struct Case {
        const char* name;
        bool refuseSecrets;
        bool unwritablePreferences;
    };
    for (const Case& k : {Case{"keychain refuses", true, false}, Case{"preferences unwritable", false, true}}) {
        TempProfile fresh;
        if (k.refuseSecrets)
            useSecrets(std::make_unique<RefusingSecretStore>(fresh.path() + "/secrets.ini"));
        else
            useSecrets(std::make_unique<FileSecretStore>(fresh.path() + "/secrets.ini"));
        if (k.unwritablePreferences) {
            ASSERT_TRUE(QDir().mkpath(Preferences::filePath()));  // a folder where the file belongs
        }

        auto c = controller();
        run(c->startPairing());
        EXPECT_EQ(c->stateName(), "error") << k.name;
        EXPECT_TRUE(c->errorMessage().startsWith("The activation succeeded but the credentials could not be saved"))
            << k.name << ": " << c->errorMessage().toStdString();
        EXPECT_FALSE(api->hasApiKey()) << k.name;
        EXPECT_EQ(storedKey(), std::nullopt) << k.name;
        EXPECT_FALSE(storedName().isValid()) << k.name;
        EXPECT_TRUE(auth->employeeName().isEmpty()) << k.name;
        EXPECT_EQ(Navigator::instance().currentRoute(), "/pairing") << k.name;
    }
}

TEST_F(PairingControllerTest, FailuresShowTheirMessage) {
    struct Case {
        const char* name;
        PairingScript script;
        const char* state;
        const char* message;
    };
    PairingScript rejected;
    // Every status poll answers REJECTED.
    rejected.status = [](int) { return CannedAnswer{200, R"({"status": "REJECTED"})"}; };
    PairingScript startFails;
    startFails.start = {503, "down"};
    const Case cases[] = {
        {"rejected", rejected, "rejected", "Session rejected by admin"},
        {"start fails", startFails, "error", "Failed to start pairing session: 503 down"},
    };
    for (const Case& k : cases) {
        pairing.use(k.script);
        auto c = controller();
        run(c->startPairing());
        EXPECT_EQ(c->stateName(), k.state) << k.name;
        EXPECT_EQ(c->errorMessage(), k.message) << k.name;
        EXPECT_FALSE(api->hasApiKey()) << k.name;
    }

    // Port 1 on loopback has nothing listening, so the start request fails before any HTTP answer.
    auto c = controller();
    c->setBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    run(c->startPairing());
    EXPECT_EQ(c->stateName(), "error");
    EXPECT_TRUE(c->errorMessage().startsWith("NetworkError: Connection refused")) << c->errorMessage().toStdString();
}

TEST_F(PairingControllerTest, RetryAfterAnExpiredCodeStartsANewSessionWithANewCode) {
    std::atomic<int> starts{0};
    // The first start answers with an expiry one second in the past, so the first attempt ends
    // expired; the second answers with one 95 seconds ahead and stays waiting.
    pairing.server.handle([&](const RecordedRequest& r) {
        if (r.path.ends_with("/start")) {
            const bool first = ++starts == 1;
            return CannedAnswer{201, first ? startAnswer("AAA111", QDateTime::currentDateTimeUtc().addSecs(-1), "s-1")
                                           : startAnswer("BBB222", QDateTime::currentDateTimeUtc().addSecs(95), "s-2")};
        }
        return CannedAnswer{200, R"({"status": "PENDING"})"};
    });
    auto c = controller();
    run(c->startPairing());
    ASSERT_EQ(c->stateName(), "expired");
    EXPECT_EQ(c->pairingCode(), "AAA111");

    QStringList seen;
    // Connected after the first attempt so seen records only the transitions of the retry.
    QObject::connect(c.get(), &PairingController::stateChanged, [&] { seen << c->stateName(); });
    // start() is not awaited; spinUntil drives the event loop until the new session is waiting.
    c->start();  // Retry
    ASSERT_TRUE(spinUntil([&] { return c->stateName() == "waitingApproval"; }));
    EXPECT_EQ(seen, (QStringList{"starting", "waitingApproval"}));
    EXPECT_TRUE(c->errorMessage().isEmpty());
    EXPECT_EQ(c->pairingCode(), "BBB222");
    // The six-character code is shown as two groups of three.
    EXPECT_EQ(c->displayCode(), "BBB 222");
    EXPECT_TRUE(c->expiry().isValid());
}

TEST_F(PairingControllerTest, DisposingTheControllerCancelsItsAttempt) {
    PairingScript pending;
    pending.status = [](int) { return CannedAnswer{200, R"({"status": "PENDING"})"}; };
    pairing.use(pending);
    auto c = controller();
    c->start();
    // Waits for at least one status poll so the attempt is mid-polling when the controller is
    // destroyed.
    ASSERT_TRUE(spinUntil([&] { return pairing.count("/status") >= 1; }));
    c.reset();
    const auto sent = pairing.server.requests().size();
    // An always-false predicate just runs the event loop for the given timeout, giving a live poll
    // loop time to send more requests.
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(pairing.server.requests().size(), sent);
    EXPECT_EQ(Navigator::instance().currentRoute(), "/pairing");
}

TEST_F(PairingControllerTest, LogoutForgetsNameAndKeyAndReturnsToPairing) {
    run(api->setApiKey(QStringLiteral("key-123")));
    Preferences::open()->setValue(QStringLiteral("employee_name"), QStringLiteral("Ana Hoarau"));
    // onInit reads the stored name back into the controller before logout is tested.
    run(auth->onInit());
    EXPECT_EQ(auth->employeeName(), "Ana Hoarau");
    Navigator::instance().replaceAll(QStringLiteral("/dashboard"));

    run(auth->logoutAsync());
    EXPECT_TRUE(auth->employeeName().isEmpty());
    EXPECT_FALSE(api->hasApiKey());
    EXPECT_EQ(storedKey(), std::nullopt);
    EXPECT_FALSE(storedName().isValid());
    EXPECT_EQ(Navigator::instance().routeStack(), QStringList{"/pairing"});
}

TEST_F(PairingControllerTest, SplashLeadsToTheMainFrameOnlyWithAKey) {
    // The first pass runs with no key, since SetUp starts from an empty profile; the second stores
    // one first.
    for (const bool withKey : {false, true}) {
        if (withKey)
            run(api->setApiKey(QStringLiteral("key-123")));
        Navigator::instance().replaceAll(QStringLiteral("/"));
        SplashScreenState splash;
        splash.setDelay(5);
        splash.start();
        // Checked straight after start(): the splash must not navigate before its delay elapses.
        EXPECT_EQ(Navigator::instance().currentRoute(), "/");  // not before the delay
        ASSERT_TRUE(spinUntil([] { return Navigator::instance().currentRoute() != "/"; }));
        EXPECT_EQ(Navigator::instance().routeStack(), QStringList{withKey ? "/dashboard" : "/pairing"});
    }
}

} // namespace
