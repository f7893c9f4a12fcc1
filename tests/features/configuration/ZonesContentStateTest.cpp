// The zones panel's state against the in-process stand-in server: load, client counts, the
// create, update and delete flows, refusals, failures, overlapping loads, a language change and
// a panel closed mid-request.

#include "BuildPaths.h"
#include "DevServerFixture.h"
#include "feedback/SnackBar.h"
#include "ZonesContentState.h"

#include <QTranslator>

#include <memory>

using namespace tournel;
using namespace tournel::test;

namespace {

// Each test gets a fresh unloaded state bound to the fixture's api and records every SnackBar text
// in notices. Tests seed data straight through api, call loadData, then drive the state the way a
// view would.
class ZonesStateTest : public DevServerTest {
protected:
    // Held by pointer so a test can destroy the panel while a request is in flight and build a new
    // one with makeState.
    std::unique_ptr<ZonesContentState> state;
    // Every SnackBar text in the order it was shown. Tests read last() or clear it before an
    // action so they can count what that action alone produced.
    QStringList notices;
    // Kept so TearDown can disconnect it. The SnackBar singleton outlives each fixture, and its
    // lambda captures this.
    QMetaObject::Connection noticeConnection;

    // The base SetUp runs before makeState, which hands api to the new state.
    void SetUp() override {
        DevServerTest::SetUp();
        noticeConnection = QObject::connect(&SnackBar::instance(), &SnackBar::shown,
                                            [this](const QString& text, int, int) { notices << text; });
        state = makeState();
    }
    void TearDown() override {
        // Disconnecting before the state is destroyed stops any notice that teardown raises from
        // landing in a list that is going away.
        QObject::disconnect(noticeConnection);
        state.reset();
    }

    // The state starts empty, with loading already on. Nothing is fetched until the test calls
    // loadData.
    std::unique_ptr<ZonesContentState> makeState() {
        auto s = std::make_unique<ZonesContentState>();
        s->setApiService(api.get());
        return s;
    }
    /// Runs an action and waits for the reload it starts.
    template <class F>
    void act(F&& action) {
        // A successful save or delete starts a reload that outlives the action's own future.
        // Waiting for loading to drop keeps assertions off a half-reloaded list. The ASSERT ends
        // the test if the reload never finishes.
        run(action());
        ASSERT_TRUE(spinUntil([&] { return !state->loading(); }));
    }
    // Read straight from the server, deleted zones included, so tests can check what was really
    // written.
    QList<Zone> serverZones() { return run(api->getZones()); }
    // Linear search over the server's zones. std::nullopt when the id is absent, which tests read
    // as false.
    std::optional<Zone> serverZone(const QString& id) {
        for (const Zone& z : serverZones())
            if (z.zoneId == id)
                return z;
        return std::nullopt;
    }
    // Writes on the server only. The state sees the zone after its next loadData.
    void addZone(const QString& id, const QString& name) { run(api->createZone({id, name})); }
    // Example: zoneId "zone-busy" with count 3 creates client-zone-busy-0 to client-zone-busy-2,
    // at "1 rue du Port" to "3 rue du Port".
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
    // -1 when the zone has no row, which is how tests check that deleted zones are not listed.
    int rowOf(const QString& zoneId) const {
        const auto& rows = state->zones()->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].zoneId == zoneId)
                return i;
        return -1;
    }
    /// What a view reads: the role named `role` of the zone's row.
    QVariant zoneData(const QString& zoneId, const char* role) const {
        ZoneListModel* model = state->zones();
        // The role is looked up by its name, so these checks follow the same role names a QML
        // delegate uses.
        return model->data(model->index(rowOf(zoneId)), model->role(role));
    }
};

