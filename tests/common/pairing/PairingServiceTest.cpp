// The pairing protocol against a scripted loopback server, with a fast poll timer and a
// movable clock.

#include "PairingTestServer.h"
#include "TestUtil.h"
#include "pairing/PairingException.h"
#include "pairing/PairingService.h"

#include <QNetworkReply>
#include <QPointer>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <thread>

using namespace tournel;
using namespace tournel::test;
using namespace std::chrono_literals;

namespace {

// Filled by watch; `done` is set last on every path, so tests wait on it alone.
struct Outcome {
    bool done = false;
    std::optional<PairingClaimResult> result;
    QString failure;     // text form of the failure
    QString message;     // PairingException's message
};

// Runs a pairing without waiting for it; `out` is filled when it ends.
QCoro::Task<> watch(PairingService* service, Outcome* out) {
    try {
        out->result = co_await service->performFullPairing();
    } catch (const PairingException& e) {
        out->message = e.message();
        out->failure = e.text();
    } catch (const std::exception& e) {
        out->failure = QString::fromUtf8(e.what());
    }
    out->done = true;
}

// The server is declared before the service that reads its URL, so the service is destroyed first
// and never outlives the server it talks to.
class PairingServiceTest : public ::testing::Test {
protected:
    PairingTestServer pairing;
    PairingService service{pairing.server.baseUrl(), QStringLiteral("tournel")};
    QList<PairingState> states;
    Outcome outcome;

    void SetUp() override {
        // A 100 ms interval keeps several ticks within the test's time limits; the callback
        // records every state change in order.
        service.setPollInterval(100ms);
        service.setStateChangedCallback([this](PairingState s) { states << s; });
    }

    // The pairing is started, then the event loop spins until it ends, failing if the limit passes
    // first.
    void runToEnd() {
        watch(&service, &outcome);
        ASSERT_TRUE(spinUntil([&] { return outcome.done; }, 10000));
    }
};

// A 200 reply whose JSON body holds only a "status" member with the given value.
CannedAnswer status(const char* value) {
    return {200, std::string(R"({"status": ")") + value + R"("})"};
}

// The status script receives the number of the status call: calls 1 and 2 answer WAITING_FOR_ADMIN
// and call 3 answers APPROVED, which leads to exactly one claim.
TEST_F(PairingServiceTest, ApprovalTwoTicksAfterAPendingAnswerClaimsOnce) {
    PairingScript script;
    script.status = [](int n) { return n < 3 ? status("WAITING_FOR_ADMIN") : status("APPROVED"); };
    pairing.use(script);

    runToEnd();
    ASSERT_TRUE(outcome.result) << outcome.failure.toStdString();
    EXPECT_EQ(outcome.result->apiKey, "key-123");
    EXPECT_EQ(outcome.result->employeeName, "Ana Hoarau");
    EXPECT_EQ(states, (QList<PairingState>{PairingState::starting, PairingState::waitingApproval,
                                           PairingState::claiming, PairingState::completed}));

    // The immediate poll and two ticks, then the claim, and nothing after it.
    spinUntil([] { return false; }, 350);
    // The wait of 350 ms spans more than three 100 ms ticks, so a fifth request here shows polling
    // stopped after the claim.
    const auto requests = pairing.server.requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].method + " " + requests[0].path, "POST /api/v1/pairing/sessions/start");
    EXPECT_EQ(requests[0].body, R"({"app_slug":"tournel"})");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(requests[i].method + " " + requests[i].path, "GET /api/v1/pairing/sessions/s-1/status");
    EXPECT_EQ(requests[4].method + " " + requests[4].path, "POST /api/v1/pairing/sessions/s-1/claim");
    EXPECT_EQ(requests[4].body, R"({"claim_token":"tok-s-1"})");
    // Pairing requests never carry an authorization header, and each POST carries a JSON content
    // type.
    for (const auto& r : requests) {
        EXPECT_FALSE(r.hasHeader("authorization"));
        if (r.method == "POST") {
            EXPECT_EQ(r.header("content-type"), "application/json");
        }
    }
}

// A 500 on status calls 1 to 3 logs one line per tick and does not end the pairing; approval on
// call 4 still leads to a single claim.
TEST_F(PairingServiceTest, ServerErrorsWhilePollingLogOneLinePerTickUntilApproval) {
    PairingScript script;
    script.status = [](int n) { return n <= 3 ? CannedAnswer{500, "{}"} : status("APPROVED"); };
    pairing.use(script);
    MessageCapture capture;

    runToEnd();
    ASSERT_TRUE(outcome.result) << outcome.failure.toStdString();
    EXPECT_EQ(capture.lines().filter(QStringLiteral("[PairingService] Poll error: 500")).size(), 3);
    EXPECT_EQ(pairing.count("/claim"), 1);
}

