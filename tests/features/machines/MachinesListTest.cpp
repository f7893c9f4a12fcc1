// The machines panel's state against the in-process stand-in: load, search and filters through
// the list model, row texts and reference states, badges, the side panel's identity, deletion,
// overlapping loads and a panel closed mid-request. The pending-serial search runs on the list
// model alone (the API cannot schedule a serial change).

#include "MachinesListContentState.h"
#include "MachinesTestData.h"
#include "TsTranslator.h"
#include "display/WidgetEnums.h"
#include "l10n/AppSharedLocalizations.h"
#include "quality/CompletionBadges.h"

#include <QSignalSpy>

#include <memory>

using namespace tournel;
using namespace tournel::test;

namespace {

// Each test gets a fresh list state bound to the fixture's api. Most tests add the sample first,
// and the pending-serial test works on a list model alone.
class MachinesListTest : public MachinesServerTest {
protected:
    std::unique_ptr<MachinesListContentState> state;

    void SetUp() override {
        MachinesServerTest::SetUp();
        // The state exists before any data is added, so loading() is already true before the first
        // load.
        state = makeState();
    }
    void TearDown() override {
        // The state is destroyed before the base fixture tears down, so it never outlives the api.
        state.reset();
        MachinesServerTest::TearDown();
    }
    std::unique_ptr<MachinesListContentState> makeState() {
        auto s = std::make_unique<MachinesListContentState>();
        s->setApiService(api.get());
        return s;
    }
    // Waits for the reloads that formSaved and deletions start on their own.
    void waitLoaded() { ASSERT_TRUE(spinUntil([&] { return !state->loading(); })); }

