// The pairing server (start, status, claim, approval page), the generated tiles and the
// executable itself.

#include "BuildPaths.h"
#include "DevServerFixture.h"

#include <httplib.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>

using namespace tournel;
using namespace tournel::test;
using tournel::devserver::Json;

namespace {

// Holds one pairing session's id, the six-character code shown for approval, and the secret token
// needed to claim it.
struct Session {
    std::string id, code, token;
};

// Starts a session on the pairing port. gtest's ASSERT works only in functions returning void, so
// a failed start is reported with EXPECT and the body is still parsed.
Session startSession(httplib::Client& c) {
    auto res = c.Post("/api/v1/pairing/sessions/start", R"({"app_slug": "tournel"})", "application/json");
    EXPECT_TRUE(res);
    EXPECT_EQ(res->status, 201);
    const Json j = Json::parse(res->body);
    EXPECT_TRUE(j["expires_at"].is_string());
    return {j["session_id"], j["pairing_code"], j["claim_token"]};
}

// Reads the session's status string; these tests see PENDING, APPROVED, REJECTED or EXPIRED.
std::string statusOf(httplib::Client& c, const Session& s) {
    auto res = c.Get(("/api/v1/pairing/sessions/" + s.id + "/status").c_str());
    EXPECT_EQ(res->status, 200);
    return Json::parse(res->body)["status"];
}

// Posts a claim with the given token and leaves the status to the caller. The tests expect 409
// before approval, 403 for a wrong token or a rejected session, 410 once claimed or expired, and
// 200 with the credentials.
httplib::Result claim(httplib::Client& c, const Session& s, const std::string& token) {
    return c.Post(("/api/v1/pairing/sessions/" + s.id + "/claim").c_str(),
                  Json{{"claim_token", token}}.dump(), "application/json");
}

} // namespace

TEST_F(DevServerTest, PairingApprovedByAnAdministratorHandsOutAWorkingKeyOnce) {
    auto c = pairingClient();
    const Session s = startSession(c);
    EXPECT_TRUE(QRegularExpression("^[A-Z0-9]{6}$").match(QString::fromStdString(s.code)).hasMatch());
    EXPECT_EQ(statusOf(c, s), "PENDING");
    EXPECT_EQ(claim(c, s, s.token)->status, 409);  // not approved yet

    // The approval page lists the code; its form approves it.
    auto page = c.Get("/");
    ASSERT_EQ(page->status, 200);
    ASSERT_NE(page->body.find(s.code), std::string::npos);
    const auto tokenAt = page->body.find("name=\"token\" value=\"");
    ASSERT_NE(tokenAt, std::string::npos);
    // The form token starts right after the 20 characters of name="token" value=" and is taken as
    // the next 32 characters.
    const std::string formToken = page->body.substr(tokenAt + 20, 32);
    // A post with a forged form token is refused with 403. Only the token read from the page gets
    // the 303 redirect.
    EXPECT_EQ(c.Post("/pairing/decide", "token=forged&code=" + s.code + "&decision=approve",
                     "application/x-www-form-urlencoded")->status,
              403);
    EXPECT_EQ(c.Post("/pairing/decide",
                     "token=" + formToken + "&code=" + s.code + "&decision=approve&employee_name=Ana+Hoarau",
                     "application/x-www-form-urlencoded")->status,
              303);
    EXPECT_EQ(statusOf(c, s), "APPROVED");

    // Once approved, a wrong claim token still gets 403, while the right one returns the
    // credentials.
    EXPECT_EQ(claim(c, s, "wrong-token")->status, 403);
    auto claimed = claim(c, s, s.token);
    ASSERT_EQ(claimed->status, 200);
    const Json creds = Json::parse(claimed->body);
    for (const char* key : {"employee_id", "employee_name", "api_key", "app_slug", "company_id"})
        EXPECT_TRUE(creds[key].is_string()) << key;
    EXPECT_EQ(creds["employee_name"], "Ana Hoarau");
    EXPECT_EQ(claim(c, s, s.token)->status, 410);  // the claim token works once

    // The key is accepted by the admin API.
    run(api->setApiKey(QString::fromStdString(creds["api_key"].get<std::string>())));
    EXPECT_FALSE(run(api->getZones()).isEmpty());
}

