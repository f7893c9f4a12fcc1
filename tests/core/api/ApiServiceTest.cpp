/*
 * Tests ApiService against a loopback HTTP server that records each request and replays canned
 * answers. It covers the headers and the stored API key, how error bodies become messages, the
 * status codes each kind of operation accepts, paths, queries and percent-encoded ids, and
 * transport failures. In the fixture, `server.answer` sets the next reply and `server.last()`
 * returns the last request received.
 */
#include "LoopbackServer.h"
#include "TestUtil.h"
#include "api/ApiService.h"
#include "storage/SecretStore.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tournel;
using tournel::test::LoopbackServer;
using tournel::test::run;

namespace {

class ApiServiceTest : public ::testing::Test {
protected:
    // Declaration order matters: the directory exists before the secret store that uses its path,
    // and the store before the service that holds it, with destruction in reverse.
    QTemporaryDir dir;
    FileSecretStore secrets{dir.filePath("secrets.ini")};
    LoopbackServer server;
    ApiService api{secrets};

    // Every fixture service uses the server's URL with "/api" appended, which is why the expected
    // paths start with "/api/admin".
    void SetUp() override { run(api.init(server.baseUrl() + "/api")); }

    template <class F>
    QString failureText(F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return errorText(e);
        }
        return "no failure";
    }
};

// Content-type is sent on every request, including GET. The key appears as "Bearer <key>" only
// after setApiKey and is also written to the secret store under "api_key".
TEST_F(ApiServiceTest, HeadersCarryContentTypeAlwaysAndTheKeyOnlyWhenHeld) {
    server.answer(200, "[]");
    run(api.getZones());
    auto r = server.last();
    EXPECT_EQ(r.header("content-type"), "application/json");
    EXPECT_FALSE(r.hasHeader("authorization"));
    EXPECT_FALSE(api.hasApiKey());

    run(api.setApiKey("k-42"));
    run(api.deleteZone("zone-a"));
    r = server.last();
    EXPECT_EQ(r.header("content-type"), "application/json");
    EXPECT_EQ(r.header("authorization"), "Bearer k-42");
    EXPECT_EQ(run(secrets.read("api_key")), std::optional<QString>("k-42"));

    run(api.setApiKey(""));  // an empty key still sends the header, with nothing after "Bearer"
    run(api.getZones());
    EXPECT_TRUE(server.last().hasHeader("authorization"));
    EXPECT_EQ(QString::fromStdString(server.last().header("authorization")).trimmed(), "Bearer");
    EXPECT_FALSE(api.hasApiKey());

    // Clearing removes both the header and the stored value.
    run(api.clearApiKey());
    run(api.getZones());
    EXPECT_FALSE(server.last().hasHeader("authorization"));
    EXPECT_EQ(run(secrets.read("api_key")), std::nullopt);
}

// A second service reading the same store picks up the saved key during init.
TEST_F(ApiServiceTest, StoredKeyIsLoadedByInit) {
    run(secrets.write("api_key", "stored"));
    ApiService other(secrets);
    run(other.init(server.baseUrl()));
    EXPECT_TRUE(other.hasApiKey());
    server.answer(200, "[]");
    run(other.getZones());
    EXPECT_EQ(server.last().header("authorization"), "Bearer stored");
}

struct ErrorCase {
    const char* name;
    int status;
    const char* body;
    const char* contentType;
    // These hold the complete expected text, with the exception kind before the status code.
    const char* readingText;  // text of the failure of a reading operation
    const char* writingText;  // text of the failure of a writing operation
};

class ErrorMessages : public ApiServiceTest, public ::testing::WithParamInterface<ErrorCase> {};

