// The clients panel's state against the in-process stand-in server: load, search, zone filter
// and order through the list model, row texts and badges, the side panel's identity, deletion,
// overlapping loads and a panel closed mid-request.

#include "ClientsListContentState.h"
#include "DevServerFixture.h"
#include "TsTranslator.h"
#include "feedback/SnackBar.h"
#include "quality/CompletionBadges.h"

#include <QSignalSpy>

#include <memory>

using namespace tournel;
using namespace tournel::test;

namespace {

class ClientsStateTest : public DevServerTest {
protected:
    std::unique_ptr<ClientsListContentState> state;
    // Every SnackBar text shown since SetUp, in order; tests read `last()` for the newest one or
    // clear it before a step that should stay silent.
    QStringList notices;
    // Kept so TearDown can drop the lambda, which captures `this`, before the fixture goes away.
    QMetaObject::Connection noticeConnection;

    void SetUp() override {
        // The server has to be running before makeState, because the state is handed `api` at
        // construction.
        startServer(testOptions("none"));
        noticeConnection = QObject::connect(&SnackBar::instance(), &SnackBar::shown,
                                            [this](const QString& text, int, int) { notices << text; });
        state = makeState();
    }
    void TearDown() override {
        // Disconnected before the state is reset, so a notice raised while the state is destroyed
        // never reaches a fixture that is being torn down.
        QObject::disconnect(noticeConnection);
        state.reset();
    }

    // Builds a state wired to the current `api`; used by SetUp and again after a test destroys the
    // first state on purpose.
    std::unique_ptr<ClientsListContentState> makeState() {
        auto s = std::make_unique<ClientsListContentState>();
        s->setApiService(api.get());
        return s;
    }
    // Waits for a load the state started by itself, as after `formSaved` or a deletion, rather
    // than one awaited through `run`.
    void waitLoaded() { ASSERT_TRUE(spinUntil([&] { return !state->loading(); })); }

    void addZone(const QString& id, const QString& name) { run(api->createZone({id, name})); }
    void addVisit(const QString& id, const QString& type, QList<int> days) {
        run(api->createVisitDefinition({id, type, std::nullopt, std::move(days)}));
    }
    void addClient(const QString& id, const QString& name, const QString& address,
                   std::optional<QString> zone = std::nullopt,
                   std::optional<QString> visit = std::nullopt) {
        ClientCreate c;
        c.clientId = id;
        c.name = name;
        c.address = address;
        c.zoneId = std::move(zone);
        c.visitId = std::move(visit);
        // Every client made here gets a phone, an email and coordinates, which BadgesOfARow leaves
        // out in order to get its comfort badge.
        c.phone = QStringLiteral("0262 00 00 00");
        c.email = QStringLiteral("contact@example.com");
        c.latitude = -20.9;
        c.longitude = 55.4;
        run(api->createClient(c));
    }
    /// The sample: four live clients in two zones, one without a zone, one in the bin.
    void addSample() {
        addZone(QStringLiteral("zone-nord"), QStringLiteral("Nord"));
        addZone(QStringLiteral("zone-sud"), QStringLiteral("Sud"));
        addVisit(QStringLiteral("visit-twice"), QStringLiteral("twiceDaily"), {0, 1});
        addVisit(QStringLiteral("visit-week"), QStringLiteral("timesPerWeek"), {0, 1, 2, 3, 4});
        addClient(QStringLiteral("client-acme"), QStringLiteral("ACME Corp"), QStringLiteral("1 rue du Port"),
                  QStringLiteral("zone-nord"), QStringLiteral("visit-twice"));
        addClient(QStringLiteral("client-beta"), QStringLiteral("beta"), QStringLiteral("12 Acme Street"),
                  QStringLiteral("zone-sud"), QStringLiteral("visit-week"));
        // `visit-missing` is never created, so this client's row has a zone but no visit text.
        addClient(QStringLiteral("client-alpha"), QStringLiteral("Alpha"), QStringLiteral("3 chemin Vert"),
                  QStringLiteral("zone-nord"), QStringLiteral("visit-missing"));
        addClient(QStringLiteral("client-gamma"), QStringLiteral("Gamma"), QStringLiteral("4 allée Bleue"));
        addClient(QStringLiteral("client-old"), QStringLiteral("Acme Old"), QStringLiteral("5 impasse"),
                  QStringLiteral("zone-nord"));
        // Created and then deleted, so the server still returns it with `deletedAt` set; it checks
        // that the bin is counted but not listed.
        run(api->deleteClient(QStringLiteral("client-old")));
    }