    // Returns the serials of the rows as they are displayed, after search and filters.
    QStringList shown() const {
        QStringList serials;
        const MachinesListModel* m = state->machines();
        for (int i = 0; i < m->rowCount(); ++i)
            serials << m->data(m->index(i), MachinesListModel::SerialNumberRole).toString();
        return serials;
    }
    QVariant row(const QString& serial, int role) const {
        const MachinesListModel* m = state->machines();
        // rowOf gives -1 for a serial that is not shown, which makes an invalid index.
        return m->data(m->index(m->rowOf(serial)), role);
    }
    // Looks an entry up by its text. "All" is always at index 0, so index 0 means no filter.
    int clientIndex(const QString& name) const { return int(state->clientFilterOptions().indexOf(name)); }
    int typeIndex(const QString& name) const { return int(state->typeFilterOptions().indexOf(name)); }
};

TEST_F(MachinesListTest, LoadsEveryMachineAndShowsTheLiveOnesInLoadedOrder) {
    addSample();
    EXPECT_TRUE(state->loading());
    run(state->_loadData());
    EXPECT_FALSE(state->loading());
    EXPECT_FALSE(state->failure().failed);
    // totalCount includes deleted machines, while the rows show only the five live ones, in the
    // order they were loaded.
    EXPECT_EQ(state->totalCount(), 7);  // the deleted machines are counted
    EXPECT_EQ(shown(), QStringList({"SN-4471", "AB-9", "SN-4471:2", "uid:mt-default:generic:default", "X-1"}));
    // Deleted clients and types are offered too, in the loaded order.
    EXPECT_EQ(state->clientFilterOptions(), QStringList({"All", "Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(state->typeFilterOptions(), QStringList({"All", "Krea", "Old"}));
    // existingSerials lists the deleted machines too (DEL-1, G-1), so the form can warn about
    // those serials as well.
    EXPECT_EQ(state->existingSerials(),
              QStringList({"SN-4471", "AB-9", "SN-4471:2", "uid:mt-default:generic:default", "X-1",
                           "DEL-1", "G-1"}));
}

TEST_F(MachinesListTest, SearchClientAndTypeFilters) {
    addSample();
    run(state->_loadData());
    const struct {
        const char* search;
        const char* client;  // null: all
        const char* type;
        QStringList serials;
    } cases[] = {
        {"4471", nullptr, nullptr, {"SN-4471", "SN-4471:2"}},
        {"sn-", nullptr, nullptr, {"SN-4471", "SN-4471:2"}},
        {"UID:", nullptr, nullptr, {"uid:mt-default:generic:default"}},
        {"sn-4471 ", nullptr, nullptr, {}},  // used as typed, not trimmed
        {"", "Alpha", nullptr, {"SN-4471", "AB-9"}},  // not the deleted DEL-1
        {"", "Beta", nullptr, {"SN-4471:2"}},
        {"", "Gamma", nullptr, {}},  // its only machine is in the bin
        {"", nullptr, "Krea", {"SN-4471", "SN-4471:2"}},  // machines without type disappear
        {"", nullptr, "Old", {"AB-9"}},
        {"4471", "Beta", "Krea", {"SN-4471:2"}},
        {"4471", "Alpha", "Old", {}},
        {"", nullptr, nullptr, {"SN-4471", "AB-9", "SN-4471:2", "uid:mt-default:generic:default", "X-1"}},
    };
    for (const auto& c : cases) {
        state->setSearchText(QString::fromLatin1(c.search));
        // Each case sets all three controls, so no filter is carried over from the previous case.
        state->setClientFilterIndex(c.client ? clientIndex(QLatin1String(c.client)) : 0);
        state->setTypeFilterIndex(c.type ? typeIndex(QLatin1String(c.type)) : 0);
        EXPECT_EQ(shown(), c.serials) << c.search << " / " << (c.client ? c.client : "-") << " / "
                                      << (c.type ? c.type : "-");
    }
    // The filters hold across a reload, and their entries follow the loaded lists.
    state->setClientFilterIndex(clientIndex(QStringLiteral("Beta")));
    run(state->_loadData());
    // Beta keeps its index 2 because the reloaded client list has the same entries.
    EXPECT_EQ(state->clientFilterIndex(), 2);
    EXPECT_EQ(shown(), QStringList({"SN-4471:2"}));
}

TEST_F(MachinesListTest, PendingSerialIsSearchedToo) {
    auto machine = [](const char* serial, const char* pending) {
        Machine m;
        m.serialNumber = QLatin1String(serial);
        if (pending)
            m.pendingSerial = QLatin1String(pending);
        return m;
    };
    MachinesListModel model;
    // The empty client and type lists mean only serials and pending serials are searched.
    model.setLists({machine("SN-4471", nullptr), machine("uid:mt-a:c:l", "AB4471"), machine("SN-9", nullptr)},
                   {}, {});
    // "4471" matches SN-4471 by its serial and uid:mt-a:c:l by its pending AB4471. Rows keep list
    // order, so the pending one is row 1.
    model.setFilter({QStringLiteral("4471")});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1), MachinesListModel::PendingSerialTextRole).toString(),
              QString::fromUtf8("Nouveau serial : AB4471"));
    EXPECT_TRUE(model.data(model.index(0), MachinesListModel::PendingSerialTextRole).toString().isEmpty());
    // "ab44" finds AB4471, so the pending serial is matched without regard to case, like "sn-" for
    // serials.
    model.setFilter({QStringLiteral("ab44")});
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(MachinesListTest, RowTextsAndReferenceStates) {
    addSample();
    run(state->_loadData());
    // The roles return states as ints, so the enum values are compared as ints.
    const int active = int(DependencyState::active), deleted = int(DependencyState::deleted),
              unset = int(DependencyState::unset);
    const struct {
        const char* serial;
        const char* type;
        int typeState;
        const char* client;
        int clientState;
        const char* location;
        int locationState;
    } rows[] = {
        {"SN-4471", "Krea", active, "Alpha", active, "Accueil", active},
        {"AB-9", "Old", deleted, "Alpha", active, "Cave", deleted},
        {"SN-4471:2", "Krea", active, "Beta", active, "-", unset},  // a client but no location
        {"uid:mt-default:generic:default", "", unset, "-", unset, "-", unset},
        {"X-1", "mt-ghost", unset, "client-ghost", unset, "-", unset},  // ids not loaded
    };
    for (const auto& r : rows) {
        const QString serial = QLatin1String(r.serial);
        EXPECT_EQ(row(serial, MachinesListModel::TypeNameRole).toString(), QLatin1String(r.type)) << r.serial;
        EXPECT_EQ(row(serial, MachinesListModel::TypeStateRole).toInt(), r.typeState) << r.serial;
        EXPECT_EQ(row(serial, MachinesListModel::ClientNameRole).toString(), QLatin1String(r.client)) << r.serial;
        EXPECT_EQ(row(serial, MachinesListModel::ClientStateRole).toInt(), r.clientState) << r.serial;
        EXPECT_EQ(row(serial, MachinesListModel::LocationTextRole).toString(), QLatin1String(r.location)) << r.serial;
        EXPECT_EQ(row(serial, MachinesListModel::LocationStateRole).toInt(), r.locationState) << r.serial;
        // The state's helpers give the same client name and location state as the model's roles.
        EXPECT_EQ(state->_getClientName(serial), QLatin1String(r.client));
        EXPECT_EQ(state->_locationDependencyState(serial), r.locationState);
    }
}

TEST_F(MachinesListTest, BadgesOfRows) {
    addSample();
    run(state->_loadData());
    // A temporary serial without type, client and location: red 1, gap, orange 2, gap, grey 1.
    const QVariantList temporary = row(QStringLiteral("uid:mt-default:generic:default"),
                                       MachinesListModel::BadgesRole).toList();
    // Badges are grouped by level, and each group after the first starts with a gap.
    ASSERT_EQ(temporary.size(), 3);
    EXPECT_EQ(temporary[0].toMap()["tooltip"].toString(), "Apply actual serial number");
    EXPECT_FALSE(temporary[0].toMap()["gapBefore"].toBool());
    EXPECT_EQ(temporary[1].toMap()["tooltip"].toString(), "Client, Location");
    EXPECT_TRUE(temporary[1].toMap()["gapBefore"].toBool());
    EXPECT_EQ(temporary[2].toMap()["level"].toInt(), int(CompletionLevel::comfort));
    EXPECT_TRUE(temporary[2].toMap()["gapBefore"].toBool());

    const QVariantList duplicate = row(QStringLiteral("SN-4471:2"), MachinesListModel::BadgesRole).toList();
    ASSERT_EQ(duplicate.size(), 2);
    EXPECT_EQ(duplicate[0].toMap()["tooltip"].toString(), "Duplicate: identify correct serial");
    EXPECT_EQ(duplicate[1].toMap()["tooltip"].toString(), "Location");
    // A machine with a real serial, type, client and location has no badges.
    EXPECT_TRUE(row(QStringLiteral("SN-4471"), MachinesListModel::BadgesRole).toList().isEmpty());
}

TEST_F(MachinesListTest, SidePanelIdentity) {
    addSample();
    run(state->_loadData());
    // Counts each change of identity; the panel's form is rebuilt when the identity changes.
    QSignalSpy identity(state.get(), &MachinesListContentState::sidePanelIdentityChanged);
    state->toggleMachine(QStringLiteral("AB-9"));
    EXPECT_TRUE(state->sidePanelOpen());
    EXPECT_EQ(state->selectedMachine().value("location_id").toString(), "site:client-a:cave");
    const QString first = state->sidePanelIdentity();
    state->toggleMachine(QStringLiteral("SN-4471"));  // another machine: a fresh form
    EXPECT_NE(state->sidePanelIdentity(), first);
    state->toggleMachine(QStringLiteral("SN-4471"));  // the selected one again: closed
    EXPECT_FALSE(state->sidePanelOpen());
    EXPECT_TRUE(state->sidePanelIdentity().isEmpty());
    state->_navigateToForm();
    EXPECT_EQ(state->sidePanelIdentity(), "new");
    EXPECT_TRUE(state->creating());
    EXPECT_TRUE(state->selectedMachine().isEmpty());
    state->toggleMachine(QStringLiteral("AB-9"));
    EXPECT_FALSE(state->creating());
    // Five changes: AB-9, SN-4471, closed, "new", then AB-9 again.
    EXPECT_EQ(identity.count(), 5);

    // formSaved closes the panel and starts a reload on its own, so loading() is true without
    // _loadData being called.
    state->formSaved();  // closes and reloads
    EXPECT_FALSE(state->sidePanelOpen());
    EXPECT_TRUE(state->loading());
    waitLoaded();
}

TEST_F(MachinesListTest, DeleteTheOpenMachine) {
    addSample();
    run(state->_loadData());
    // The question is built from the serial alone; SN-1 does not have to be loaded.
    EXPECT_EQ(state->deleteQuestion(QStringLiteral("SN-1")),
              "Are you sure you want to delete this item? SN-1?");
    state->toggleMachine(QStringLiteral("AB-9"));
    run(state->_deleteMachine(QStringLiteral("AB-9")));
    waitLoaded();
    EXPECT_EQ(notices.last(), "Item deleted successfully");
    // Deleting the machine shown in the side panel closes the panel.
    EXPECT_FALSE(state->sidePanelOpen());
    EXPECT_EQ(state->machines()->rowOf(QStringLiteral("AB-9")), -1);
    // The deleted machine is gone from the rows but still stored, with deletedAt set.
    EXPECT_TRUE(stored(QStringLiteral("AB-9"))->deletedAt.has_value());
}

TEST_F(MachinesListTest, DeleteFailuresShowTheErrorAndChangeNothing) {
    addSample();
    run(state->_loadData());
    state->toggleMachine(QStringLiteral("AB-9"));
    addFault({{"path", "/api/admin/machines/*"}, {"method", "DELETE"}, {"status", 500},
              {"body", R"({"error": "locked"})"}, {"times", 1}});
    QSignalSpy loading(state.get(), &MachinesListContentState::loadingChanged);
    run(state->_deleteMachine(QStringLiteral("AB-9")));
    // The notice repeats the error body exactly as the server sent it.
    EXPECT_EQ(notices.last().toStdString(), R"(Error: ApiException: 500 - {"error": "locked"})");
    EXPECT_EQ(state->selectedSerial(), "AB-9");
    // A failed delete starts no reload and keeps the selection.
    EXPECT_EQ(loading.count(), 0);
    EXPECT_FALSE(stored(QStringLiteral("AB-9"))->deletedAt.has_value());

    // No special wording for connection errors here.
    server->stop();
    run(state->_deleteMachine(QStringLiteral("AB-9")));
    EXPECT_TRUE(notices.last().startsWith("Error: ")) << notices.last().toStdString();
    // deleting() is cleared even when the connection fails.
    EXPECT_FALSE(state->deleting());
}

TEST_F(MachinesListTest, SecondDeleteIsRefusedWhileOneRuns) {
    addSample();
    run(state->_loadData());
    // The first delete is held back by 300 ms, so it is still running when the second one starts.
    addFault({{"path", "/api/admin/machines/*"}, {"method", "DELETE"}, {"delay_ms", 300}, {"times", 1}});
    auto first = state->_deleteMachine(QStringLiteral("AB-9"));
    EXPECT_TRUE(state->deleting());
    QSignalSpy finished(state.get(), &MachinesListContentState::deleteFinished);
    run(state->_deleteMachine(QStringLiteral("X-1")));
    ASSERT_EQ(finished.count(), 1);
    // The second delete is refused at once, and deleteFinished reports false.
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    ASSERT_TRUE(spinUntil([&] { return first.isReady(); }));
    waitLoaded();
    EXPECT_TRUE(stored(QStringLiteral("AB-9"))->deletedAt.has_value());
    // Only the first delete reached the server.
    EXPECT_FALSE(stored(QStringLiteral("X-1"))->deletedAt.has_value());
}

TEST_F(MachinesListTest, LoadFailureKeepsTheListsAndTheLastRequestedLoadWins) {
    addSample();
    run(state->_loadData());
    // One 503 on the clients list makes the reload fail.
    addFault({{"path", "/api/admin/clients"}, {"method", "GET"}, {"status", 503}, {"body", "busy"},
              {"times", 1}});
    run(state->_loadData());
    EXPECT_TRUE(state->failure().failed);
    // The server did answer, so this is not a connection error.
    EXPECT_FALSE(state->failure().isConnectionError);
    EXPECT_EQ(state->failure().text, "ApiException: 503 - busy");
    // The reload failed, yet the five rows from the earlier load are still shown.
    EXPECT_EQ(state->machines()->rowCount(), 5);

    // This load is held back by 400 ms and will then fail. A newer load is requested while it is
    // still waiting.
    addFault({{"path", "/api/admin/machines"}, {"method", "GET"}, {"delay_ms", 400}, {"status", 500},
              {"times", 1}});
    auto slow = state->_loadData();
    addMachine(QStringLiteral("NEW-1"), std::nullopt, std::nullopt, std::nullopt);
    run(state->_loadData());
    ASSERT_TRUE(spinUntil([&] { return slow.isReady(); }));
    EXPECT_FALSE(state->failure().failed);
    EXPECT_FALSE(state->loading());
    // The held-back failure arrives after the newer load and is ignored: the state shows the newer
    // result, 7 sample machines plus NEW-1.
    EXPECT_EQ(state->totalCount(), 8);

    server->stop();
    run(state->_loadData());
    // Once the server is stopped, the failure is marked as a connection error.
    EXPECT_TRUE(state->failure().isConnectionError) << state->failure().text.toStdString();
}

TEST_F(MachinesListTest, PanelClosedMidRequestDropsTheAnswer) {
    addSample();
    addFault({{"path", "/api/admin/machine-types"}, {"method", "GET"}, {"delay_ms", 300}, {"times", 1}});
    auto load = state->_loadData();
    bool loadedSignal = false;
    QObject::connect(state.get(), &MachinesListContentState::loaded, [&] { loadedSignal = true; });
    // The state is destroyed while the machine types request is held back, so loaded is never
    // emitted.
    state.reset();
    ASSERT_TRUE(spinUntil([&] { return load.isReady(); }));
    EXPECT_FALSE(loadedSignal);

    state = makeState();
    run(state->_loadData());
    addFault({{"path", "/api/admin/machines/*"}, {"method", "DELETE"}, {"delay_ms", 300}, {"times", 1}});
    notices.clear();
    auto deletion = state->_deleteMachine(QStringLiteral("AB-9"));
    state.reset();
    ASSERT_TRUE(spinUntil([&] { return deletion.isReady(); }));
    // A delete answered after the state is gone produces no notice.
    EXPECT_TRUE(notices.isEmpty()) << notices.join(", ").toStdString();
}

TEST_F(MachinesListTest, FrenchTexts) {
    addSample();
    Language french(QStringLiteral("fr"));
    run(state->_loadData());
    // "All" is translated as well, so the filter entries follow the language.
    EXPECT_EQ(state->clientFilterOptions().first(), "Tous");
    EXPECT_EQ(state->deleteQuestion(QStringLiteral("SN-1")),
              QString::fromUtf8("Êtes-vous sûr de vouloir supprimer cet élément ? SN-1?"));
    const QVariantList badges = row(QStringLiteral("SN-4471:2"), MachinesListModel::BadgesRole).toList();
    EXPECT_EQ(badges[0].toMap()["tooltip"].toString(), QString::fromUtf8("Doublon : identifier le bon serial"));
    addFault({{"path", "/api/admin/machines/*"}, {"method", "DELETE"}, {"status", 500}, {"body", "x"},
              {"times", 1}});
    run(state->_deleteMachine(QStringLiteral("AB-9")));
    // The shared error word, then ": " with no space before the colon.
    EXPECT_EQ(notices.last(), AppSharedLocalizations::error() + ": ApiException: 500 - x");
    // The fault applied only once, so this delete succeeds.
    run(state->_deleteMachine(QStringLiteral("AB-9")));
    EXPECT_EQ(notices.last(), QString::fromUtf8("Élément supprimé"));
    waitLoaded();
}

} // namespace