TEST_F(DevServerTest, PairingOutcomes) {
    struct Case {
        const char* name;
        int autoApprove;
        int ttl;
        bool reject;
        const char* status;
        int claimStatus;
    };
    // In this table an autoApprove of 0 approves at once and -1 leaves the session waiting, a ttl
    // of -1 expires it immediately, and the rejected case is refused by code through the server
    // object.
    const Case cases[] = {
        {"auto-approved", 0, 600, false, "APPROVED", 200},
        {"rejected", -1, 600, true, "REJECTED", 403},
        {"expired", -1, -1, false, "EXPIRED", 410},
        {"pending", -1, 600, false, "PENDING", 409},
    };
    for (const Case& k : cases) {
        auto options = testOptions("none");
        options.pairing.autoApproveSeconds = k.autoApprove;
        options.pairing.sessionTtlSeconds = k.ttl;
        // startServer drops the old service and replaces the server, so each case gets fresh ports
        // and no earlier sessions.
        startServer(options);
        auto c = pairingClient();
        const Session s = startSession(c);
        if (k.reject)
            EXPECT_TRUE(server->pairing().reject(s.code)) << k.name;
        EXPECT_EQ(statusOf(c, s), k.status) << k.name;
        EXPECT_EQ(claim(c, s, s.token)->status, k.claimStatus) << k.name;
    }
    // After the loop, an unknown session id gives 404 and a start body without app_slug gives 400.
    EXPECT_EQ(pairingClient().Get("/api/v1/pairing/sessions/nope/status")->status, 404);
    EXPECT_EQ(pairingClient().Post("/api/v1/pairing/sessions/start", "{}", "application/json")->status, 400);
}

// In the slippy map scheme, zoom z has 2^z columns and 2^z rows, each numbered from 0.
TEST_F(DevServerTest, TilesAreGeneratedPngsOfTheSlippyMapScheme) {
    auto c = pairingClient();
    // La Réunion at zoom 10 is drawn as land, the ocean east of it as sea.
    auto land = c.Get("/tiles/10/670/573.png");
    ASSERT_EQ(land->status, 200);
    EXPECT_EQ(land->get_header_value("Content-Type"), "image/png");
    const QImage landImage = QImage::fromData(QByteArray::fromStdString(land->body), "PNG");
    ASSERT_EQ(landImage.size(), QSize(256, 256));
    const QImage seaImage =
        QImage::fromData(QByteArray::fromStdString(c.Get("/tiles/10/680/573.png")->body), "PNG");
    ASSERT_EQ(seaImage.size(), QSize(256, 256));
    // Land and sea tiles are told apart by the colour of a single pixel.
    EXPECT_NE(landImage.pixel(20, 20), seaImage.pixel(20, 20));

    // At zoom 2 the columns run from 0 to 3, so x=4 is out of range. Zoom 23, a non-numeric y and
    // a non-PNG extension are refused too, all with 404.
    for (const char* bad : {"/tiles/2/4/0.png", "/tiles/23/0/0.png", "/tiles/1/0/x.png", "/tiles/1/0/0.jpg"})
        EXPECT_EQ(c.Get(bad)->status, 404) << bad;
    EXPECT_EQ(apiClient().Get("/tiles/0/0/0.png")->status, 200);  // also on the API port
}

// Runs the built executable with --help and checks that each flag, the tile path and each fault
// option name appears in its output.
TEST(DevServerExecutable, HelpDocumentsEveryFlag) {
    QProcess p;
    p.start(devServerProgram(), {"--help"});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString help = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* flag : {"--api-port", "--pairing-port", "--db", "--seed", "--auto-approve",
                             "--session-ttl", "--api-key", "--watch-pid", "--approve", "--reject", "--request-log",
                             "/tiles", "hang", "trickle_ms", "huge_body_mb", "deep_nesting", "endless", "repeat"})
        EXPECT_TRUE(help.contains(flag)) << flag;
}

TEST(DevServerExecutable, StartsOnLoopbackAndStopsOnTerminate) {
    QProcess p;
    // Port 0 lets the system pick free ports. The seed none gives an empty zone list, and
    // --auto-approve 0 approves sessions at once.
    p.start(devServerProgram(), QStringList{"--api-port", "0", "--pairing-port", "0", "--seed", "none",
                                            "--api-key", kTestKey, "--auto-approve", "0"}
                                    << keyAuditStandInArguments());
    ASSERT_TRUE(p.waitForStarted(10000));
    // Waits up to 20 seconds for the first output line, which announces both chosen ports.
    ASSERT_TRUE(spinUntil([&] { return p.canReadLine(); }, 20000));
    const QString ready = QString::fromUtf8(p.readLine());
    const auto m = QRegularExpression(
                       R"(admin API on http://127\.0\.0\.1:(\d+)/api, pairing on http://127\.0\.0\.1:(\d+))")
                       .match(ready);
    ASSERT_TRUE(m.hasMatch()) << ready.toStdString();

    // The first regex capture is the admin API port, the second the pairing port.
    httplib::Client api("127.0.0.1", m.captured(1).toInt());
    api.set_default_headers({{"Authorization", std::string("Bearer ") + kTestKey}});
    auto zones = api.Get("/api/admin/zones");
    ASSERT_TRUE(zones);
    EXPECT_EQ(zones->status, 200);
    EXPECT_EQ(zones->body, "[]");

    httplib::Client pairing("127.0.0.1", m.captured(2).toInt());
    const Session s = startSession(pairing);
    EXPECT_EQ(statusOf(pairing, s), "APPROVED");

    // terminate asks the process to stop, and the test expects a normal exit with code 0.
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}
