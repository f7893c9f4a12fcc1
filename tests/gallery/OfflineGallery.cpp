// Three panels showing what they last knew while the server is down (the clients list with a
// client's form open, the zones with a new zone being typed, the planning dashboard), grabbed
// to PNG in English and French, light and dark: the banner, and the write controls disabled.

#include "ClientsListContentState.h"
#include "GalleryFixture.h"
#include "GalleryStandIn.h"
#include "RoutePlanningController.h"
#include "ZonesContentState.h"
#include "feedback/OfflineService.h"
#include "feedback/PanelOffline.h"
#include "feedback/SnackBar.h"
#include "storage/RefillsDatabase.h"
#include "storage/SnapshotStore.h"
#include "week/IsoWeek.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_ClientsPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_ConfigurationPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_PlanningPlugin)

using namespace tournel;
using namespace tournel::test;

namespace {

class OfflineGallery : public GalleryTest {
protected:
    static inline std::unique_ptr<GalleryStandIn> standIn;
    static inline std::unique_ptr<RefillsDatabase> database;
    static inline std::unique_ptr<SnapshotStore> store;

    static void SetUpTestSuite() {
        standIn = std::make_unique<GalleryStandIn>();
        database = std::make_unique<RefillsDatabase>(standIn->profilePath() + QStringLiteral("/tournel_refills.db"));
        store = std::make_unique<SnapshotStore>(*database);
        Services::instance().find<ApiService>()->setSnapshotStore(store.get());
    }
    static void TearDownTestSuite() {
        standIn.reset();
        store.reset();
        database.reset();
        OfflineService::instance().reset();
    }

    void SetUp() override {
        SnackBar::instance().clear();
        GalleryTest::SetUp();
    }
    void TearDown() override {
        standIn->server().setApiDown(false);
        OfflineService::instance().reset();
        SnackBar::instance().clear();
        GalleryTest::TearDown();
    }

    /// Loads with the server up, then again with it down: `reload` starts a load, `settled`
    /// says it ended, `offline` is the panel's offline state.
    template <class Reload, class Settled>
    void goOffline(Reload reload, Settled settled, PanelOffline* offline) {
        reload();
        ASSERT_TRUE(spinUntil([&] { return settled() && !offline->showingSnapshot(); }));
        standIn->server().setApiDown(true);
        reload();
        ASSERT_TRUE(spinUntil([&] { return settled() && offline->showingSnapshot(); }));
        ASSERT_TRUE(spinUntil([] { return OfflineService::instance().offline(); }));
    }
};

TEST_P(OfflineGallery, ClientsZonesAndPlanningShowWhatTheyKnew) {
    {
        auto window = openWindow({QStringLiteral("Tournel.Clients")},
                                 QStringLiteral("ClientsListContent { id: panel; anchors.fill: parent }"));
        ASSERT_TRUE(window);
        QObject* panel = window->property("panel").value<QObject*>();
        auto* list = qobject_cast<ClientsListContentState*>(panel->property("listState").value<QObject*>());
        ASSERT_TRUE(list);
        goOffline([&] { list->reload(); }, [&] { return !list->loading(); }, list->offline());
        ASSERT_FALSE(list->failure().failed);
        list->toggleClient(list->clients()->recordAt(0)->clientId);
        grab(window.get(), QStringLiteral("offline_clients"), 600);
    }
    standIn->server().setApiDown(false);
    OfflineService::instance().reset();
    {
        auto window = openWindow({QStringLiteral("Tournel.Configuration")}, content(QStringLiteral("ZonesContent")),
                                 {1200, 760});
        ASSERT_TRUE(window);
        QObject* panel = window->property("panel").value<QObject*>();
        auto* zones = qobject_cast<ZonesContentState*>(panel->property("panelState").value<QObject*>());
        ASSERT_TRUE(zones);
        goOffline([&] { zones->reload(); }, [&] { return !zones->loading(); }, zones->offline());
        zones->enterAddMode();
        zones->form()->setName(QStringLiteral("Saint-Leu"));
        grab(window.get(), QStringLiteral("offline_zones"));
    }
    standIn->server().setApiDown(false);
    OfflineService::instance().reset();
    {
        auto window = openWindow({QStringLiteral("Tournel.Planning")},
                                 content(QStringLiteral("PlanningDashboardContent")), {1200, 760});
        ASSERT_TRUE(window);
        RoutePlanningController* controller = RoutePlanningController::ensure();
        const IsoWeek current = currentPlanningWeek();
        controller->goToWeek(current.year, current.week);  // the same week in every look
        goOffline([&] { controller->refresh(); },
                  [&] { return !controller->isLoading() && controller->hasState(); }, controller->offline());
        EXPECT_FALSE(controller->canWrite());
        grab(window.get(), QStringLiteral("offline_planning"));
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, OfflineGallery, galleryLooks(), galleryLookName);

} // namespace
