// The admin API of the stand-in, driven through the application's ApiService, so that both
// sides are proven to speak the same forms.

#include "DevServerFixture.h"

#include <httplib.h>
#include "SeedQuality.h"

#include <QDate>

#include <algorithm>

using namespace tournel;
using namespace tournel::test;
using tournel::devserver::Json;

namespace {

// Returns a copy of the first matching element, or nullopt. The copy matters because callers pass
// temporary lists such as run(api->getZones()), and the result must outlive them.
template <class T, class F>
std::optional<T> findIf(const QList<T>& list, F&& pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? std::nullopt : std::optional<T>(*it);
}

std::pair<int, int> currentWeek() {
    int year = 0;
    // weekNumber writes the ISO year into year, which can differ from the calendar year near New
    // Year. That keeps the pair valid for the by-week endpoints.
    const int week = QDate::currentDate().weekNumber(&year);
    return {year, week};
}

} // namespace

TEST_F(DevServerTest, EveryListReadsWithTheAppsRecords) {
    // Each list operation parses into the application's records, and the demo has the
    // documented size.
    const std::vector<std::pair<const char*, std::function<qsizetype()>>> lists = {
        {"clients", [&] { return run(api->getClients()).size(); }},
        {"machines", [&] { return run(api->getMachines()).size(); }},
        {"machine types", [&] { return run(api->getMachineTypes()).size(); }},
        {"items", [&] { return run(api->getItems()).size(); }},
        {"categories", [&] { return run(api->getCategories()).size(); }},
        {"zones", [&] { return run(api->getZones()).size(); }},
        {"visit definitions", [&] { return run(api->getVisitDefinitions()).size(); }},
        {"operators", [&] { return run(api->getOperators()).size(); }},
        {"routes", [&] { return run(api->getRoutes()).size(); }},
        {"sync status", [&] { return run(api->getSyncStatus()).size(); }},
    };
    const std::map<std::string, qsizetype> minimum = {
        {"clients", 60}, {"machines", 150}, {"machine types", 5}, {"items", 25}, {"categories", 5},
        {"zones", 8},    {"visit definitions", 5}, {"operators", 8}, {"routes", 60}, {"sync status", 8}};
    for (const auto& [name, count] : lists)
        EXPECT_GE(count(), minimum.at(name)) << name;
}

TEST_F(DevServerTest, DemoClientsCarryPositionsOnOneIslandAndServerCounts) {
    const auto clients = run(api->getClients());
    int withGps = 0, critical = 0, friction = 0;
    for (const Client& c : clients) {
        // Each coordinate is checked on its own because either one may be absent. Present values
        // must lie within 0.4 degrees of the given centre.
        if (c.latitude) {
            ++withGps;
            EXPECT_NEAR(*c.latitude, -21.1, 0.4) << c.name.toStdString();
        }
        if (c.longitude)  // a client may have half a position
            EXPECT_NEAR(*c.longitude, 55.5, 0.4) << c.name.toStdString();
        critical += c.criticalMachineCount;
        friction += c.frictionMachineCount;
    }
    EXPECT_GE(withGps, 50);
    EXPECT_GT(critical, 0);
    EXPECT_GT(friction, 0);

    const auto machines = run(api->getMachines());
    auto count = [&](auto pred) { return std::count_if(machines.begin(), machines.end(), pred); };
    // The demo must include machines with a "uid:" serial, and machines with another serial that
    // contains ':' (such as the ":2" suffix seen later).
    EXPECT_GT(count([](const Machine& m) { return m.serialNumber.startsWith("uid:"); }), 0);
    EXPECT_GT(count([](const Machine& m) {
                  return !m.serialNumber.startsWith("uid:") && m.serialNumber.contains(':');
              }),
              0);
    // Also required: at least one machine with a pending serial, and at least one attached to a
    // client but without a location.
    EXPECT_GT(count([](const Machine& m) { return m.pendingSerial.has_value(); }), 0);
    EXPECT_GT(count([](const Machine& m) { return !m.locationId && m.clientId; }), 0);
}

