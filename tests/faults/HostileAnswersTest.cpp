// The API client against a hostile server, through the stand-in's fault switches: answers far
// larger than any real list, nested without end, never finished or made of a million tiny
// elements are cut off or refused; a server that never answers, answers a byte a second or
// never completes the connection is given up after the time-outs, as a transport failure.

#include "DevServerFixture.h"

#include "api/ConnectionError.h"
#include "pairing/PairingException.h"
#include "pairing/PairingService.h"

#include <QElapsedTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

using namespace tournel;
using namespace tournel::test;
using namespace std::chrono_literals;

namespace {

/// The failure of a call as its text and whether the connection-error rule holds for it.
struct Failure {
    bool thrown = false;
    QString text;
    bool connection = false;
    ConnectionErrorType type = ConnectionErrorType::serverUnavailable;
};

template <class F>
Failure failureOf(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return {true, errorText(e), isConnectionError(e), ConnectionErrorRule::_detectErrorType(e)};
    }
    return {};
}

class HostileAnswers : public DevServerTest {
protected:
    void useShortTimeouts(std::chrono::milliseconds total = 1000ms) {
        RequestLimits limits;
        limits.connect = 1000ms;
        limits.total = total;
        api->setLimits(limits);
    }
};

// Each row: a fault on the clients list and the start of the error that must end the load.
struct SizeRow {
    const char* name;
    devserver::Json fault;
    const char* expected;
};

TEST_F(HostileAnswers, OversizedDeepAndEndlessAnswersAreRefusedNamingTheRequest) {
    const std::vector<SizeRow> rows = {
        // Cut off as it arrives: no length announced.
        {"huge chunked", {{"huge_body_mb", 100}}, "AnswerTooLarge: the answer to GET /admin/clients passed the 64 MB limit"},
        // Refused from its announced length, before its body is read.
        {"huge announced", {{"huge_body_mb", 100}, {"content_length", true}}, "AnswerTooLarge: the answer to GET /admin/clients"},
        {"endless", {{"endless", true}}, "AnswerTooLarge: the answer to GET /admin/clients"},
        {"deep", {{"deep_nesting", 5'000'000}}, "FormatError: invalid JSON (The JSON document was too deep"},
        // A million tiny elements: refused at the first one, without reserving a million records.
        {"million empty objects", {{"repeat", 1'000'000}, {"body", "{}"}}, "FormatError: [0]"},
        {"million zeros", {{"repeat", 1'000'000}, {"body", "0"}}, "FormatError: [0]"},
    };
    for (const SizeRow& row : rows) {
        SCOPED_TRACE(row.name);
        devserver::Json rule = row.fault;
        rule["path"] = "/api/admin/clients";
        rule["times"] = 1;
        addFault(rule);
        const Failure f = failureOf([&] { run(api->getClients()); });
        EXPECT_TRUE(f.thrown);
        EXPECT_TRUE(f.text.startsWith(QLatin1String(row.expected))) << f.text.toStdString();
        EXPECT_FALSE(f.connection) << "the server did answer";
        EXPECT_LE(api->parserCapacity(), ApiService::keptParserCapacity);
        // The next request is served as usual.
        EXPECT_FALSE(run(api->getClients()).isEmpty());
    }
}

TEST_F(HostileAnswers, AMillionTinyValidElementsAreRead) {
    addFault({{"path", "/api/admin/operators"}, {"times", 1}, {"repeat", 1'000'000},
              {"body", R"({"employee_id":"e","name":"n"})"}});
    EXPECT_EQ(run(api->getOperators()).size(), 1'000'000);
}

TEST_F(HostileAnswers, AnAnswerJustUnderTheLimitIsRead) {
    RequestLimits limits = api->limits();
    limits.maxBodyBytes = qint64(4) << 20;
    api->setLimits(limits);
    // Three megabytes of clients of about 170 bytes each: all of them read.
    addFault({{"path", "/api/admin/clients"}, {"times", 1}, {"huge_body_mb", 3}});
    QList<Client> clients;
    ASSERT_NO_THROW(clients = run(api->getClients()));
    EXPECT_GT(clients.size(), 15000);
    EXPECT_EQ(clients.back().clientId, QStringLiteral("client-huge"));
}

// A server that never answers, and one that answers a byte a second: a transport failure of
// the server-unavailable kind, naming the request and the time waited.
TEST_F(HostileAnswers, SilentAndTricklingServersTimeOutAsTransportFailures) {
    useShortTimeouts();
    for (const devserver::Json& fault : {devserver::Json{{"hang", true}}, devserver::Json{{"trickle_ms", 1000}}}) {
        SCOPED_TRACE(fault.dump());
        devserver::Json rule = fault;
        rule["path"] = "/api/admin/zones";
        rule["times"] = 1;
        addFault(rule);
        QElapsedTimer waited;
        waited.start();
        const Failure f = failureOf([&] { run(api->getZones()); });
        EXPECT_GE(waited.elapsed(), 900);
        EXPECT_EQ(f.text, QStringLiteral("NetworkError: Connection timed out: no complete answer to "
                                         "GET /admin/zones within 1 s"));
        EXPECT_TRUE(f.connection);
        EXPECT_EQ(f.type, ConnectionErrorType::serverUnavailable);
        server->faults().clear();
        EXPECT_FALSE(run(api->getZones()).isEmpty());
    }
}

