// The zones panel's state against the in-process stand-in server: load, client counts, the
// create, update and delete flows, refusals, failures and a panel closed mid-request.

#include "DevServerFixture.h"
#include "feedback/SnackBar.h"
#include "ZonesContentState.h"

#include <memory>

using namespace tournel;
using namespace tournel::test;

namespace {

class ZonesStateTest : public DevServerTest {
protected:
    std::unique_ptr<ZonesContentState> state;
    QStringList notices;
    QMetaObject::Connection noticeConnection;

    void SetUp() override {
        DevServerTest::SetUp();
        noticeConnection = QObject::connect(&SnackBar::instance(), &SnackBar::shown,
                                            [this](const QString& text, int, int) { notices << text; });
        state = makeState();
    }
    void TearDown() override {
        QObject::disconnect(noticeConnection);
        state.reset();
    }

    std::unique_ptr<ZonesContentState> makeState() {
        auto s = std::make_unique<ZonesContentState>();
        s->setApiService(api.get());
        return s;
    }
    /// Runs an action and waits for the reload it starts.
    template <class F>
    void act(F&& action) {
        run(action());
        ASSERT_TRUE(spinUntil([&] { return !state->loading(); }));
    }
    QList<Zone> serverZones() { return run(api->getZones()); }
    std::optional<Zone> serverZone(const QString& id) {
        for (const Zone& z : serverZones())
            if (z.zoneId == id)
                return z;
        return std::nullopt;
    }
    void addZone(const QString& id, const QString& name) { run(api->createZone({id, name})); }
    void addClients(const QString& zoneId, int count) {
        for (int i = 0; i < count; ++i) {
            ClientCreate c;
            c.clientId = QStringLiteral("client-%1-%2").arg(zoneId).arg(i);
            c.name = QStringLiteral("Client %1 %2").arg(zoneId).arg(i);
            c.address = QStringLiteral("%1 rue du Port").arg(i + 1);
            c.zoneId = zoneId;
            run(api->createClient(c));
        }
    }
    int rowOf(const QString& zoneId) const {
        const auto& rows = state->zones()->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].zoneId == zoneId)
                return i;
        return -1;
    }
    QVariant zoneData(const QString& zoneId, int role) const {
        return state->zones()->data(state->zones()->index(rowOf(zoneId)), role);
    }
};

TEST_F(ZonesStateTest, LoadsLiveZonesWithTheirClientCounts) {
    EXPECT_TRUE(state->loading());  // on from the start
    run(state->loadData());
    EXPECT_FALSE(state->loading());
    EXPECT_FALSE(state->failure().failed);

    const QList<Zone> all = serverZones();
    const QList<Client> clients = run(api->getClients());
    qsizetype live = 0;
    for (const Zone& z : all)
        live += z.deletedAt ? 0 : 1;
    ASSERT_LT(live, all.size()) << "the demo holds a deleted zone";
    EXPECT_EQ(state->count(), live);
    EXPECT_EQ(state->zones()->rowCount(), live);
    EXPECT_EQ(state->clients().size(), clients.size());  // deleted clients included
    for (const Zone& z : all) {
        EXPECT_EQ(rowOf(z.zoneId) >= 0, !z.deletedAt) << z.zoneId.toStdString();
        if (z.deletedAt)
            continue;
        const int expected = int(std::count_if(clients.begin(), clients.end(),
                                               [&](const Client& c) { return c.zoneId == z.zoneId; }));
        EXPECT_EQ(zoneData(z.zoneId, ZoneListModel::ClientCountRole).toInt(), expected);
    }
}

TEST_F(ZonesStateTest, ClientCountTexts) {
    const struct {
        const char* zoneId;
        int clients;
        const char* text;
    } rows[] = {{"zone-zero", 0, "No clients"}, {"zone-one", 1, "1 client"}, {"zone-two", 2, "2 clients"}};
    for (const auto& r : rows) {
        addZone(QString::fromLatin1(r.zoneId), QString::fromLatin1(r.zoneId).mid(5));
        addClients(QString::fromLatin1(r.zoneId), r.clients);
    }
    run(state->loadData());
    for (const auto& r : rows) {
        const QString id = QString::fromLatin1(r.zoneId);
        EXPECT_EQ(zoneData(id, ZoneListModel::ClientCountRole).toInt(), r.clients) << r.zoneId;
        EXPECT_EQ(zoneData(id, ZoneListModel::ClientCountTextRole).toString(), QLatin1String(r.text));
        state->toggleSelection(id);
        EXPECT_EQ(state->selectedZoneClientCountText(), QLatin1String(r.text));
        EXPECT_EQ(state->zoneClients()->rowCount(), r.clients);
    }
}