TEST_F(DevServerTest, DemoSeedIsDeterministic) {
    auto names = [&] {
        QStringList out;
        for (const Client& c : run(api->getClients()))
            out << c.clientId + "|" + c.name + "|" + c.address;
        for (const Machine& m : run(api->getMachines()))
            out << m.serialNumber + "|" + m.clientId.value_or("") + "|" + m.locationId.value_or("");
        return out;
    };
    const QStringList first = names();
    // Restarts the server with the same options, then rebuilds the list with the same lambda.
    startServer(testOptions());
    EXPECT_EQ(names(), first);
}

TEST_F(DevServerTest, KeyIsCheckedOnEveryAdminRequest) {
    // With no key at all, a list request answers 401 with a non-empty message.
    run(api->clearApiKey());
    auto [status, message] = apiFailure([&] { run(api->getZones()); });
    EXPECT_EQ(status, 401);
    EXPECT_FALSE(message.isEmpty());

    run(api->setApiKey("not-a-key"));
    // A wrong key is refused as well, for a deleting request as much as for a read.
    EXPECT_EQ(apiFailure([&] { run(api->deleteZone("zone-saintdenis")); }).first, 401);
    EXPECT_EQ(apiFailure([&] { run(api->getClients()); }).first, 401);
}

TEST_F(DevServerTest, ReferenceRecordsCreateUpdateAndSoftDelete) {
    const Zone created = run(api->createZone(ZoneCreate{"zone-cilaos-2", "Cilaos haut"}));
    EXPECT_EQ(created.zoneId, "zone-cilaos-2");
    EXPECT_EQ(created.name, "Cilaos haut");
    // Creating a zone with an identifier that already exists answers 409.
    EXPECT_EQ(apiFailure([&] { run(api->createZone(ZoneCreate{"zone-cilaos-2", "Again"})); }).first, 409);

    run(api->updateZone("zone-cilaos-2", ZoneUpdate{"Cilaos"}));
    run(api->deleteZone("zone-cilaos-2"));
    const auto zone = findIf(run(api->getZones()), [](const Zone& z) { return z.zoneId == "zone-cilaos-2"; });
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->name, "Cilaos");
    // Deletion is soft: the zone keeps the name set by the update and stays in the list with
    // deletedAt set. Updating an unknown identifier answers 404.
    EXPECT_TRUE(zone->deletedAt.has_value());  // still listed, marked deleted
    EXPECT_EQ(apiFailure([&] { run(api->updateZone("zone-nowhere", ZoneUpdate{"X"})); }).first, 404);

    // The item is created without a category, and the following update must be able to set one.
    const Item item = run(api->createItem(ItemCreate{"item-sucreroux", "Sucre roux", std::nullopt, "kg", 1000}));
    EXPECT_FALSE(item.categoryId.has_value());
    run(api->updateItem("item-sucreroux", ItemUpdate{"Sucre roux", QString("cat-consommables"), "kg", 1000}));
    const auto items = run(api->getItems());
    EXPECT_EQ(findIf(items, [](const Item& i) { return i.itemId == "item-sucreroux"; })->categoryId,
              std::optional<QString>("cat-consommables"));

    const VisitDefinition visit = run(
        api->createVisitDefinition(VisitDefinitionCreate{"visit-2x-mardi-vendredi", "timesPerWeek", std::nullopt, {4, 1}}));
    // A "timesPerWeek" definition sent without a count comes back with none. The selected days
    // keep the order they were sent in, {4, 1}, rather than being sorted.
    EXPECT_EQ(visit.timesPerWeek, std::nullopt);
    EXPECT_EQ(visit.selectedDays, (QList<int>{4, 1}));

    const MachineType type = run(api->createMachineType(
        MachineTypeCreate{"mt-jurax8", "Jura X8", {"item-cafemouluarabica", "item-laitenpoudre"}}));
    EXPECT_EQ(type.itemIds, (QStringList{"item-cafemouluarabica", "item-laitenpoudre"}));
    run(api->addItemToMachineType("mt-jurax8", "item-sucreroux"));
    run(api->removeItemFromMachineType("mt-jurax8", "item-cafemouluarabica"));
    const auto types = run(api->getMachineTypes());
    // addItemToMachineType appends at the end and remove deletes one entry. The list therefore
    // goes from [cafemouluarabica, laitenpoudre] to [laitenpoudre, sucreroux].
    EXPECT_EQ(findIf(types, [](const MachineType& t) { return t.machineTypeId == "mt-jurax8"; })->itemIds,
              (QStringList{"item-laitenpoudre", "item-sucreroux"}));
}