TEST_F(HostileAnswers, WritesTimeOutToo) {
    useShortTimeouts();
    addFault({{"path", "/api/admin/zones"}, {"method", "POST"}, {"times", 1}, {"hang", true}});
    const Failure f = failureOf([&] { run(api->createZone(ZoneCreate{QStringLiteral("zone-x"), QStringLiteral("X")})); });
    EXPECT_TRUE(f.text.startsWith(QLatin1String("NetworkError: Connection timed out: no complete answer to POST /admin/zones")))
        << f.text.toStdString();
}

TEST_F(HostileAnswers, TheRefillsBatchWaitsLonger) {
    useShortTimeouts(1000ms);
    addFault({{"path", "/api/admin/refills/daily-summary/batch"}, {"times", 1}, {"delay_ms", 1500}});
    EXPECT_NO_THROW(run(api->getDailySummaryBatch(0, 0)));
    addFault({{"path", "/api/admin/zones"}, {"times", 1}, {"delay_ms", 1500}});
    EXPECT_TRUE(failureOf([&] { run(api->getZones()); }).connection);
}

// The refills batch is read week by week as it arrives: an answer several times a week's limit
// is read as long as each week keeps that limit; a week past it is refused as it arrives,
// naming the request, as is an answer past the batch's own limit. The list form, which holds
// every week at once, keeps a single week's limit for the whole answer.
TEST_F(HostileAnswers, TheRefillsBatchIsReadWeekByWeekWithinTheLimitOfAWeek) {
    RequestLimits limits = api->limits();
    limits.maxBodyBytes = 4096;  // a week 8 kB, the streamed batch 64 kB
    api->setLimits(limits);
    const auto weekOf = [](int number, int padding) {
        return R"({"year":2025,"week_number":)" + std::to_string(number) + R"(,"week_start_date":")" +
               std::string(size_t(padding), 'x') + R"("})";
    };
    const auto batchOf = [&](int weeks, int padding) {
        std::string text = R"({"weeks":[)";
        for (int n = 1; n <= weeks; ++n)
            text += (n > 1 ? "," : "") + weekOf(n, padding);
        return text + "]}";
    };
    const std::string path = "/api/admin/refills/daily-summary/batch";
    const auto answer = [&](const std::string& body, const char* contentType = "application/json") {
        addFault({{"path", path}, {"times", 1}, {"status", 200}, {"body", body}, {"content_type", contentType}});
    };
    const auto readWeeks = [&](QList<int>& numbers) {
        return failureOf([&] {
            const int read =
                run(api->readDailySummaryBatch(0, 0, [&](DailySummaryResponse&& w) { numbers << w.weekNumber; }));
            EXPECT_EQ(read, numbers.size());
        });
    };

    // 12 weeks of 3 kB, about 36 kB: in UTF-8, and in Latin-1 (no charset), decoded as it comes.
    for (const char* contentType : {"application/json", "text/plain"}) {
        SCOPED_TRACE(contentType);
        answer(batchOf(12, 3000), contentType);
        QList<int> numbers;
        EXPECT_FALSE(readWeeks(numbers).thrown);
        EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    }
    answer(batchOf(12, 3000));
    EXPECT_TRUE(failureOf([&] { run(api->getDailySummaryBatch(0, 0)); })
                    .text.startsWith(QLatin1String("AnswerTooLarge: the answer to GET /admin/refills/daily-summary/batch")));

    // A week of 9 kB after a small one: the small one was handed over, then the request ends.
    answer(R"({"weeks":[)" + weekOf(1, 100) + "," + weekOf(2, 9000) + "]}");
    QList<int> numbers;
    Failure f = readWeeks(numbers);
    EXPECT_TRUE(f.text.startsWith(QLatin1String(
        "AnswerTooLarge: an entry of the answer to GET /admin/refills/daily-summary/batch passed the")))
        << f.text.toStdString();
    EXPECT_FALSE(f.connection);
    EXPECT_EQ(numbers, QList<int>{1});

    // 24 weeks of 3 kB, about 72 kB: past the batch's limit.
    answer(batchOf(24, 3000));
    numbers.clear();
    f = readWeeks(numbers);
    EXPECT_TRUE(f.text.startsWith(QLatin1String("AnswerTooLarge: the answer to GET /admin/refills/daily-summary/batch")))
        << f.text.toStdString();
    EXPECT_LT(numbers.size(), 24);

    // The hostile answers of the other lists: refused at their first bytes (an array is no
    // batch), or before them when the announced length or the first piece read is already
    // past the limit.
    for (const devserver::Json& fault : {devserver::Json{{"endless", true}}, devserver::Json{{"huge_body_mb", 100}},
                                         devserver::Json{{"deep_nesting", 5'000'000}}}) {
        SCOPED_TRACE(fault.dump());
        devserver::Json rule = fault;
        rule["path"] = path;
        rule["times"] = 1;
        addFault(rule);
        const Failure refused =
            failureOf([&] { run(api->readDailySummaryBatch(0, 0, [](DailySummaryResponse&&) {})); });
        EXPECT_FALSE(refused.connection);
        EXPECT_TRUE(refused.text == QStringLiteral("FormatError: $: expected object, got array") ||
                    refused.text.startsWith(
                        QLatin1String("AnswerTooLarge: the answer to GET /admin/refills/daily-summary/batch")))
            << refused.text.toStdString();
    }

    // An error's body is read whole, within the ordinary limit.
    addFault({{"path", path}, {"times", 1}, {"status", 503}, {"body", R"({"error": "Maintenance"})"}});
    EXPECT_EQ(failureOf([&] { run(api->readDailySummaryBatch(0, 0, [](DailySummaryResponse&&) {})); }).text,
              QStringLiteral("ApiException: 503 - Maintenance"));
    addFault({{"path", path}, {"times", 1}, {"status", 503}, {"body", std::string(6000, ' ')}});
    EXPECT_TRUE(failureOf([&] { run(api->readDailySummaryBatch(0, 0, [](DailySummaryResponse&&) {})); })
                    .text.startsWith(QLatin1String("AnswerTooLarge: the answer to GET /admin/refills/daily-summary/batch")));
}