    // The names in the model's current row order, after any search and zone filter.
    QStringList shownNames() const {
        QStringList names;
        const ClientsListModel* m = state->clients();
        for (int i = 0; i < m->rowCount(); ++i)
            names << m->data(m->index(i), ClientsListModel::NameRole).toString();
        return names;
    }
    QVariant rowData(const QString& clientId, int role) const {
        const ClientsListModel* m = state->clients();
        return m->data(m->index(m->rowOf(clientId)), role);
    }
    // Asks the server directly, bypassing the state; a client in the bin and an unknown id both
    // give false.
    bool isLive(const QString& clientId) {
        for (const Client& c : run(api->getClients()))
            if (c.clientId == clientId)
                return !c.deletedAt;
        return false;
    }
};

TEST_F(ClientsStateTest, LoadsAndShowsLiveClientsInNameOrder) {
    addSample();
    // Checked before any load has run: a new state reports loading, so the view shows progress and
    // not an empty list.
    EXPECT_TRUE(state->loading());  // on from the start
    run(state->_loadData());
    EXPECT_FALSE(state->loading());
    EXPECT_FALSE(state->failure().failed);
    EXPECT_EQ(state->totalCount(), 5);  // the deleted client is counted
    // Case is ignored in the order: "beta" falls between "Alpha" and "Gamma".
    EXPECT_EQ(shownNames(), QStringList({"ACME Corp", "Alpha", "beta", "Gamma"}));
    // The first option stands for no filter; the zone names follow, so option 1 is Nord and option
    // 2 is Sud.
    EXPECT_EQ(state->zoneFilterOptions(), QStringList({"All zones", "Nord", "Sud"}));
    EXPECT_EQ(state->visitDefinitions().size(), 2);
}

TEST_F(ClientsStateTest, RowTexts) {
    addSample();
    addClient(QStringLiteral("client-lost"), QStringLiteral("Lost"), QStringLiteral("6 rue"),
              QStringLiteral("zone-gone"));
    run(state->_loadData());
    const struct {
        const char* id;
        const char* subtitle;
    } rows[] = {{"client-acme", "Nord • 2x/jour"},
                {"client-beta", "Sud • 5 j/sem"},
                {"client-alpha", "Nord • -"},
                {"client-gamma", "No zone assigned • -"},
                {"client-lost", "zone-gone • -"}};
    for (const auto& r : rows)
        EXPECT_EQ(rowData(QLatin1String(r.id), ClientsListModel::SubtitleRole).toString(),
                  QString::fromUtf8(r.subtitle)) << r.id;
}

TEST_F(ClientsStateTest, SearchZoneFilterAndEmptyTexts) {
    run(state->_loadData());
    // With nothing on the server the empty text says there are no clients; once a search hides
    // every row it switches to the no-results text.
    EXPECT_EQ(state->emptyText(), "No clients");
    addSample();
    run(state->_loadData());

    const struct {
        const char* search;
        int zoneIndex;  // 0 all, 1 Nord, 2 Sud
        QStringList names;
    } cases[] = {
        {"acme", 0, {"ACME Corp", "beta"}},  // by name and by address; not the deleted "Acme Old"
        {"ACME", 0, {"ACME Corp", "beta"}},
        {"corp ", 0, {}},                    // not trimmed
        {"", 1, {"ACME Corp", "Alpha"}},     // the client without a zone disappears
        {"", 2, {"beta"}},
        {"acme", 1, {"ACME Corp"}},
        {"zzz", 0, {}},
        {"", 0, {"ACME Corp", "Alpha", "beta", "Gamma"}},
    };
    for (const auto& c : cases) {
        state->setSearchText(QString::fromLatin1(c.search));
        state->setZoneFilterIndex(c.zoneIndex);
        EXPECT_EQ(shownNames(), c.names) << c.search << " / " << c.zoneIndex;
        EXPECT_EQ(state->clients()->rowCount(), c.names.size());
    }
    // Index 2 resolves to the id of the second zone in the options, here zone-sud.
    state->setZoneFilterIndex(2);
    EXPECT_EQ(state->zoneFilter(), "zone-sud");
    EXPECT_EQ(state->zoneFilterIndex(), 2);
    state->setSearchText(QStringLiteral("nothing"));
    EXPECT_EQ(state->emptyText(), "No results for this search");

    // The filter holds across a reload.
    run(state->_loadData());
    state->setSearchText({});
    // After the reload, with the search cleared, only the Sud filter is still in force, so beta is
    // the only row.
    EXPECT_EQ(shownNames(), QStringList({"beta"}));
}

TEST_F(ClientsStateTest, BadgesOfARow) {
    addZone(QStringLiteral("zone-nord"), QStringLiteral("Nord"));
    ClientCreate c;
    c.clientId = QStringLiteral("client-bare");
    c.name = QStringLiteral("Bare");
    c.address = QStringLiteral("1 rue");
    c.zoneId = QStringLiteral("zone-default");
    // Neither this zone id nor this visit id was created, and no phone or email is set.
    c.visitId = QStringLiteral("0xDefault");
    c.latitude = 1.0;
    c.longitude = 2.0;
    run(api->createClient(c));
    run(state->_loadData());

    const QVariantList badges = rowData(QStringLiteral("client-bare"), ClientsListModel::BadgesRole).toList();
    // The friction badge comes first with a count of two and both field names in its tooltip; the
    // comfort badge follows with `gapBefore` set.
    ASSERT_EQ(badges.size(), 2);
    const QVariantMap friction = badges[0].toMap();
    EXPECT_EQ(friction["level"].toInt(), int(CompletionLevel::friction));
    EXPECT_EQ(friction["count"].toInt(), 2);
    EXPECT_EQ(friction["tooltip"].toString(), "Zone, Visit Frequency");
    EXPECT_FALSE(friction["gapBefore"].toBool());
    const QVariantMap comfort = badges[1].toMap();
    EXPECT_EQ(comfort["level"].toInt(), int(CompletionLevel::comfort));
    EXPECT_EQ(comfort["tooltip"].toString(), "Phone, Email");
    EXPECT_TRUE(comfort["gapBefore"].toBool());
}

TEST_F(ClientsStateTest, SidePanelIdentity) {
    addSample();
    run(state->_loadData());
    // Counts identity changes: acme opens (1), the reload keeps it (still 1), beta replaces it
    // (2), beta again closes the panel (3).
    QSignalSpy identity(state.get(), &ClientsListContentState::sidePanelIdentityChanged);

    state->toggleClient(QStringLiteral("client-acme"));
    EXPECT_EQ(state->sidePanelIdentity(), "client-acme");
    EXPECT_TRUE(state->sidePanelOpen());
    EXPECT_EQ(state->selectedClientName(), "ACME Corp");
    run(state->_loadData());  // the same identity across a reload: the form is kept
    EXPECT_EQ(state->sidePanelIdentity(), "client-acme");
    EXPECT_EQ(identity.count(), 1);

    state->toggleClient(QStringLiteral("client-beta"));  // another client: a fresh form
    EXPECT_EQ(state->sidePanelIdentity(), "client-beta");
    state->toggleClient(QStringLiteral("client-beta"));  // the selected one again: closed
    EXPECT_FALSE(state->sidePanelOpen());
    EXPECT_TRUE(state->sidePanelIdentity().isEmpty());
    EXPECT_EQ(identity.count(), 3);

    // A new client uses the identity "new", and toggling any existing client leaves creation mode.
    state->newClient();
    EXPECT_EQ(state->sidePanelIdentity(), "new");
    EXPECT_TRUE(state->creating());
    state->toggleClient(QStringLiteral("client-acme"));
    EXPECT_FALSE(state->creating());
    state->closeSidePanel();
    EXPECT_FALSE(state->sidePanelOpen());
}

TEST_F(ClientsStateTest, CreationInTheSidePanelRefreshesOnlyTheClients) {
    addSample();
    run(state->_loadData());
    state->newClient();
    addClient(QStringLiteral("client-new"), QStringLiteral("Delta"), QStringLiteral("7 rue"));
    QSignalSpy identity(state.get(), &ClientsListContentState::sidePanelIdentityChanged);
    QSignalSpy loading(state.get(), &ClientsListContentState::loadingChanged);
    // Refreshes only the clients: neither the identity nor the loading flag changes, so the form
    // being created stays open and the list shows no busy state.
    run(state->_refreshClientsList());
    EXPECT_EQ(state->totalCount(), 6);
    EXPECT_TRUE(shownNames().contains("Delta"));
    EXPECT_EQ(state->sidePanelIdentity(), "new");  // the form stays, in edit mode
    EXPECT_EQ(identity.count(), 0);
    EXPECT_EQ(loading.count(), 0);

    addFault({{"path", "/api/admin/clients"}, {"method", "GET"}, {"status", 500}, {"times", 1}});
    notices.clear();
    // A failed refresh raises no notice, sets no failure and keeps the six clients already loaded.
    run(state->_refreshClientsList());  // silent
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_FALSE(state->failure().failed);
    EXPECT_EQ(state->totalCount(), 6);

    // Saving closes the panel and starts a full load, awaited by waitLoaded.
    state->formSaved();
    EXPECT_FALSE(state->sidePanelOpen());
    waitLoaded();
}

TEST_F(ClientsStateTest, DeleteTheOpenClient) {
    addSample();
    run(state->_loadData());
    EXPECT_EQ(state->deleteQuestion(QStringLiteral("client-acme")),
              "Are you sure you want to delete the client \"ACME Corp\"?\n\n"
              "This will also delete all associated machines and locations.");
    state->toggleClient(QStringLiteral("client-acme"));
    // Deleting the client that is open closes the panel and reloads; the row goes, yet the total
    // stays five because the bin is counted.
    run(state->_deleteClient(QStringLiteral("client-acme")));
    waitLoaded();

    EXPECT_EQ(notices.last(), "Client deleted");
    EXPECT_FALSE(state->sidePanelOpen());
    EXPECT_FALSE(isLive(QStringLiteral("client-acme")));
    EXPECT_EQ(state->clients()->rowOf(QStringLiteral("client-acme")), -1);
    EXPECT_EQ(state->totalCount(), 5);  // in the bin, still counted
}

TEST_F(ClientsStateTest, DeleteFailureChangesNothing) {
    addSample();
    run(state->_loadData());
    state->toggleClient(QStringLiteral("client-acme"));
    addFault({{"path", "/api/admin/clients/client-acme"}, {"method", "DELETE"}, {"status", 500},
              {"body", R"({"error": "locked"})"}, {"times", 1}});
    QSignalSpy loading(state.get(), &ClientsListContentState::loadingChanged);
    run(state->_deleteClient(QStringLiteral("client-acme")));
    // The notice carries the status and the response body; the selection stays, nothing reloads
    // and the client is still live on the server.
    EXPECT_EQ(notices.last().toStdString(), R"(Error: ApiException: 500 - {"error": "locked"})");
    EXPECT_EQ(state->selectedClientId(), "client-acme");
    EXPECT_EQ(loading.count(), 0);  // nothing reloaded
    EXPECT_TRUE(isLive(QStringLiteral("client-acme")));
    EXPECT_FALSE(state->deleting());

    // With the server stopped, the same call yields the connection text instead of the status
    // text.
    server->stop();
    run(state->_deleteClient(QStringLiteral("client-acme")));
    EXPECT_EQ(notices.last(), "The server is temporarily unavailable. Please try again.");
}

TEST_F(ClientsStateTest, SecondDeleteIsRefusedWhileOneRuns) {
    addSample();
    run(state->_loadData());
    addFault({{"path", "/api/admin/clients/client-acme"}, {"method", "DELETE"}, {"delay_ms", 300},
              {"times", 1}});
    // Not awaited: the 300 ms delay keeps this deletion running while the next one is attempted.
    auto first = state->_deleteClient(QStringLiteral("client-acme"));
    EXPECT_TRUE(state->deleting());
    QSignalSpy finished(state.get(), &ClientsListContentState::deleteFinished);
    // Refused at once: `deleteFinished` is emitted with false, and beta stays live on the server.
    run(state->_deleteClient(QStringLiteral("client-beta")));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    ASSERT_TRUE(spinUntil([&] { return first.isReady(); }));
    waitLoaded();
    EXPECT_FALSE(isLive(QStringLiteral("client-acme")));
    EXPECT_TRUE(isLive(QStringLiteral("client-beta")));
}

TEST_F(ClientsStateTest, LoadFailureKeepsTheListsAndTheLastRequestedLoadWins) {
    addSample();
    run(state->_loadData());

    // Visit definitions fail: the load fails as a whole and the lists keep what they held.
    addFault({{"path", "/api/admin/visits"}, {"method", "GET"}, {"status", 503},
              {"body", "busy"}, {"times", 1}});
    run(state->_loadData());
    EXPECT_TRUE(state->failure().failed);
    EXPECT_FALSE(state->failure().isConnectionError);
    EXPECT_TRUE(state->failure().actionMessage.startsWith("Error: ApiException: 503"))
        << state->failure().actionMessage.toStdString();
    EXPECT_EQ(state->clients()->rowCount(), 4);

    // A slow failing load overtaken by a later one: the later one's answer stays.
    addFault({{"path", "/api/admin/clients"}, {"method", "GET"}, {"delay_ms", 400}, {"status", 500},
              {"times", 1}});
    // This load's clients request waits 400 ms and then fails; the second load, started after it
    // and awaited first, sees the new client.
    auto slow = state->_loadData();
    addClient(QStringLiteral("client-new"), QStringLiteral("Delta"), QStringLiteral("7 rue"));
    run(state->_loadData());
    EXPECT_FALSE(state->failure().failed);
    ASSERT_TRUE(spinUntil([&] { return slow.isReady(); }));
    // The slow load ends after the later one: it neither sets the failure nor turns loading back
    // on, and the total stays at six.
    EXPECT_FALSE(state->failure().failed);
    EXPECT_FALSE(state->loading());
    EXPECT_EQ(state->totalCount(), 6);
}

TEST_F(ClientsStateTest, ConnectionFailureIsAConnectionError) {
    server->stop();
    run(state->_loadData());
    EXPECT_FALSE(state->loading());
    // With the server down the load still stops loading, and the failure is flagged as a
    // connection error.
    EXPECT_TRUE(state->failure().isConnectionError) << state->failure().text.toStdString();
}

TEST_F(ClientsStateTest, PanelClosedMidRequestDropsTheAnswer) {
    addSample();
    addFault({{"path", "/api/admin/zones"}, {"method", "GET"}, {"delay_ms", 300}, {"times", 1}});
    auto load = state->_loadData();
    bool loadedSignal = false;
    QObject::connect(state.get(), &ClientsListContentState::loaded, [&] { loadedSignal = true; });
    // The state is destroyed while the delayed zones request is still pending; once that future is
    // ready, `loaded` must never have fired.
    state.reset();
    ASSERT_TRUE(spinUntil([&] { return load.isReady(); }));
    EXPECT_FALSE(loadedSignal);

    state = makeState();
    run(state->_loadData());
    addFault({{"path", "/api/admin/clients/client-acme"}, {"method", "DELETE"}, {"delay_ms", 300},
              {"times", 1}});
    notices.clear();
    auto deletion = state->_deleteClient(QStringLiteral("client-acme"));
    // The same holds for a deletion: its answer arrives after the state is gone and raises no
    // notice.
    state.reset();
    ASSERT_TRUE(spinUntil([&] { return deletion.isReady(); }));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(", ").toStdString();
}

TEST_F(ClientsStateTest, FrenchTexts) {
    addSample();
    // Every text below is checked while `french` is alive, including the empty text, the no-zone
    // subtitle and the deletion notice.
    Language french(QStringLiteral("fr"));
    run(state->_loadData());
    EXPECT_EQ(state->deleteQuestion(QStringLiteral("client-acme")),
              QString::fromUtf8("Êtes-vous sûr de vouloir supprimer le client \"ACME Corp\" ?\n\n"
                                "Cela supprimera également toutes les machines et emplacements associés."));
    EXPECT_EQ(state->zoneFilterOptions().first(), "Toutes les zones");
    EXPECT_EQ(rowData(QStringLiteral("client-gamma"), ClientsListModel::SubtitleRole).toString(),
              QString::fromUtf8("Aucune zone assignée • -"));
    state->setSearchText(QStringLiteral("nothing"));
    EXPECT_EQ(state->emptyText(), QString::fromUtf8("Aucun résultat pour cette recherche"));
    run(state->_deleteClient(QStringLiteral("client-acme")));
    EXPECT_EQ(notices.last(), QString::fromUtf8("Client supprimé"));
    waitLoaded();
}

} // namespace