TEST_F(DevServerTest, ClientsLocationsAndMachinesWithEncodedPathsAndServerCounts) {
    // Identifiers with a space, "/" and "?" reach the server percent-encoded and intact.
    ClientCreate body;
    // The identifier contains a space, "/" and "?", so it is only found again if every path
    // segment is percent-encoded.
    body.clientId = "client-a/b c?d";
    body.name = "Boulangerie Test";
    body.address = "1 rue de Paris, 97400 Saint-Denis";
    body.latitude = -20.88;
    body.longitude = 55.45;
    const Client client = run(api->createClient(body));
    EXPECT_EQ(client.clientId, "client-a/b c?d");
    EXPECT_EQ(client.machineCount, 0);

    const ClientLocation place = run(api->createClientLocation(
        "client-a/b c?d", ClientLocationCreate{QString("site:client-a/b c?d:accueil"), "client-a/b c?d", "Accueil"}));
    EXPECT_EQ(place.locationId, "site:client-a/b c?d:accueil");
    run(api->updateClientLocation("client-a/b c?d", place.locationId,
                                  ClientLocationUpdate{place.locationId, "client-a/b c?d", "Hall d'accueil"}));

    const QString existing = run(api->getMachines()).front().serialNumber;
    const Machine dup = run(api->createMachine(MachineCreate{existing, QString("mt-nectabrioup"),
                                                             QString("client-a/b c?d"), place.locationId}));
    // A serial that already exists is not refused. It is stored with ":2" appended.
    EXPECT_EQ(dup.serialNumber, existing + ":2");
    // A temporary "uid:" machine with no type and no location. It is only needed for the client's
    // counts.
    const Machine temp = run(api->createMachine(
        MachineCreate{"uid:mt-default:generic:default", std::nullopt, QString("client-a/b c?d"), std::nullopt}));
    const Machine slash = run(api->createMachine(MachineCreate{"SN/44?71", std::nullopt, QString("client-a/b c?d"), std::nullopt}));
    EXPECT_EQ(slash.serialNumber, "SN/44?71");
    // Giving this machine a location leaves the temporary machine as the only one without a
    // location. That is why the friction count below is 1.
    run(api->updateMachine("SN/44?71", MachineUpdate{"SN/44?71", std::nullopt, std::nullopt, place.locationId}));

    ClientUpdate update{"Boulangerie Test", "2 rue de Paris, 97400 Saint-Denis"};
    update.phone = "0262 00 00 00";
    // An empty text is sent as a value, unlike an absent optional, and the server treats it as
    // clearing the zone.
    update.zoneId = "";  // an empty text clears the zone
    run(api->updateClient("client-a/b c?d", update));

    const auto after = findIf(run(api->getClients()), [](const Client& c) { return c.clientId == "client-a/b c?d"; });
    ASSERT_TRUE(after);
    EXPECT_EQ(after->address, "2 rue de Paris, 97400 Saint-Denis");
    EXPECT_EQ(after->phone, std::optional<QString>("0262 00 00 00"));
    EXPECT_FALSE(after->zoneId.has_value());
    ASSERT_EQ(after->locations.size(), 1);
    EXPECT_EQ(after->locations[0].description, "Hall d'accueil");
    // The three machines created above are: the ":2" duplicate, the temporary "uid:" machine and
    // the "SN/44?71" machine.
    EXPECT_EQ(after->machineCount, 3);
    EXPECT_EQ(after->criticalMachineCount, 2);  // the ":2" duplicate and the "uid:" serial
    EXPECT_EQ(after->frictionMachineCount, 1);  // the temporary one has no location
    (void)temp;
}