// One canned reply goes to a reading operation and to a writing one. For reading, a JSON object's
// string "error" member becomes the message, a missing or null one gives "Unknown error", and any
// other body is kept raw. Writing always keeps the raw body.
TEST_P(ErrorMessages, ReadingExtractsErrorWritingKeepsRawBody) {
    const ErrorCase& c = GetParam();
    server.answer(c.status, c.body, c.contentType);
    EXPECT_EQ(failureText([&] { run(api.getClients()); }).toStdString(), c.readingText);
    EXPECT_EQ(failureText([&] { run(api.updateZone("z", ZoneUpdate{"n"})); }).toStdString(), c.writingText);
}

const ErrorCase kErrors[] = {
    {"jsonWithError", 401, R"({"error":"Invalid API key"})", "application/json",
     "ApiException: 401 - Invalid API key", R"(ApiException: 401 - {"error":"Invalid API key"})"},
    {"jsonWithoutError", 500, R"({"detail":"x"})", "application/json", "ApiException: 500 - Unknown error",
     R"(ApiException: 500 - {"detail":"x"})"},
    {"jsonNullError", 404, R"({"error":null})", "application/json", "ApiException: 404 - Unknown error",
     R"(ApiException: 404 - {"error":null})"},
    {"errorNotAText", 400, R"({"error":42})", "application/json", R"(ApiException: 400 - {"error":42})",
     R"(ApiException: 400 - {"error":42})"},
    {"htmlBody", 502, "<html>Bad Gateway</html>", "text/html", "ApiException: 502 - <html>Bad Gateway</html>",
     "ApiException: 502 - <html>Bad Gateway</html>"},
    {"jsonArray", 503, "[1]", "application/json", "ApiException: 503 - [1]", "ApiException: 503 - [1]"},
};