TEST_F(ZonesStateTest, CreatesWithTheGeneratedId) {
    run(state->loadData());
    state->enterAddMode();
    EXPECT_TRUE(state->rightPaneVisible());
    state->setNameField(QStringLiteral("  Saint-Gilles les Bains "));
    act([&] { return state->save(); });

    const auto created = serverZone(QStringLiteral("zone-saintgilleslesbains"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->name, "Saint-Gilles les Bains");  // trimmed
    EXPECT_EQ(notices.last(), "Zone created");
    EXPECT_FALSE(state->addMode());
    EXPECT_FALSE(state->rightPaneVisible());
    EXPECT_TRUE(state->nameField().isEmpty());
    EXPECT_GE(rowOf(created->zoneId), 0);  // the reload shows it
}

TEST_F(ZonesStateTest, BlankNameIsRefusedAndNothingIsSent) {
    run(state->loadData());
    const qsizetype before = serverZones().size();
    for (const char* name : {"", "   ", "\t \n"}) {
        state->enterAddMode();
        state->setNameField(QString::fromLatin1(name));
        run(state->save());
        EXPECT_EQ(notices.last(), "Name is required") << '"' << name << '"';
        EXPECT_TRUE(state->addMode());
    }
    EXPECT_EQ(serverZones().size(), before);
}

TEST_F(ZonesStateTest, UpdateKeepsTheZoneSelectedWithoutTheEditSection) {
    addZone(QStringLiteral("zone-ebene"), QStringLiteral("Ebene"));
    addClients(QStringLiteral("zone-ebene"), 2);
    run(state->loadData());

    state->toggleSelection(QStringLiteral("zone-ebene"));
    EXPECT_EQ(state->editingZoneId(), "zone-ebene");
    EXPECT_EQ(state->nameField(), "Ebene");
    state->setNameField(QStringLiteral(" Ebene Cybercity "));
    act([&] { return state->save(); });

    EXPECT_EQ(serverZone(QStringLiteral("zone-ebene"))->name, "Ebene Cybercity");
    EXPECT_EQ(notices.last(), "Zone updated");
    EXPECT_EQ(state->selectedId(), "zone-ebene");
    EXPECT_TRUE(state->editingZoneId().isEmpty());
    EXPECT_TRUE(state->nameField().isEmpty());
    EXPECT_TRUE(state->rightPaneVisible());
    EXPECT_EQ(state->selectedZoneName(), "Ebene Cybercity");
    EXPECT_EQ(state->zoneClients()->rowCount(), 2);

    // Clicking the selected zone closes the pane; clicking it again brings the edit section back.
    state->toggleSelection(QStringLiteral("zone-ebene"));
    EXPECT_FALSE(state->rightPaneVisible());
    state->toggleSelection(QStringLiteral("zone-ebene"));
    EXPECT_EQ(state->editingZoneId(), "zone-ebene");
}

TEST_F(ZonesStateTest, DeleteWarnsAboutReassignedClients) {
    addZone(QStringLiteral("zone-empty"), QStringLiteral("Empty"));
    addZone(QStringLiteral("zone-busy"), QStringLiteral("Le Port"));
    addClients(QStringLiteral("zone-busy"), 3);
    run(state->loadData());

    EXPECT_EQ(state->deleteQuestion(QStringLiteral("zone-busy")),
              "Are you sure you want to delete the zone \"Le Port\"?");
    EXPECT_EQ(state->deleteWarning(QStringLiteral("zone-busy")), "3 clients will be reassigned");
    EXPECT_TRUE(state->deleteWarning(QStringLiteral("zone-empty")).isEmpty());
    EXPECT_EQ(ZonesContentState::reassignWarning(1), "1 client will be reassigned");

    state->toggleSelection(QStringLiteral("zone-busy"));
    act([&] { return state->deleteRecord(QStringLiteral("zone-busy")); });
    EXPECT_EQ(notices.last(), "Zone deleted");
    EXPECT_TRUE(state->selectedId().isEmpty());
    EXPECT_TRUE(state->editingZoneId().isEmpty());
    EXPECT_EQ(rowOf(QStringLiteral("zone-busy")), -1);
}

TEST_F(ZonesStateTest, FailedRequestShowsTheErrorAndKeepsTheForm) {
    run(state->loadData());
    const int zonesBefore = state->count();
    addFault({{"path", "/api/admin/zones"}, {"method", "POST"}, {"status", 500},
              {"body", R"({"error": "Database locked"})"}, {"times", 1}});
    state->enterAddMode();
    state->setNameField(QStringLiteral("Saint-Pierre"));
    run(state->save());

    // A writing operation's message is the answer's body.
    EXPECT_EQ(notices.last().toStdString(), R"(Error: ApiException: 500 - {"error": "Database locked"})");
    EXPECT_TRUE(state->addMode());
    EXPECT_EQ(state->nameField(), "Saint-Pierre");
    EXPECT_FALSE(state->loading());  // no reload
    EXPECT_EQ(state->count(), zonesBefore);
}

TEST_F(ZonesStateTest, ConnectionFailureShowsTheConnectionErrorView) {
    server->stop();
    run(state->loadData());
    EXPECT_FALSE(state->loading());
    EXPECT_TRUE(state->failure().failed);
    EXPECT_TRUE(state->failure().isConnectionError) << state->failure().text.toStdString();
    EXPECT_EQ(state->failure().connectionErrorType(), ConnectionErrorType::serverUnavailable);
}

TEST_F(ZonesStateTest, PanelClosedMidRequestDropsTheAnswer) {
    run(state->loadData());

    // A slow load, and a slow create, each with the panel destroyed while the server waits.
    addFault({{"path", "/api/admin/zones"}, {"method", "GET"}, {"delay_ms", 400}, {"times", 1}});
    auto load = state->loadData();
    bool loadedSignal = false;
    QObject::connect(state.get(), &ConfigurationPanelState::loaded, [&] { loadedSignal = true; });
    state.reset();
    ASSERT_TRUE(spinUntil([&] { return load.isReady(); }));
    EXPECT_FALSE(loadedSignal);

    state = makeState();
    run(state->loadData());
    addFault({{"path", "/api/admin/zones"}, {"method", "POST"}, {"delay_ms", 400}, {"times", 1}});
    state->enterAddMode();
    state->setNameField(QStringLiteral("Sainte-Marie"));
    notices.clear();
    auto save = state->save();
    state.reset();
    ASSERT_TRUE(spinUntil([&] { return save.isReady(); }));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(", ").toStdString();
}

} // namespace