TEST_F(DevServerTest, DeletingAClientTakesItsLocationsAndMachinesAlongAndRestoreBringsThemBack) {
    // The first client is used because the demo must give it locations for the cascade to be
    // visible.
    const Client victim = run(api->getClients()).front();
    ASSERT_FALSE(victim.locations.isEmpty());
    run(api->deleteClient(victim.clientId));

    const auto clients = run(api->getClients());
    const auto gone = findIf(clients, [&](const Client& c) { return c.clientId == victim.clientId; });
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->deletedAt.has_value());
    // The cascade marks every location of the deleted client, and every machine attached to it, as
    // deleted too.
    for (const ClientLocation& l : gone->locations)
        EXPECT_TRUE(l.deletedAt.has_value()) << l.locationId.toStdString();
    for (const Machine& m : run(api->getMachines()))
        if (m.clientId == victim.clientId)
            EXPECT_TRUE(m.deletedAt.has_value()) << m.serialNumber.toStdString();

    const auto bin = run(api->getBinItems("clients"));
    const auto item = findIf(bin, [&](const BinItem& b) { return b.id == victim.clientId; });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name, victim.name);
    // The bin entry lists at least one cascaded record. Its sync flag stays false because no
    // device has synchronised since the deletion.
    EXPECT_FALSE(item->allDevicesSynced);  // nobody has synchronised since
    EXPECT_GE(item->cascadedItems.size(), 1);

    run(api->restoreBinItem("clients", victim.clientId));
    const auto back = findIf(run(api->getClients()), [&](const Client& c) { return c.clientId == victim.clientId; });
    EXPECT_FALSE(back->deletedAt.has_value());
    // After restore, the client is live again with its original machine count, so the cascaded
    // machines came back too. It also leaves the bin.
    EXPECT_EQ(back->machineCount, victim.machineCount);
    EXPECT_FALSE(findIf(run(api->getBinItems("clients")), [&](const BinItem& b) { return b.id == victim.clientId; }));
}

TEST_F(DevServerTest, BinListsEveryTypeWithReferencesAndSyncState) {
    // One seeded deleted record per bin type, found by name. Each type must list its own.
    const std::vector<std::pair<QString, QString>> seeded = {
        {"zones", "Cilaos"},
        {"clients", "Snack Le Cocotier"},
        {"client_locations", "Ancien local"},
        {"visit_definitions", "1×/wk (Sa)"},
        {"categories", "Snacking"},
        {"items", "Soupe déshydratée"},
        {"machine_types", "Wittenborg 9100"},
        {"machines", "KT-309117"},
    };
    for (const auto& [type, name] : seeded) {
        const auto items = run(api->getBinItems(type));
        EXPECT_TRUE(findIf(items, [&](const BinItem& b) { return b.name == name; })) << type.toStdString();
    }
    const auto zones = run(api->getBinItems("zones"));
    // The first deleted zone still has active references, and the count must equal the number of
    // references listed.
    EXPECT_EQ(zones.front().activeReferenceCount, zones.front().activeReferences.size());
    EXPECT_GT(zones.front().activeReferenceCount, 0);
    const auto places = run(api->getBinItems("client_locations"));
    // A deleted location names its parent client. An unknown bin type answers 400.
    EXPECT_FALSE(findIf(places, [](const BinItem& b) { return b.name == "Ancien local"; })->parentName.isEmpty());
    EXPECT_EQ(apiFailure([&] { run(api->getBinItems("planets")); }).first, 400);
}

TEST_F(DevServerTest, PurgeWaitsUntilEveryDeviceHasSynchronised) {
    run(api->deleteZone("zone-saintleu"));
    // Purging right after deletion is refused with 409, and the message starts with "Sync
    // incomplete".
    auto [status, message] = apiFailure([&] { run(api->purgeBinItem("zones", "zone-saintleu")); });
    EXPECT_EQ(status, 409);
    EXPECT_TRUE(message.startsWith("Sync incomplete")) << message.toStdString();

    // Once every device has synchronised, the bin flags the zone as synced and the purge goes
    // through.
    syncAllDevices();
    const auto item = findIf(run(api->getBinItems("zones")), [](const BinItem& b) { return b.id == "zone-saintleu"; });
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->allDevicesSynced);
    run(api->purgeBinItem("zones", "zone-saintleu"));

    EXPECT_FALSE(findIf(run(api->getZones()), [](const Zone& z) { return z.zoneId == "zone-saintleu"; }));
    // The purge removes the zone itself and also clears it from every client that pointed to it. A
    // second purge answers 404.
    for (const Client& c : run(api->getClients()))
        EXPECT_NE(c.zoneId, std::optional<QString>("zone-saintleu"));  // links removed
    EXPECT_EQ(apiFailure([&] { run(api->purgeBinItem("zones", "zone-saintleu")); }).first, 404);
}