TEST_F(ZonesStateTest, LoadsLiveZonesWithTheirClientCounts) {
    // loading is true on a state that has never loaded, before loadData is called.
    EXPECT_TRUE(state->loading());  // on from the start
    run(state->loadData());
    EXPECT_FALSE(state->loading());
    EXPECT_FALSE(state->failure().failed);

    const QList<Zone> all = serverZones();
    const QList<Client> clients = run(api->getClients());
    qsizetype live = 0;
    for (const Zone& z : all)
        live += z.deletedAt ? 0 : 1;
    // Guards the demo data. Without a deleted zone, the filter below would be checked against
    // nothing.
    ASSERT_LT(live, all.size()) << "the demo holds a deleted zone";
    EXPECT_EQ(state->count(), live);
    EXPECT_EQ(state->zones()->rowCount(), live);
    EXPECT_EQ(state->clients().size(), clients.size());  // deleted clients included
    for (const Zone& z : all) {
        EXPECT_EQ(rowOf(z.zoneId) >= 0, !z.deletedAt) << z.zoneId.toStdString();
        if (z.deletedAt)
            continue;
        // The expected count includes deleted clients, because getClients returns them too.
        const int expected = int(std::count_if(clients.begin(), clients.end(),
                                               [&](const Client& c) { return c.zoneId == z.zoneId; }));
        EXPECT_EQ(zoneData(z.zoneId, "clientCount").toInt(), expected);
        EXPECT_EQ(zoneData(z.zoneId, "name").toString(), z.name);
    }
}

TEST_F(ZonesStateTest, ClientCountTexts) {
    // One row per plural form: zero, one and many clients.
    const struct {
        const char* zoneId;
        int clients;
        const char* text;
    } rows[] = {{"zone-zero", 0, "No clients"}, {"zone-one", 1, "1 client"}, {"zone-two", 2, "2 clients"}};
    for (const auto& r : rows) {
        // The name is the id without its "zone-" prefix: "zone-zero" gives "zero".
        addZone(QString::fromLatin1(r.zoneId), QString::fromLatin1(r.zoneId).mid(5));
        addClients(QString::fromLatin1(r.zoneId), r.clients);
    }
    run(state->loadData());
    for (const auto& r : rows) {
        const QString id = QString::fromLatin1(r.zoneId);
        EXPECT_EQ(zoneData(id, "clientCount").toInt(), r.clients) << r.zoneId;
        EXPECT_EQ(zoneData(id, "clientCountText").toString(), QLatin1String(r.text));
        // Each id differs from the one before, so every toggle moves the selection instead of
        // closing the pane.
        state->toggleSelection(id);
        EXPECT_EQ(state->selectedZone().clientCountText(), QLatin1String(r.text));
        EXPECT_EQ(state->zoneClients()->rowCount(), r.clients);
    }
}

TEST_F(ZonesStateTest, ZoneClientsAreSortedByNameWithTheirAvatarAndMachineTexts) {
    addZone(QStringLiteral("zone-sud"), QStringLiteral("Sud"));
    for (const auto& [id, name] : {std::pair{"c-b", "bernard"}, std::pair{"c-a", "Alice"}, std::pair{"c-e", ""}}) {
        ClientCreate c;
        c.clientId = QString::fromLatin1(id);
        c.name = QString::fromLatin1(name);
        c.address = QStringLiteral("1 rue Haute");
        c.zoneId = QStringLiteral("zone-sud");
        run(api->createClient(c));
    }
    run(state->loadData());
    state->toggleSelection(QStringLiteral("zone-sud"));
    ZoneClientListModel* model = state->zoneClients();
    ASSERT_EQ(model->rowCount(), 3);
    QStringList initials;
    for (int i = 0; i < 3; ++i)
        initials << model->data(model->index(i), model->role("initial")).toString();
    // The client with an empty name sorts first and shows "?". The others show the uppercase first
    // letter of their name.
    EXPECT_EQ(initials, QStringList({"?", "A", "B"}));  // "", "Alice", "bernard"
    // A client with no machines has an empty machine text, not "0 machines".
    EXPECT_EQ(model->data(model->index(0), model->role("machineText")).toString(), "");
    // A row built directly with 3 in its fourth field checks the plural text without server data.
    EXPECT_EQ((ZoneClientRow{{}, {}, {}, 3}.machineText()), "3 machines");
}