INSTANTIATE_TEST_SUITE_P(Rules, ErrorMessages, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// All three replies give "café": a non-JSON body without a charset is read as Latin-1, a declared
// UTF-8 charset is honoured, and a JSON body is read as UTF-8.
TEST_F(ApiServiceTest, BodyTextFollowsTheCharsetRules) {
    // "é" in Latin-1 is one byte 0xE9; without a charset a non-JSON body is read as Latin-1.
    server.answer(500, std::string("caf\xE9"), "text/plain");
    EXPECT_EQ(failureText([&] { run(api.getZones()); }), QStringLiteral("ApiException: 500 - café"));
    server.answer(500, std::string("caf\xC3\xA9"), "text/plain; charset=utf-8");
    EXPECT_EQ(failureText([&] { run(api.getZones()); }), QStringLiteral("ApiException: 500 - café"));
    server.answer(500, std::string(R"({"error":"caf)") + "\xC3\xA9\"}", "application/json");
    EXPECT_EQ(failureText([&] { run(api.getZones()); }), QStringLiteral("ApiException: 500 - café"));
}

// An empty 204 body is read as an empty object, which is not a list and so fails; a body of "null"
// gives an empty list.
TEST_F(ApiServiceTest, EmptyAnswerIsAnEmptyObjectSoAListFailsWithAFormatError) {
    server.answer(204, "", "");
    EXPECT_THROW(run(api.getZones()), FormatError);
    server.answer(200, "null");
    EXPECT_TRUE(run(api.getZones()).isEmpty());
}

// The result keeps the server's order, and a bad value is reported by its path, "[1].name" being
// the name of the second element. A single object where a list is expected is also a FormatError.
TEST_F(ApiServiceTest, ListsKeepTheServerOrderAndNameTheBadValue) {
    server.answer(200, R"([{"zone_id":"z2","name":"B"},{"zone_id":"z1","name":"A"}])");
    const auto zones = run(api.getZones());
    ASSERT_EQ(zones.size(), 2);
    EXPECT_EQ(zones[0].zoneId, "z2");
    server.answer(200, R"([{"zone_id":"z2","name":"B"},{"zone_id":"z1","name":7}])");
    try {
        run(api.getZones());
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_EQ(e.path(), "[1].name");
    }
    server.answer(200, R"({"zone_id":"z1"})");
    EXPECT_THROW(run(api.getZones()), FormatError);
}

// Creation accepts only 201; a 200 with a well-formed body still fails and quotes that body.
TEST_F(ApiServiceTest, CreatingNeeds201) {
    server.answer(201, R"({"zone_id":"zone-nord","name":"Nord"})");
    const Zone z = run(api.createZone(ZoneCreate{"zone-nord", "Nord"}));
    EXPECT_EQ(z.name, "Nord");
    const auto r = server.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/admin/zones");
    EXPECT_EQ(r.body, R"({"zone_id":"zone-nord","name":"Nord"})");

    server.answer(200, R"({"zone_id":"zone-nord","name":"Nord"})");
    EXPECT_EQ(failureText([&] { run(api.createZone(ZoneCreate{"zone-nord", "Nord"})); }),
              R"(ApiException: 200 - {"zone_id":"zone-nord","name":"Nord"})");
}

// A 201 fails deletion and update, and route linking accepts both 200 and 201. A 204 fails linking
// a machine.
TEST_F(ApiServiceTest, UpdatingAndDeletingNeed200LinkingTakes200Or201) {
    server.answer(201, "");
    EXPECT_THROW(run(api.deleteZone("z")), ApiException);
    EXPECT_THROW(run(api.updateZone("z", ZoneUpdate{"n"})), ApiException);
    EXPECT_NO_THROW(run(api.addClientToRoute("r1", "c1")));
    server.answer(200, "");
    EXPECT_NO_THROW(run(api.addClientToRoute("r1", "c1")));
    EXPECT_NO_THROW(run(api.deleteZone("z")));
    server.answer(204, "", "");
    EXPECT_THROW(run(api.addMachineToRoute("r1", "m1")), ApiException);
}

// On a 409, purging uses the string "error" member, or "Sync incomplete" when it is null, and
// keeps the status code. A 409 whose body is not JSON is a FormatError. Other failing statuses
// quote the raw body, and 200 succeeds. The request body uses camelCase keys.
TEST_F(ApiServiceTest, PurgeConflictUsesTheErrorMemberOrSyncIncomplete) {
    server.answer(409, R"({"error":null})");
    try {
        run(api.purgeBinItem("clients", "client-a"));
        FAIL();
    } catch (const ApiException& e) {
        EXPECT_EQ(e.statusCode(), 409);
        EXPECT_EQ(e.message(), "Sync incomplete");
    }
    EXPECT_EQ(server.last().body, R"({"entityType":"clients","entityId":"client-a"})");
    server.answer(409, R"({"error":"2 devices not synced"})");
    EXPECT_EQ(failureText([&] { run(api.purgeBinItem("clients", "c")); }),
              "ApiException: 409 - 2 devices not synced");
    server.answer(409, "not json", "text/plain");
    EXPECT_THROW(run(api.purgeBinItem("clients", "c")), FormatError);
    server.answer(500, R"({"error":"x"})");
    EXPECT_EQ(failureText([&] { run(api.purgeBinItem("clients", "c")); }), R"(ApiException: 500 - {"error":"x"})");
    server.answer(200, "");
    EXPECT_NO_THROW(run(api.purgeBinItem("clients", "c")));
}

TEST_F(ApiServiceTest, PathsAndQueries) {
    server.answer(200, R"({"weeks":[]})");
    struct Case {
        std::function<void()> call;
        std::string target;
    };
    // Refill paths answer 500 and their failures are swallowed by failureText, because only the
    // request target is checked. Zero arguments are left out of the query: (0,0) gives none and
    // (2024,0) gives only from_year.
    server.handle([](const test::RecordedRequest& r) {
        if (r.path.find("/refills/") != std::string::npos)
            return test::CannedAnswer{500, R"({"error":"x"})"};
        return test::CannedAnswer{200, "[]"};
    });
    const std::vector<Case> cases = {
        {[&] { run(api.getRoutesByWeek(2025, 3)); }, "/api/admin/routes/by-week/2025/3"},
        {[&] { (void)failureText([&] { run(api.getDailySummaryBatch(0, 0)); }); }, "/api/admin/refills/daily-summary/batch"},
        {[&] { (void)failureText([&] { run(api.getDailySummaryBatch(2024, 0)); }); },
         "/api/admin/refills/daily-summary/batch?from_year=2024"},
        {[&] { (void)failureText([&] { run(api.getDailySummaryBatch(2024, 51)); }); },
         "/api/admin/refills/daily-summary/batch?from_year=2024&from_week=51"},
        {[&] { (void)failureText([&] { run(api.getDailySummary(2026, 1)); }); },
         "/api/admin/refills/daily-summary?year=2026&week=1"},
        {[&] { run(api.getBinItems("machine_types")); }, "/api/admin/bin?type=machine_types"},
        {[&] { run(api.getVisitDefinitions()); }, "/api/admin/visits"},
        {[&] { run(api.getMachineTypes()); }, "/api/admin/machine-types"},
    };
    for (const auto& c : cases) {
        c.call();
        EXPECT_EQ(server.last().target, c.target);
    }
}

TEST_F(ApiServiceTest, EveryPathVariableIsPercentEncoded) {
    server.answer(200, "");
    // Characters such as '/', '?', ' ' and ':' in ids are percent-encoded, while hyphenated ids
    // pass unchanged.
    run(api.updateMachine("SN/12?x", MachineUpdate{"SN/12?x", {}, {}, {}}));
    EXPECT_EQ(server.last().target, "/api/admin/machines/SN%2F12%3Fx");
    run(api.deleteClientLocation("client a/b", "site:client-a:hall"));
    EXPECT_EQ(server.last().target, "/api/admin/clients/client%20a%2Fb/locations/site%3Aclient-a%3Ahall");
    run(api.removeItemFromMachineType("mt-krea", "item-cafe"));
    EXPECT_EQ(server.last().target, "/api/admin/machine-types/mt-krea/items/item-cafe");
}

// The plain resources share one shape: the list at the resource's path, the record's id
// percent-encoded after it for an update (PUT, 200) and a deletion (DELETE, no body, 200).
TEST_F(ApiServiceTest, PlainResourcesShareOneShape) {
    struct Case {
        const char* path;
        std::function<void()> list, update, remove;
    };
    // The id holds a slash, a space and a question mark, which encode as "a%2Fb%20c%3F".
    const QString id = QStringLiteral("a/b c?");
    const std::vector<Case> cases = {
        {"/api/admin/clients", [&] { run(api.getClients()); }, [&] { run(api.updateClient(id, {})); },
         [&] { run(api.deleteClient(id)); }},
        {"/api/admin/machines", [&] { run(api.getMachines()); }, [&] { run(api.updateMachine(id, {})); },
         [&] { run(api.deleteMachine(id)); }},
        {"/api/admin/machine-types", [&] { run(api.getMachineTypes()); },
         [&] { run(api.updateMachineType(id, {})); }, [&] { run(api.deleteMachineType(id)); }},
        {"/api/admin/items", [&] { run(api.getItems()); }, [&] { run(api.updateItem(id, {})); },
         [&] { run(api.deleteItem(id)); }},
        {"/api/admin/categories", [&] { run(api.getCategories()); },
         [&] { run(api.updateCategory(id, {})); }, [&] { run(api.deleteCategory(id)); }},
        {"/api/admin/zones", [&] { run(api.getZones()); }, [&] { run(api.updateZone(id, {})); },
         [&] { run(api.deleteZone(id)); }},
        {"/api/admin/visits", [&] { run(api.getVisitDefinitions()); },
         [&] { run(api.updateVisitDefinition(id, {})); }, [&] { run(api.deleteVisitDefinition(id)); }},
        {"/api/admin/routes", [&] { run(api.getRoutes()); }, nullptr, [&] { run(api.deleteRoute(id)); }},
        {"/api/admin/operators", [&] { run(api.getOperators()); }, nullptr, nullptr},
        // The generic operations themselves, as other code calls them.
        {"/api/admin/zones", [&] { run(api.list<Zone>()); }, [&] { run(api.update<Zone>(id, {})); },
         [&] { run(api.remove<Zone>(id)); }},
    };
    // One canned 200 reply of "[]" serves every list, update and delete in the loop.
    server.answer(200, "[]");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        c.list();
        EXPECT_EQ(server.last().method, "GET");
        EXPECT_EQ(server.last().target, c.path);
        // A null update or remove means that resource is checked only for the operations it has.
        if (c.update) {
            c.update();
            EXPECT_EQ(server.last().method, "PUT");
            EXPECT_EQ(server.last().target, std::string(c.path) + "/a%2Fb%20c%3F");
        }
        if (c.remove) {
            c.remove();
            const auto r = server.last();
            EXPECT_EQ(r.method, "DELETE");
            EXPECT_EQ(r.target, std::string(c.path) + "/a%2Fb%20c%3F");
            // A deletion sends an explicit zero content length and no body.
            EXPECT_EQ(r.header("content-length"), "0");
            EXPECT_TRUE(r.body.empty());
        }
    }
    // The generic operations reject 201 just like the named ones.
    server.answer(201, "");
    EXPECT_THROW(run(api.remove<Item>("x")), ApiException);
    EXPECT_THROW(run(api.update<Category>("x", {})), ApiException);
}