// A body that is not JSON, and a status that is not a string, each log a "Poll exception" line
// while polling goes on to approval.
TEST_F(PairingServiceTest, UnreadableStatusAnswersLogAPollExceptionAndKeepPolling) {
    PairingScript script;
    script.status = [](int n) { return n == 1 ? CannedAnswer{200, "not json"}
                                      : n == 2 ? CannedAnswer{200, R"({"status": 3})"}
                                               : status("APPROVED"); };
    pairing.use(script);
    MessageCapture capture;

    runToEnd();
    ASSERT_TRUE(outcome.result) << outcome.failure.toStdString();
    EXPECT_EQ(capture.lines().filter(QStringLiteral("[PairingService] Poll exception: ")).size(), 2);
}

// Expiry is judged on the workstation clock before any status request. It is reached either with
// an expiry already past on the real clock, or with an injected clock one second after a fixed
// expiry. Each case builds its own server and service so request counts do not mix.
TEST_F(PairingServiceTest, ExpiryOnTheWorkstationClockEndsWithoutAStatusRequest) {
    struct Case {
        const char* name;
        QDateTime expiresAt;
        std::optional<QDateTime> clock;
    };
    const QDateTime fixed = QDateTime::fromString(QStringLiteral("2030-01-01T00:00:00Z"), Qt::ISODate);
    const Case cases[] = {
        {"already past", QDateTime::currentDateTimeUtc().addSecs(-5), std::nullopt},
        {"clock one second later", fixed, fixed.addSecs(1)},
    };
    for (const Case& c : cases) {
        PairingTestServer server;
        PairingScript script;
        script.start = {201, startAnswer("ABCDEF", c.expiresAt)};
        server.use(script);
        PairingService s(server.server.baseUrl(), QStringLiteral("tournel"));
        if (c.clock)
            s.setClock([t = *c.clock] { return t; });
        Outcome out;
        watch(&s, &out);
        ASSERT_TRUE(spinUntil([&] { return out.done; })) << c.name;
        EXPECT_EQ(out.failure, "PairingException: Session expired") << c.name;
        EXPECT_EQ(s.state(), PairingState::expired) << c.name;
        EXPECT_EQ(server.count("/status"), 0) << c.name;
    }
}

// Every case uses a fresh server and a 20 ms poll. The failure text shows the exception kind
// before the message. Rejection and expiry end in their own states, and every other failure ends
// in error.
TEST_F(PairingServiceTest, EveryFailureEndsWithItsMessageAndState) {
    struct Case {
        const char* name;
        PairingScript script;
        QString failure;
        PairingState state;
    };
    // ordered_json keeps the member order of the canned claim answer, so the body differs only by
    // the removed member, and the FormatError names it, e.g. "api_key: missing".
    auto claimWithout = [](const char* key) {
        auto json = nlohmann::ordered_json::parse(kClaimAnswer);
        json.erase(key);
        return json.dump();
    };
    std::vector<Case> cases;
    {
        PairingScript s;
        s.claim = {410, R"({"error":"claim token already used"})"};
        cases.push_back({"claim 410", s,
                         R"(PairingException: Failed to claim credentials: 410 {"error":"claim token already used"})",
                         PairingState::error});
    }
    {
        PairingScript s;
        s.start = {500, "boom"};
        cases.push_back({"start 500", s, "PairingException: Failed to start pairing session: 500 boom",
                         PairingState::error});
    }
    {
        PairingScript s;
        s.status = [](int) { return status("REJECTED"); };
        cases.push_back({"rejected", s, "PairingException: Session rejected by admin", PairingState::rejected});
    }
    {
        PairingScript s;
        s.status = [](int) { return status("EXPIRED"); };
        cases.push_back({"expired", s, "PairingException: Session expired", PairingState::expired});
    }
    for (const char* key : {"employee_id", "employee_name", "api_key", "app_slug", "company_id"}) {
        PairingScript s;
        s.claim = {200, claimWithout(key)};
        cases.push_back({key, s, QStringLiteral("FormatError: %1: missing").arg(QLatin1String(key)),
                         PairingState::error});
    }
    {
        PairingScript s;
        // Every member is present, but employee_id is a number, so the type check names that
        // member.
        s.claim = {200, R"({"employee_id": 7, "employee_name": "A", "api_key": "k", "app_slug": "t", "company_id": "c"})"};
        cases.push_back({"number id", s, "FormatError: employee_id: expected a string", PairingState::error});
    }
    {
        PairingScript s;
        s.start = {201, R"({"session_id": "s", "pairing_code": "ABCDEF", "claim_token": "t"})"};
        cases.push_back({"start without expiry", s, "FormatError: expires_at: missing", PairingState::error});
    }
    for (const Case& c : cases) {
        PairingTestServer server;
        server.use(c.script);
        PairingService s(server.server.baseUrl(), QStringLiteral("tournel"));
        s.setPollInterval(20ms);
        Outcome out;
        watch(&s, &out);
        ASSERT_TRUE(spinUntil([&] { return out.done; })) << c.name;
        EXPECT_FALSE(out.result) << c.name;
        EXPECT_EQ(out.failure, c.failure) << c.name;
        EXPECT_EQ(s.state(), c.state) << c.name;
    }
}