// A listening socket whose queue is full: the kernel drops further connection attempts, so
// a connection never completes.
class FullBacklog {
public:
    FullBacklog() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listener, 0);
        socklen_t len = sizeof addr;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        for (int& filler : _fillers) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        }
    }
    ~FullBacklog() {
        for (int filler : _fillers)
            ::close(filler);
        ::close(_listener);
    }
    int port = 0;

private:
    int _listener = -1;
    int _fillers[3] = {-1, -1, -1};
};

TEST_F(HostileAnswers, AConnectionThatNeverCompletesTimesOut) {
    FullBacklog backlog;
    ApiService unreachable(secrets);
    run(unreachable.init(QStringLiteral("http://127.0.0.1:%1/api").arg(backlog.port)));
    RequestLimits limits;
    limits.connect = 500ms;
    limits.total = 5000ms;
    unreachable.setLimits(limits);
    QElapsedTimer waited;
    waited.start();
    const Failure f = failureOf([&] { run(unreachable.getZones()); });
    EXPECT_LT(waited.elapsed(), 4000);
    EXPECT_TRUE(f.connection);
    EXPECT_TRUE(f.text.startsWith(QLatin1String("NetworkError: Connection timed out: no connection to the server within 0.5 s")))
        << f.text.toStdString();
}

TEST(RequestLimits, TheTestVariableCanOnlyShortenTheTimeouts) {
    struct Row {
        const char* value;
        qint64 connectMs, totalMs;
    };
    const Row rows[] = {
        {"", 15000, 60000},         {"200,700", 200, 700},       {"1,2", 50, 50},
        {"999999,999999", 15000, 60000}, {"abc,1", 15000, 60000}, {"100", 15000, 60000},
        {"0,100", 15000, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        qputenv("TOURNEL_TEST_TIMEOUTS", row.value);
        const RequestLimits limits = RequestLimits::standard();
        EXPECT_EQ(limits.connect.count(), row.connectMs);
        EXPECT_EQ(limits.total.count(), row.totalMs);
        EXPECT_EQ(limits.maxBodyBytes, qint64(64) << 20);
    }
    qunsetenv("TOURNEL_TEST_TIMEOUTS");
}

// The pairing server too: a start that is never answered ends the pairing with a network
// error instead of a spinner turning for ever.
TEST_F(HostileAnswers, APairingServerThatNeverAnswersEndsThePairing) {
    qputenv("TOURNEL_TEST_TIMEOUTS", "1000,1000");  // read as each request is made
    PairingService pairing(QString::fromStdString(server->pairingBaseUrl()), QStringLiteral("tournel"));
    addFault({{"path", "/api/v1/pairing/sessions/start"}, {"times", 1}, {"hang", true}});
    try {
        run(pairing.performFullPairing());
        ADD_FAILURE() << "the pairing went through";
    } catch (const PairingNetworkError& e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("Connection timed out"))) << e.what();
    }
    qunsetenv("TOURNEL_TEST_TIMEOUTS");
    EXPECT_EQ(pairing.state(), PairingState::error);
}

} // namespace