TEST_F(DevServerTest, RoutesByWeekWithLinksAndVanStock) {
    const auto [year, week] = currentWeek();
    const auto seeded = run(api->getRoutesByWeek(year, week));
    ASSERT_FALSE(seeded.isEmpty());
    for (const RouteModel& r : seeded) {
        EXPECT_EQ(r.year, year);
        EXPECT_EQ(r.weekNumber, week);
    }
    const auto operators = run(api->getOperators());
    QStringList busy;
    for (const RouteModel& r : seeded)
        busy << r.employeeId.value_or("");
    // Picks an operator with no route in the seeded week, so the new route does not share an
    // operator with an existing one.
    const auto idle = findIf(operators, [&](const Operator& o) { return !busy.contains(o.employeeId); });
    ASSERT_TRUE(idle);  // the demo leaves operators without a route this week

    const RouteModel route = run(api->createRoute(RouteCreate{idle->employeeId, year, week}));
    EXPECT_EQ(route.employeeId, idle->employeeId);
    EXPECT_TRUE(route.clientIds.isEmpty());
    const Client client = run(api->getClients()).back();
    const Machine machine = run(api->getMachines()).front();
    run(api->addClientToRoute(route.routeId, client.clientId));
    run(api->addMachineToRoute(route.routeId, machine.serialNumber));
    // Van stock is sent as a whole list. It must read back with the same items, quantities and
    // order.
    run(api->setVanStock(route.routeId, {VanStockItem{"item-cafemouluarabica", 2.5}, VanStockItem{"item-gobelets20cl", 4}}));

    // Fetches the week again on every call, so each check sees the server's current state.
    auto current = [&] {
        return *findIf(run(api->getRoutesByWeek(year, week)), [&](const RouteModel& r) { return r.routeId == route.routeId; });
    };
    RouteModel after = current();
    EXPECT_EQ(after.clientIds, QStringList{client.clientId});
    EXPECT_EQ(after.machineIds, QStringList{machine.serialNumber});
    EXPECT_EQ(after.vanStock, (QList<VanStockItem>{{"item-cafemouluarabica", 2.5}, {"item-gobelets20cl", 4}}));

    run(api->removeMachineFromRoute(route.routeId, machine.serialNumber));
    // Removing the only machine and clearing the stock must leave both lists empty.
    run(api->clearVanStock(route.routeId));
    after = current();
    EXPECT_TRUE(after.machineIds.isEmpty());
    EXPECT_TRUE(after.vanStock.isEmpty());

    run(api->deleteRoute(route.routeId));
    EXPECT_FALSE(findIf(run(api->getRoutes()), [&](const RouteModel& r) { return r.routeId == route.routeId; }));
    // A week with no seeded routes answers an empty list, not an error.
    EXPECT_TRUE(run(api->getRoutesByWeek(1999, 1)).isEmpty());
}