// The start request cannot connect; the transport failure reaches the caller as NetworkError text
// and the state becomes error.
TEST_F(PairingServiceTest, TransportFailureOfTheStartEndsInError) {
    PairingService s(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("tournel"));
    Outcome out;
    watch(&s, &out);
    ASSERT_TRUE(spinUntil([&] { return out.done; }));
    EXPECT_TRUE(out.failure.startsWith("NetworkError: Connection refused")) << out.failure.toStdString();
    EXPECT_EQ(s.state(), PairingState::error);
}

// Waiting for two status calls places the cancel in the polling phase. The pairing ends with the
// message "Cancelled" and the state idle, never passing through error.
TEST_F(PairingServiceTest, CancelWhilePollingSendsNothingMoreAndEndsIdle) {
    PairingScript script;
    script.status = [](int) { return status("PENDING"); };
    pairing.use(script);
    service.setPollInterval(20ms);

    watch(&service, &outcome);
    ASSERT_TRUE(spinUntil([&] { return pairing.count("/status") >= 2; }));
    service.cancel();
    ASSERT_TRUE(spinUntil([&] { return outcome.done; }));
    EXPECT_EQ(outcome.message, "Cancelled");
    EXPECT_EQ(service.state(), PairingState::idle);
    EXPECT_EQ(states.last(), PairingState::idle);
    EXPECT_FALSE(states.contains(PairingState::error));

    // After the cancel, 150 ms covers several 20 ms ticks, and the request count must not grow.
    const auto sent = pairing.server.requests().size();
    spinUntil([] { return false; }, 150);
    EXPECT_EQ(pairing.server.requests().size(), sent);
}

TEST_F(PairingServiceTest, CancelDuringTheStartOrClaimRequestEndsAtOnceAndFreesTheReplyLater) {
    // Aborting a request emits its `finished` from inside abort(): the reply must outlive
    // that emission, and is freed afterwards from the event loop.
    for (const std::string slow : {"/start", "/claim"}) {
        PairingTestServer server;
        // The handler holds the chosen request for 300 ms so it is still in flight when cancel()
        // runs; the other paths answer at once.
        server.server.handle([slow](const RecordedRequest& r) {
            if (r.path.ends_with(slow))
                std::this_thread::sleep_for(300ms);
            if (r.path.ends_with("/start"))
                return CannedAnswer{201, startAnswer("ABCDEF", QDateTime::currentDateTimeUtc().addSecs(600))};
            if (r.path.ends_with("/status"))
                return status("APPROVED");
            return CannedAnswer{200, kClaimAnswer};
        });
        PairingService s(server.server.baseUrl(), QStringLiteral("tournel"));
        s.setPollInterval(20ms);
        QList<PairingState> seen;
        s.setStateChangedCallback([&](PairingState state) { seen << state; });
        Outcome out;
        watch(&s, &out);
        ASSERT_TRUE(spinUntil([&] { return server.count(slow) == 1; })) << slow;
        // The reply object is a child of the service, so it can be found and watched while its
        // request is in flight.
        ASSERT_TRUE(spinUntil([&] { return !s.findChildren<QNetworkReply*>().isEmpty(); })) << slow;
        QPointer<QNetworkReply> reply = s.findChildren<QNetworkReply*>().constFirst();

        // `cancelling` is true only for the duration of cancel(), so `freedDuringCancel` records
        // whether the reply was destroyed inside that call.
        bool cancelling = true;
        bool freedDuringCancel = false;
        QObject::connect(reply, &QObject::destroyed, [&] { freedDuringCancel = cancelling; });
        s.cancel();
        cancelling = false;

        EXPECT_FALSE(freedDuringCancel) << slow;
        // The pairing has already ended when cancel() returns, without any spin of the event loop.
        EXPECT_TRUE(out.done) << slow;
        EXPECT_EQ(out.message, "Cancelled") << slow;
        EXPECT_EQ(s.state(), PairingState::idle) << slow;
        EXPECT_FALSE(seen.contains(PairingState::error)) << slow;
        // Deleting the posted deferred deletions frees the reply; the QPointer then reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(reply.isNull()) << slow << ": reply never freed";
    }
}

// Deleting the service while it waits between polls ends the pairing at once with "Cancelled", so
// the outcome is done straight after the delete.
TEST_F(PairingServiceTest, ServiceDestroyedWhilePollingEndsThePairingWithCancelled) {
    PairingScript script;
    script.status = [](int) { return status("PENDING"); };
    pairing.use(script);
    auto* s = new PairingService(pairing.server.baseUrl(), QStringLiteral("tournel"));
    s->setPollInterval(20ms);
    watch(s, &outcome);
    ASSERT_TRUE(spinUntil([&] { return pairing.count("/status") >= 1; }));
    delete s;
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.message, "Cancelled");
}

} // namespace