TEST_F(ZonesStateTest, CreatesWithTheGeneratedId) {
    run(state->loadData());
    state->enterAddMode();
    EXPECT_TRUE(state->rightPaneVisible());
    state->form()->setName(QStringLiteral("  Saint-Gilles les Bains "));
    act([&] { return state->save(); });

    // The id is "zone-" plus the trimmed name in lowercase with its spaces and hyphens dropped:
    // "Saint-Gilles les Bains" gives "zone-saintgilleslesbains".
    const auto created = serverZone(QStringLiteral("zone-saintgilleslesbains"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->name, "Saint-Gilles les Bains");  // trimmed
    EXPECT_EQ(notices.last(), "Zone created");
    EXPECT_FALSE(state->addMode());
    EXPECT_FALSE(state->rightPaneVisible());
    EXPECT_TRUE(state->form()->name().isEmpty());
    EXPECT_GE(rowOf(created->zoneId), 0);  // the reload shows it
}

TEST_F(ZonesStateTest, BlankNameIsRefusedAndNothingIsSent) {
    run(state->loadData());
    const qsizetype before = serverZones().size();
    for (const char* name : {"", "   ", "\t \n"}) {
        state->enterAddMode();
        state->form()->setName(QString::fromLatin1(name));
        // The refusal resolves the future to false at once, so run returns without the server
        // being contacted.
        EXPECT_FALSE(run(state->save()));
        EXPECT_EQ(notices.last(), "Name is required") << '"' << name << '"';
        EXPECT_TRUE(state->addMode());
    }
    // An unchanged server count shows that no blank create reached the server.
    EXPECT_EQ(serverZones().size(), before);
}

TEST_F(ZonesStateTest, UpdateKeepsTheZoneSelectedWithoutTheEditSection) {
    addZone(QStringLiteral("zone-ebene"), QStringLiteral("Ebene"));
    addClients(QStringLiteral("zone-ebene"), 2);
    run(state->loadData());

    state->toggleSelection(QStringLiteral("zone-ebene"));
    // Selecting a zone also opens it for editing and fills the form with its current name.
    EXPECT_EQ(state->editingId(), "zone-ebene");
    EXPECT_EQ(state->form()->name(), "Ebene");
    state->form()->setName(QStringLiteral(" Ebene Cybercity "));
    act([&] { return state->save(); });

    EXPECT_EQ(serverZone(QStringLiteral("zone-ebene"))->name, "Ebene Cybercity");
    EXPECT_EQ(notices.last(), "Zone updated");
    EXPECT_EQ(state->selectedId(), "zone-ebene");
    // After an update the edit section closes, but the zone stays selected and its detail pane
    // stays open.
    EXPECT_TRUE(state->editingId().isEmpty());
    EXPECT_TRUE(state->form()->name().isEmpty());
    EXPECT_TRUE(state->rightPaneVisible());
    EXPECT_EQ(state->selectedZone().name, "Ebene Cybercity");
    EXPECT_EQ(state->zoneClients()->rowCount(), 2);

    // Clicking the selected zone closes the pane; clicking it again brings the edit section back.
    state->toggleSelection(QStringLiteral("zone-ebene"));
    EXPECT_FALSE(state->rightPaneVisible());
    state->toggleSelection(QStringLiteral("zone-ebene"));
    EXPECT_EQ(state->editingId(), "zone-ebene");
}

TEST_F(ZonesStateTest, DeleteWarnsAboutReassignedClients) {
    addZone(QStringLiteral("zone-empty"), QStringLiteral("Empty"));
    addZone(QStringLiteral("zone-busy"), QStringLiteral("Le Port"));
    addClients(QStringLiteral("zone-busy"), 3);
    run(state->loadData());

    EXPECT_EQ(state->deleteQuestion(QStringLiteral("zone-busy")),
              "Are you sure you want to delete the zone \"Le Port\"?");
    // The count in the warning comes from the loaded client list: three clients give the plural
    // form.
    EXPECT_EQ(state->deleteWarning(QStringLiteral("zone-busy")), "3 clients will be reassigned");
    // A zone without clients gives an empty warning, not a zero-count sentence.
    EXPECT_TRUE(state->deleteWarning(QStringLiteral("zone-empty")).isEmpty());
    EXPECT_EQ(ZonesContentState::reassignWarning(1), "1 client will be reassigned");

    state->toggleSelection(QStringLiteral("zone-busy"));
    act([&] { return state->deleteRecord(QStringLiteral("zone-busy")); });
    EXPECT_EQ(notices.last(), "Zone deleted");
    // Deleting the selected zone clears both the selection and the edit target.
    EXPECT_TRUE(state->selectedId().isEmpty());
    EXPECT_TRUE(state->editingId().isEmpty());
    EXPECT_EQ(rowOf(QStringLiteral("zone-busy")), -1);
}

// Every failed write shows "Error: " and the failure's text form, a transport failure too
// (no "server unavailable" text for actions), and leaves the pane, the field and the list as
// they were.
struct WriteFailure {
    // Used as the instance name of each parameterised test.
    const char* name;
    // POST drives a create, PUT an update and DELETE a delete. It also picks which path the fault
    // is put on.
    const char* method;  // of the failing request
    bool serverDown;     // otherwise the server answers 500
    // The exact text of a connection failure can vary, so only its start is given.
    const char* notice;  // the expected notice, or its beginning when the server is down
};

class ZonesWriteFailure : public ZonesStateTest, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(ZonesWriteFailure, ShowsTheErrorTextAndKeepsWhatWasTyped) {
    const WriteFailure& c = GetParam();
    addZone(QStringLiteral("zone-nord"), QStringLiteral("Nord"));
    run(state->loadData());
    const int zonesBefore = state->count();

    // Copied into a std::string so the comparisons below compare text, not pointers.
    const std::string method = c.method;
    if (method == "POST") {
        state->enterAddMode();
    } else {
        // Selecting the zone puts it in edit mode, which a PUT or DELETE needs.
        state->toggleSelection(QStringLiteral("zone-nord"));
    }
    state->form()->setName(QStringLiteral("Saint-Pierre"));
    if (c.serverDown)
        server->stop();
    else
        addFault({{"path", method == "POST" ? "/api/admin/zones" : "/api/admin/zones/zone-nord"},
                  {"method", method}, {"status", 500}, {"body", R"({"error": "Database locked"})"},
                  {"times", 1}});
    // Cleared so the assertion below can require exactly one notice from the failing write.
    notices.clear();
    const bool ok = method == "DELETE" ? run(state->deleteRecord(QStringLiteral("zone-nord")))
                                       : run(state->save());

    EXPECT_FALSE(ok);
    ASSERT_EQ(notices.size(), 1);
    if (c.serverDown) {
        EXPECT_TRUE(notices[0].startsWith(QLatin1String(c.notice))) << notices[0].toStdString();
        // Alongside the "Error: " prefix, the transport's own reason must appear in the notice.
        EXPECT_TRUE(notices[0].contains(QLatin1String("Connection refused"))) << notices[0].toStdString();
    } else {
        EXPECT_EQ(notices[0].toStdString(), c.notice);
    }
    EXPECT_EQ(state->addMode(), method == "POST");
    EXPECT_EQ(state->selectedId(), method == "POST" ? "" : "zone-nord");
    EXPECT_EQ(state->editingId(), method == "POST" ? "" : "zone-nord");
    EXPECT_EQ(state->form()->name(), "Saint-Pierre");
    EXPECT_FALSE(state->busy());
    // A failed write does not start a reload, so the list keeps its count.
    EXPECT_FALSE(state->loading());  // no reload
    EXPECT_EQ(state->count(), zonesBefore);
}

// A writing operation's message is the answer's body.
const WriteFailure kWriteFailures[] = {
    {"create500", "POST", false, R"(Error: ApiException: 500 - {"error": "Database locked"})"},
    {"update500", "PUT", false, R"(Error: ApiException: 500 - {"error": "Database locked"})"},
    {"delete500", "DELETE", false, R"(Error: ApiException: 500 - {"error": "Database locked"})"},
    {"createServerDown", "POST", true, "Error: "},
    {"updateServerDown", "PUT", true, "Error: "},
    {"deleteServerDown", "DELETE", true, "Error: "},
};

// Instances are named after WriteFailure::name, for example create500, instead of by index.
INSTANTIATE_TEST_SUITE_P(Writes, ZonesWriteFailure, ::testing::ValuesIn(kWriteFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZonesStateTest, SecondWriteIsRefusedWhileOneRuns) {
    addZone(QStringLiteral("zone-nord"), QStringLiteral("Nord"));
    run(state->loadData());
    // The 300 ms delay keeps the first create in flight while the second write is tried.
    addFault({{"path", "/api/admin/zones"}, {"method", "POST"}, {"delay_ms", 300}, {"times", 1}});
    state->enterAddMode();
    state->form()->setName(QStringLiteral("Saint-Philippe"));
    notices.clear();
    // The future is kept, not run, so the test can act while the request is pending.
    auto first = state->save();
    EXPECT_TRUE(state->busy());

    state->form()->setName(QStringLiteral("Saint-Joseph"));
    // A write tried while another runs resolves to false and shows no notice.
    EXPECT_FALSE(run(state->save()));
    EXPECT_FALSE(run(state->deleteRecord(QStringLiteral("zone-nord"))));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(", ").toStdString();

    // Waits for both the first create and the reload it starts before the notices are checked.
    ASSERT_TRUE(spinUntil([&] { return first.isReady() && !state->loading(); }));
    EXPECT_FALSE(state->busy());
    EXPECT_EQ(notices, QStringList{"Zone created"});
    EXPECT_TRUE(serverZone(QStringLiteral("zone-saintphilippe")));
    EXPECT_FALSE(serverZone(QStringLiteral("zone-saintjoseph")));
    EXPECT_FALSE(serverZone(QStringLiteral("zone-nord"))->deletedAt);
}

TEST_F(ZonesStateTest, LastRequestedLoadWins) {
    run(state->loadData());
    const int zones = state->count();
    // The first load's zones arrive late, as a failure; the second load ends first.
    addFault({{"path", "/api/admin/zones"}, {"method", "GET"}, {"delay_ms", 500}, {"status", 500},
              {"times", 1}});
    auto first = state->loadData();
    ASSERT_TRUE(spinUntil([&] { return server->faults().list().empty(); }));  // it is being answered
    int loads = 0;
    // Connected only after the first load has started, so the count covers only the loaded signals
    // that come later.
    QObject::connect(state.get(), &MasterDetailState::loaded, [&] { ++loads; });
    run(state->loadData());
    EXPECT_FALSE(state->loading());
    EXPECT_FALSE(state->failure().failed);

    ASSERT_TRUE(spinUntil([&] { return first.isReady(); }));
    EXPECT_EQ(loads, 1);  // the stale answer was dropped
    EXPECT_FALSE(state->loading());
    EXPECT_FALSE(state->failure().failed);
    // The stale failure neither set the error view nor replaced the list from the second load.
    EXPECT_EQ(state->count(), zones);
}

TEST_F(ZonesStateTest, ConnectionFailureOfALoadShowsTheConnectionErrorView) {
    server->stop();
    run(state->loadData());
    EXPECT_FALSE(state->loading());
    EXPECT_TRUE(state->failure().failed);
    EXPECT_TRUE(state->failure().isConnectionError) << state->failure().text.toStdString();
    // A refused connection on a load is classed as the server being unavailable, not as an action
    // error.
    EXPECT_EQ(state->failure().connectionErrorType(), ConnectionErrorType::serverUnavailable);
}

TEST_F(ZonesStateTest, LanguageChangeRebuildsTheStoredTexts) {
    addZone(QStringLiteral("zone-vide"), QStringLiteral("Vide"));
    run(state->loadData());
    state->toggleSelection(QStringLiteral("zone-vide"));
    addFault({{"path", "/api/admin/zones"}, {"method", "GET"}, {"status", 503},
              {"body", R"({"error": "busy"})"}, {"times", 1}});
    run(state->loadData());
    // For a load, the message keeps only the body's "error" field. Failed writes show the whole
    // body instead.
    ASSERT_EQ(state->failure().actionMessage, "Error: ApiException: 503 - busy");

    // Connected after the failure, so the counts cover only what the language change emits.
    int zoneTexts = 0, selectedTexts = 0, failures = 0;
    QObject::connect(state->zones(), &QAbstractItemModel::dataChanged, [&] { ++zoneTexts; });
    QObject::connect(state.get(), &ZonesContentState::selectedZoneChanged, [&] { ++selectedTexts; });
    QObject::connect(state.get(), &MasterDetailState::failureChanged, [&] { ++failures; });
    QTranslator french;
    ASSERT_TRUE(french.load(qmDir() + QStringLiteral("/tournel_fr.qm")));
    QCoreApplication::installTranslator(&french);

    // Read right after installing the translator with no event spinning: the stored texts are
    // rebuilt synchronously on the language change.
    EXPECT_EQ(state->failure().actionMessage, "Erreur : ApiException: 503 - busy");
    EXPECT_EQ(state->selectedZone().clientCountText(), "Aucun client");
    EXPECT_EQ(zoneData(QStringLiteral("zone-vide"), "clientCountText").toString(), "Aucun client");
    // One failureChanged for the single stored failure.
    EXPECT_EQ(failures, 1);
    EXPECT_GE(zoneTexts, 1);
    EXPECT_GE(selectedTexts, 1);
    QCoreApplication::removeTranslator(&french);
    // Removing the translator rebuilds the texts again, in English.
    EXPECT_EQ(state->failure().actionMessage, "Error: ApiException: 503 - busy");
}

TEST_F(ZonesStateTest, PanelClosedMidRequestDropsTheAnswer) {
    run(state->loadData());

    // A slow load, a slow create and a slow delete, each with the panel destroyed while the
    // server waits.
    addFault({{"path", "/api/admin/zones"}, {"method", "GET"}, {"delay_ms", 400}, {"times", 1}});
    auto load = state->loadData();
    bool loadedSignal = false;
    QObject::connect(state.get(), &MasterDetailState::loaded, [&] { loadedSignal = true; });
    state.reset();
    // The load's future still completes after its state is gone.
    ASSERT_TRUE(spinUntil([&] { return load.isReady(); }));
    EXPECT_FALSE(loadedSignal);

    state = makeState();
    run(state->loadData());
    addFault({{"path", "/api/admin/zones"}, {"method", "POST"}, {"delay_ms", 400}, {"times", 1}});
    state->enterAddMode();
    state->form()->setName(QStringLiteral("Sainte-Marie"));
    notices.clear();
    auto save = state->save();
    state.reset();
    ASSERT_TRUE(spinUntil([&] { return save.isReady(); }));
    // The save's future resolves to false once its panel is destroyed, and no notice is shown.
    EXPECT_FALSE(run(std::move(save)));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(", ").toStdString();

    state = makeState();
    run(state->loadData());
    const QString victim = state->zones()->rows().first().zoneId;
    // The wildcard path delays the DELETE whatever the zone id.
    addFault({{"path", "/api/admin/zones/*"}, {"method", "DELETE"}, {"delay_ms", 400}, {"times", 1}});
    auto remove = state->deleteRecord(victim);
    state.reset();
    ASSERT_TRUE(spinUntil([&] { return remove.isReady(); }));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(", ").toStdString();
    // Only the panel's handling of the answer is dropped. The server still carries out the delete.
    EXPECT_TRUE(serverZone(victim)->deletedAt);  // the server did delete it
}

} // namespace