TEST_F(DevServerTest, DailySummaryOfTheCurrentWeekCoversTheDocumentedShapes) {
    const auto [year, week] = currentWeek();
    const DailySummaryResponse summary = run(api->getDailySummary(year, week));
    EXPECT_EQ(summary.year, year);
    EXPECT_EQ(summary.weekNumber, week);
    EXPECT_FALSE(summary.weekStartDate.isEmpty());
    ASSERT_FALSE(summary.operators.isEmpty());

    // Each flag records that some documented shape occurs somewhere in the week. The checks after
    // the loop require the day, client, offset and unit shapes.
    bool dayWithoutList = false, clientWithoutVisits = false, utc = false, offset = false;
    QSet<QString> units;
    for (const OperatorSummary& op : summary.operators) {
        EXPECT_FALSE(op.operatorName.isEmpty());
        for (const DaySummary& day : op.days) {
            // A day may have no client list at all, which is different from an empty list. There
            // is nothing to inspect in it, so it is skipped.
            if (!day.clients) {
                dayWithoutList = true;
                continue;
            }
            for (const ClientVisits& c : *day.clients) {
                clientWithoutVisits |= c.visits.isEmpty();
                // A client never has more visits in a day than machines in total.
                EXPECT_LE(c.visits.size(), c.totalMachines);
                for (const MachineVisit& v : c.visits) {
                    utc |= v.visitTime.endsWith('Z');
                    offset |= v.visitTime.endsWith("+04:00");
                    for (const RefillItem& i : v.items)
                        units << i.unit;
                }
            }
        }
    }
    EXPECT_TRUE(dayWithoutList);
    EXPECT_TRUE(clientWithoutVisits);
    EXPECT_TRUE(offset);
    // Both gram and kilogram units must occur among the refill items. On failure the units found
    // are printed.
    EXPECT_TRUE(units.contains("g") && units.contains("kg")) << units.values().join(',').toStdString();

    // The same week asked twice answers the same.
    EXPECT_EQ(run(api->getDailySummary(year, week)), summary);
    (void)utc;
}

TEST_F(DevServerTest, BatchReturnsPastWeeksAfterTheFirstWeek) {
    const auto [year, week] = currentWeek();
    // Year 0 and week 0 ask for the batch from the start.
    const auto all = run(api->getDailySummaryBatch(0, 0));
    // The 30 weeks before the current one (routes, then archive) but the week the company was closed.
    ASSERT_EQ(all.weeks.size(), 29);
    for (const DailySummaryResponse& w : all.weeks)
        EXPECT_LT(std::make_pair(w.year, w.weekNumber), std::make_pair(year, week));
    EXPECT_FALSE(all.weeks.front().operators.isEmpty());

    const auto& third = all.weeks[2];
    // The third week is used as a cursor. The answer starts at the week after it and leaves out
    // the cursor itself: 29 weeks minus the first 3 gives 26.
    const auto later = run(api->getDailySummaryBatch(third.year, third.weekNumber));
    ASSERT_EQ(later.weeks.size(), 26);
    EXPECT_EQ(later.weeks.front(), all.weeks[3]);
    // With the current week as the cursor, no past weeks follow, so the batch is empty.
    EXPECT_TRUE(run(api->getDailySummaryBatch(year, week)).weeks.isEmpty());
}

TEST_F(DevServerTest, BadBodiesAndUnknownPathsAnswerWithAnErrorObject) {
    // A raw HTTP client is used instead of ApiService, so bodies that ApiService could never
    // produce can be sent.
    auto c = apiClient();
    const std::vector<std::tuple<std::string, std::string, std::string, int>> cases = {
        {"POST", "/api/admin/zones", "{not json", 400},
        {"POST", "/api/admin/zones", R"({"zone_id": "zone-x"})", 400},
        {"POST", "/api/admin/items", R"({"item_id": "i", "name": "n", "unit": "g", "conversion_factor": "1"})", 400},
        {"PUT", "/api/admin/routes/route-nowhere/van-stock", "[]", 404},
        {"GET", "/api/admin/refills/daily-summary?year=2026", "", 400},
        {"GET", "/api/admin/nothing-here", "", 404},
        {"DELETE", "/api/admin/machines/NO-SUCH", "", 404},
    };
    for (const auto& [method, path, body, status] : cases) {
        // The chained conditions pick the HTTP verb. Any method other than GET, POST or PUT is
        // sent as DELETE.
        httplib::Result res = method == "GET"    ? c.Get(path.c_str())
                              : method == "POST" ? c.Post(path.c_str(), body, "application/json")
                              : method == "PUT"  ? c.Put(path.c_str(), body, "application/json")
                                                 : c.Delete(path.c_str());
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, status) << method << " " << path;
        // With a null callback and exceptions disabled, a body that is not JSON parses to a
        // discarded value instead of throwing. The check below then fails normally instead of
        // aborting the test.
        const Json error = Json::parse(res->body, nullptr, false);
        EXPECT_TRUE(error.is_object() && error["error"].is_string()) << res->body;
    }
}