// Items keep the given order, and each quantity is written as a floating number, so 1 becomes 1.0.
TEST_F(ApiServiceTest, VanStockIsSentAsAnArrayInTheGivenOrder) {
    server.answer(200, "");
    run(api.setVanStock("route-1", {VanStockItem{"item-b", 2.5}, VanStockItem{"item-a", 1}}));
    const auto r = server.last();
    EXPECT_EQ(r.method, "PUT");
    EXPECT_EQ(r.target, "/api/admin/routes/route-1/van-stock");
    EXPECT_EQ(r.body, R"([{"item_id":"item-b","loaded_quantity":2.5},{"item_id":"item-a","loaded_quantity":1.0}])");
}

TEST(ApiServiceTransport, ClosedPortIsANetworkErrorSayingConnectionRefused) {
    QTemporaryDir dir;
    FileSecretStore secrets(dir.filePath("secrets.ini"));
    // The system hands out a free port, which is then closed so that connecting to it is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    ApiService api(secrets);
    run(api.init(QStringLiteral("http://127.0.0.1:%1/api").arg(port)));
    try {
        run(api.getClients());
        FAIL();
    } catch (const NetworkError& e) {
        EXPECT_TRUE(e.text().contains("Connection refused")) << e.text().toStdString();
    }
}

// A request still waiting when the service goes ends at once with a network error: nothing
// is left waiting on a reply that no longer exists (the program may never spin its event
// loop again).
TEST(ApiServiceTransport, RequestInFlightEndsWhenTheServiceGoes) {
    QTemporaryDir dir;
    FileSecretStore secrets(dir.filePath("secrets.ini"));
    QTcpServer silent;  // takes the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    auto api = std::make_unique<ApiService>(secrets);
    run(api->init(QStringLiteral("http://127.0.0.1:%1/api").arg(silent.serverPort())));
    // The task starts the request at once; waiting for the pending connection ensures it is in
    // flight before the service goes.
    QCoro::Task<QList<Client>> clients = api->getClients();
    ASSERT_TRUE(tournel::test::spinUntil([&] { return silent.hasPendingConnections(); }));
    ASSERT_FALSE(clients.isReady());

    api.reset();
    // The task completes as soon as the service is destroyed, with no spin of the event loop, and
    // running it rethrows the NetworkError.
    EXPECT_TRUE(clients.isReady());
    EXPECT_THROW(run(std::move(clients)), NetworkError);
}

} // namespace