TEST_F(DevServerTest, FaultSwitchesShapeTheNextAnswers) {
    // A rule with "times" 1 applies to one matching request. Its "error" text becomes the message
    // ApiService reports.
    addFault({{"path", "/api/admin/zones"}, {"status", 503}, {"body", R"({"error": "Maintenance"})"}, {"times", 1}});
    auto [status, message] = apiFailure([&] { run(api->getZones()); });
    EXPECT_EQ(status, 503);
    EXPECT_EQ(message, "Maintenance");
    // The next request after the fault answers normally.
    EXPECT_NO_THROW(run(api->getZones()));  // the switch was for one request

    // The wildcard path matches any admin request. A malformed body is reported as -1 rather than
    // as an HTTP status.
    addFault({{"path", "/api/admin/*"}, {"malformed", true}, {"times", 1}});
    auto malformed = apiFailure([&] { run(api->getItems()); });
    EXPECT_EQ(malformed.first, -1);  // a format error, not an API error

    addFault({{"path", "/api/admin/categories"}, {"drop", true}, {"times", 1}});
    // A dropped connection is also reported as -1, and it must still carry a message.
    auto dropped = apiFailure([&] { run(api->getCategories()); });
    EXPECT_EQ(dropped.first, -1);
    EXPECT_FALSE(dropped.second.isEmpty());

    addFault({{"path", "/api/admin/operators"}, {"delay_ms", 200}, {"times", 1}});
    // A delay of 200 ms only slows the answer. The full list of 8 operators still arrives.
    EXPECT_EQ(run(api->getOperators()).size(), 8);  // late but whole
}

TEST(DevServerScale, ScaleSeedGrowsWithN) {
    // "scale:300" seeds 300 generated clients in addition to the quality clients.
    devserver::DevServer server(testOptions("scale:300"));
    server.start();
    httplib::Client c("127.0.0.1", server.apiPort());
    c.set_default_headers({{"Authorization", std::string("Bearer ") + kTestKey}});
    auto live = [&](const char* path) {
        auto res = c.Get(path);
        const Json list = Json::parse(res->body);
        // Counts only records without a "deleted_at" key, so soft-deleted demo records do not
        // inflate the totals.
        return std::count_if(list.begin(), list.end(), [](const Json& r) { return !r.contains("deleted_at"); });
    };
    EXPECT_EQ(live("/api/admin/clients"), 300 + devserver::kQualityClientCount);
    EXPECT_GE(live("/api/admin/machines"), 1200);
    EXPECT_GE(live("/api/admin/operators"), 8);
    // A scale argument that is not a number is refused with std::invalid_argument when start is
    // called.
    EXPECT_THROW(devserver::DevServer(testOptions("scale:lots")).start(), std::invalid_argument);
}

TEST(DevServerPersistence, FileDatabaseKeepsChangesAcrossRestarts) {
    QTemporaryDir dir;
    auto options = testOptions();
    // A file path makes the server keep its database on disk instead of in memory.
    options.dbPath = dir.filePath("devserver.db").toStdString();
    auto zoneNames = [](devserver::DevServer& s) {
        httplib::Client c("127.0.0.1", s.apiPort());
        c.set_default_headers({{"Authorization", std::string("Bearer ") + kTestKey}});
        return Json::parse(c.Get("/api/admin/zones")->body);
    };
    Json before;
    {
        // The inner scope stops and destroys the first server before the second one opens the same
        // file.
        devserver::DevServer server(options);
        server.start();
        httplib::Client c("127.0.0.1", server.apiPort());
        c.set_default_headers({{"Authorization", std::string("Bearer ") + kTestKey}});
        ASSERT_EQ(c.Post("/api/admin/zones", R"({"zone_id": "zone-salazie", "name": "Salazie"})",
                         "application/json")->status,
                  201);
        before = zoneNames(server);
    }
    devserver::DevServer again(options);  // not seeded a second time
    again.start();
    // The second server must list the same zones, including the one created before the restart.
    EXPECT_EQ(zoneNames(again), before);
}
