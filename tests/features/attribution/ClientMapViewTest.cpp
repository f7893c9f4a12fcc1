// The client map in a window over the stand-in's tiles and demo plan: a click on a marker
// reports its client, the opening fit happens once, the empty view, pictures in English and
// French, light and dark (to TOURNEL_SCREENSHOT_DIR when set), and a pan harness that prints
// frame times and counts the tile requests of a second identical pan.

#include "BuildPaths.h"
#include "ClientClusterLayer.h"
#include "ClientMapModel.h"
#include "ClientMarkerLayer.h"
#include "DevServerFixture.h"
#include "MapCamera.h"
#include "RoutePlanningController.h"
#include "TemporaryProfileEnvironment.h"
#include "ThemedWindow.h"
#include "TileLayer.h"
#include "TileLoader.h"
#include "WeekBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_MapPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_AttributionPlugin)

using namespace tournel;
using namespace tournel::test;
using tournel::attribution::ClientClusterLayer;
using tournel::attribution::ClientMapModel;
using tournel::attribution::ClientMarkerLayer;
using tournel::map::MapCamera;
using tournel::map::TileLayer;
using tournel::map::TileLoader;

namespace {

// Four operators around Saint-Denis: a building of three clients, a client on two operators,
// unassigned clients and one whose only machine has a pending detach.
PlanningState richWeek() {
    QList<Operator> ops{op("a"), op("b"), op("c"), op("d")};
    ops[0].name = QStringLiteral("Julie Hoarau");
    ops[1].name = QStringLiteral("Marc Payet");
    ops[2].name = QStringLiteral("Sarah Grondin");
    ops[3].name = QStringLiteral("Paul Técher");
    QList<Client> clients;
    QList<Machine> machines;
    const struct {
        const char* id;
        const char* name;
        double lat, lon;
        int machines;
    } rows[] = {
        {"c1", "Boulangerie Payet", -20.8823, 55.4504, 2},
        {"c2", "Café du Barachois", -20.8821, 55.4506, 1},
        {"c3", "Lycée Leconte de Lisle", -20.8825, 55.4502, 1},
        {"c4", "Mairie de Saint-Denis", -20.8790, 55.4480, 2},
        {"c5", "Clinique Sainte-Clotilde", -20.8990, 55.4920, 1},
        {"c6", "Hôtel Bourbon", -20.8860, 55.4560, 1},
        {"c7", "Garage Rivière", -20.9050, 55.4700, 1},
        {"c8", "Pharmacie du Moufia", -20.9010, 55.4850, 1},
        {"c9", "Cinépalmes", -20.8920, 55.4780, 1},
        {"c10", "Université du Moufia", -20.9020, 55.4890, 2},
    };
    for (const auto& r : rows) {
        Client c = client(r.id, r.lat, r.lon);
        c.name = QString::fromUtf8(r.name);
        c.machineCount = r.machines;
        clients.append(c);
        for (int m = 0; m < r.machines; ++m)
            machines.append(machine(QStringLiteral("M-%1-%2").arg(QLatin1String(r.id)).arg(m).toLatin1().constData(), r.id));
    }
    QList<RouteModel> routes{
        route("rA", QStringLiteral("a"), {"c1", "c4", "c6"}, {"M-c1-0", "M-c4-0", "M-c4-1", "M-c6-0"}),
        route("rB", QStringLiteral("b"), {"c1", "c2", "c9"}, {"M-c1-1", "M-c2-0", "M-c9-0"}),
        route("rC", QStringLiteral("c"), {"c5", "c10"}, {"M-c5-0", "M-c10-0", "M-c10-1"}),
        route("rD", QStringLiteral("d"), {"c8"}, {"M-c8-0"}),
    };
    return PlanningState(2026, 10, ops, clients, machines, routes)
        .withPendingChanges({{"M-c8-0", ""}});
}

// Many clients over the town, four machines each, fifty operators: the scale the map must
// stay smooth at.
PlanningState scaleWeek(int clientCount) {
    QList<Operator> ops;
    QList<RouteModel> routes;
    for (int o = 0; o < 50; ++o) {
        ops.append(Operator{QStringLiteral("emp-%1").arg(o), QStringLiteral("Operator %1").arg(o)});
        RouteModel r;
        r.routeId = QStringLiteral("r-%1").arg(o);
        r.employeeId = ops.last().employeeId;
        r.year = 2026;
        r.weekNumber = 10;
        routes.append(r);
    }
    QList<Client> clients;
    QList<Machine> machines;
    for (int c = 0; c < clientCount; ++c) {
        Client client;
        client.clientId = QStringLiteral("client-%1").arg(c);
        client.name = QStringLiteral("Client %1").arg(c);
        client.latitude = -20.95 + (c % 71) * 0.0011 + (c / 71) * 0.00001;
        client.longitude = 55.40 + (c / 71) * 0.0021;
        client.machineCount = 4;
        clients.append(client);
        for (int m = 0; m < 4; ++m) {
            Machine machine;
            machine.serialNumber = QStringLiteral("S-%1-%2").arg(c).arg(m);
            machine.clientId = client.clientId;
            machines.append(machine);
            if (c % 7)
                routes[(c + m / 3) % 50].machineIds.append(machine.serialNumber);
        }
    }
    return PlanningState(2026, 10, ops, clients, machines, routes);
}

// A crowded week never lists its markers for full drawing, not even for the moment between its
// rows and its count: the selected one alone, and the markers of a close view.
TEST(FullMarkers, ACrowdedWeekListsOnlyTheSelectedMarker) {
    ClientMapModel markers;
    tournel::attribution::FullMarkersModel full;
    full.setMarkers(&markers);
    QSignalSpy inserted(&full, &QAbstractItemModel::rowsInserted);
    markers.setState(scaleWeek(1000));
    EXPECT_TRUE(markers.isDense());
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(full.rowCount(), 0);
    markers.setSelectedClientId(QStringLiteral("client-5"));
    ASSERT_TRUE(spinUntil([&] { return full.rowCount() == 1; }));
    // A close view around one client: few markers, all in full.
    const QVariantMap row = markers.get(markers.rowOf(QStringLiteral("client-500")));
    const double x = row.value("mercatorX").toDouble(), y = row.value("mercatorY").toDouble();
    markers.setViewport(x - 1e-6, y - 1e-6, x + 1e-6, y + 1e-6);
    EXPECT_FALSE(markers.isDense());
    ASSERT_TRUE(spinUntil([&] { return full.rowCount() == markers.inViewCount() + 1; }));
    EXPECT_GT(markers.inViewCount(), 0);
}

class ClientMapView : public DevServerTest {
protected:
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* view = nullptr;
    MapCamera* camera = nullptr;
    TileLayer* layer = nullptr;
    std::unique_ptr<LanguageTables> frenchTables;

    void SetUp() override {
        DevServerTest::SetUp();
        TileLoader::instance().setBaseUrl(QStringLiteral("http://127.0.0.1:%1/tiles").arg(server->pairingPort()));
        TileLoader::instance().setOwnTiles(false);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    void TearDown() override {
        window.reset();
        frenchTables.reset();
    }

    void french() {
        frenchTables = std::make_unique<LanguageTables>(QStringLiteral("fr"));
        ASSERT_EQ(frenchTables->count(), 2);
    }

    PlanningState demoWeek() {
        RoutePlanningController controller(api.get());
        run(controller.loadWeekData());
        EXPECT_TRUE(controller.hasState()) << controller.errorMessage().toStdString();
        return controller.hasState() ? *controller.state() : PlanningState();
    }

    void open(const PlanningState& state, bool dark = false, int width = 900, int height = 640) {
        window = openThemedWindow(engine, {QStringLiteral("Tournel.Attribution")},
                                  QStringLiteral("property alias view: clientMap\n"
                                                 "    ClientMap { id: clientMap; anchors.fill: parent }\n"
                                                 "    FocusRing { parent: Overlay.overlay; window: window }"),
                                  dark, {width, height});
        ASSERT_TRUE(window);
        view = window->property("view").value<QQuickItem*>();
        ASSERT_TRUE(view);
        auto* mapView = view->property("mapView").value<QQuickItem*>();
        ASSERT_TRUE(mapView);
        camera = mapView->property("camera").value<MapCamera*>();
        layer = mapView->property("tileLayer").value<TileLayer*>();
        ASSERT_TRUE(camera && layer);
        view->setProperty("state", QVariant::fromValue(state));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    bool tilesReady(int ms = 10000) {
        return spinUntil([&] { return layer->tileCount() > 0 && layer->readyCount() == layer->tileCount(); }, ms);
    }

    // The items under the view, by the visual tree (Repeater delegates have no QObject parent).
    static void collect(QQuickItem* item, QList<QQuickItem*>& out) {
        for (QQuickItem* child : item->childItems()) {
            out.append(child);
            collect(child, out);
        }
    }
    QList<QQuickItem*> items() {
        QList<QQuickItem*> out;
        collect(view, out);
        return out;
    }
    QStringList visibleTexts() {
        QStringList texts;
        for (QQuickItem* item : items())
            if (item->isVisible() && item->property("text").isValid())
                texts << item->property("text").toString();
        return texts;
    }
    QQuickItem* marker(const QString& clientId) {
        for (QQuickItem* item : items())
            if (item->property("discSize").isValid() && item->property("clientId").toString() == clientId)
                return item;
        return nullptr;
    }
    int markerCount() {
        int n = 0;
        for (QQuickItem* item : items())
            n += item->property("discSize").isValid();
        return n;
    }
    ClientMapModel* model() { return view->property("model").value<ClientMapModel*>(); }

    void save(const QString& what) {
        const QString dir = qEnvironmentVariable("TOURNEL_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        spinUntil([] { return false; }, 150);
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        image.save(QStringLiteral("%1/%2.png").arg(dir, what));
    }
};

TEST_F(ClientMapView, MarkerClickReportsTheClientAndTheOpeningFitHappensOnce) {
    const PlanningState demo = demoWeek();
    ASSERT_FALSE(demo.clientsWithCoords().isEmpty());
    open(demo);
    ASSERT_TRUE(spinUntil([&] { return view->property("fitted").toBool(); }));
    ClientMapModel* markers = model();
    ASSERT_TRUE(markers);
    // The clients' box is in view with at least 50 pixels free around it.
    const QPointF sw = camera->toScreen(markers->south(), markers->west());
    const QPointF ne = camera->toScreen(markers->north(), markers->east());
    EXPECT_GE(sw.y(), 0);
    EXPECT_GE(ne.x(), 0);
    EXPECT_LE(ne.x(), camera->viewportWidth() - 49.9);
    EXPECT_GE(ne.y(), 49.9);
    EXPECT_TRUE(tilesReady());
    EXPECT_EQ(markerCount(), markers->count());

    // Zoomed out, markers overlap: a click reports the topmost marker only.
    QSignalSpy taps(view, SIGNAL(clientTapped(QString)));
    const QString last = markers->get(markers->count() - 1).value("clientId").toString();
    QQuickItem* top = marker(last);
    ASSERT_TRUE(top);
    const auto discOf = [](QQuickItem* m) {
        return m->mapToScene(QPointF(m->width() / 2, m->property("discSize").toDouble() / 2)).toPoint();
    };
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, discOf(top));
    ASSERT_TRUE(spinUntil([&] { return taps.size() == 1; }));
    spinUntil([] { return false; }, 50);
    EXPECT_EQ(taps.size(), 1);

    // Close up, a click on the disc and one on the label report the client.
    const QString id = markers->get(0).value("clientId").toString();
    const QVariantMap first = markers->get(0);
    const double x = first.value("mercatorX").toDouble(), y = first.value("mercatorY").toDouble();
    camera->setZoom(19);
    const map::GeoPoint where = map::unproject({x, y});
    camera->setCentre(where.latitude, where.longitude);
    spinUntil([] { return false; }, 50);
    QQuickItem* item = marker(id);
    ASSERT_TRUE(item);
    taps.clear();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, discOf(item));
    const QPointF label = item->mapToScene(QPointF(item->width() / 2, item->property("discSize").toDouble() + 8));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, label.toPoint());
    ASSERT_TRUE(spinUntil([&] { return taps.size() == 2; }));
    EXPECT_EQ(taps[0][0].toString(), id);
    EXPECT_EQ(taps[1][0].toString(), id);
    // A drag that starts on a marker pans the map and reports nothing.
    const double before = camera->longitude();
    const QPoint from = discOf(item);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, from, 800);  // not a double click
    QTest::mouseMove(window.get(), from + QPoint(30, 0), 100);
    QTest::mouseMove(window.get(), from + QPoint(80, 0), 100);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, from + QPoint(80, 0), 300);
    spinUntil([] { return false; }, 1000);  // any fling ends
    EXPECT_LT(camera->longitude(), before) << std::setprecision(12) << camera->longitude() << " " << before;
    EXPECT_EQ(taps.size(), 2);

    // The user's view survives new snapshots, a filter and a selection.
    camera->panBy(120, -40);
    camera->zoomBy(0.5);
    const double lat = camera->latitude(), lon = camera->longitude(), zoom = camera->zoom();
    view->setProperty("state", QVariant::fromValue(demoWeek()));
    view->setProperty("selectedClientId", id);
    view->setProperty("selectedOperatorId", demo.operators().first().employeeId);
    view->setProperty("state", QVariant::fromValue(richWeek()));
    spinUntil([] { return false; }, 50);
    EXPECT_EQ(camera->latitude(), lat);
    EXPECT_EQ(camera->longitude(), lon);
    EXPECT_EQ(camera->zoom(), zoom);
    EXPECT_EQ(view->property("_fitCount").toInt(), 1);
}

// Thousands of markers in view are pictures in one layer, not items: the items under the map
// stay few, the pictures are where the discs would be, a tap on one reports the topmost
// client, the selected marker alone is made in full, and a close view is drawn in full again.
TEST_F(ClientMapView, ACrowdedMapDrawsItsMarkersInOneLayer) {
    open(scaleWeek(3000));
    ASSERT_TRUE(spinUntil([&] { return view->property("fitted").toBool(); }));
    ClientMapModel* markers = model();
    auto* markerLayer = qobject_cast<ClientMarkerLayer*>(view->property("markerLayer").value<QObject*>());
    ASSERT_TRUE(markers && markerLayer);
    // At the clustering threshold, over the last client (drawn on top): still many hundreds of
    // markers in view, drawn one by one.
    const QVariantMap lastRow = markers->get(markers->count() - 1);
    const QString last = lastRow.value("clientId").toString();
    view->setProperty("_userMoved", true);
    camera->setZoom(ClientMapModel::clusterZoom());
    const map::GeoPoint lastAt =
        map::unproject({lastRow.value("mercatorX").toDouble(), lastRow.value("mercatorY").toDouble()});
    camera->setCentre(lastAt.latitude, lastAt.longitude);
    ASSERT_TRUE(spinUntil([&] { return markers->inViewCount() > 400; }));
    EXPECT_TRUE(view->property("dense").toBool());
    EXPECT_EQ(markerCount(), 0);
    EXPECT_LT(items().size(), 150);
    EXPECT_EQ(markerLayer->drawnCount(), markers->inViewCount());
    ASSERT_TRUE(tilesReady());
    save(QStringLiteral("client_map_dense_en_light"));

    // The last client is drawn on top: its colour beside the building icon, and a click on
    // its disc reports it.
    const QPointF centre = markerLayer->mapToScene(markerLayer->discCentre(last));
    ASSERT_FALSE(markerLayer->discCentre(last).isNull());
    spinUntil([] { return false; }, 100);
    const QImage frame = window->grabWindow();
    const qreal dpr = frame.devicePixelRatio();
    const QColor seen = frame.pixelColor(((centre + QPointF(-10, 0)) * dpr).toPoint());
    const QColor expected = lastRow.value("markerColor").value<QColor>();
    EXPECT_LE(std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green())
                  + std::abs(seen.blue() - expected.blue()),
              12)
        << seen.name().toStdString() << " " << expected.name().toStdString();
    QSignalSpy taps(view, SIGNAL(clientTapped(QString)));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    ASSERT_TRUE(spinUntil([&] { return taps.size() == 1; }));
    EXPECT_EQ(taps[0][0].toString(), last);
    // Away from any disc the layer takes no press.
    EXPECT_TRUE(markerLayer->clientAt(-5000, -5000).isEmpty());

    // The selected marker alone is made of items, above the layer that leaves it out.
    view->setProperty("selectedClientId", last);
    ASSERT_TRUE(spinUntil([&] { return markerCount() == 1; }));
    EXPECT_TRUE(marker(last));
    EXPECT_EQ(markerLayer->drawnCount(), markers->inViewCount() - 1);
    EXPECT_TRUE(markerLayer->discCentre(last).isNull());

    // Close up, the few markers in view are drawn in full and the layer draws nothing.
    const map::GeoPoint where = map::unproject({lastRow.value("mercatorX").toDouble(), lastRow.value("mercatorY").toDouble()});
    camera->setZoom(18);
    camera->setCentre(where.latitude, where.longitude);
    ASSERT_TRUE(spinUntil([&] { return !view->property("dense").toBool(); }));
    EXPECT_EQ(markerLayer->drawnCount(), 0);
    EXPECT_TRUE(markerLayer->clientAt(markerLayer->discCentre(last).x(), markerLayer->discCentre(last).y()).isEmpty());
    ASSERT_TRUE(spinUntil([&] { return markerCount() == markers->inViewCount(); }));
    EXPECT_GT(markerCount(), 1);

    // Zoomed out again, the layer that is already on screen draws the markers anew.
    camera->setZoom(ClientMapModel::clusterZoom());
    ASSERT_TRUE(spinUntil([&] { return view->property("dense").toBool(); }));
    ASSERT_TRUE(spinUntil([&] { return markerCount() == 1; }));
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(markerLayer->drawnCount(), markers->inViewCount() - 1);
    EXPECT_FALSE(window->grabWindow().isNull());
}

// Zoomed out over a crowded week, the clients are clusters in one layer: no marker, circle or
// marker picture, the clusters in view hold every client, a click on one zooms into it, and
// from the threshold on the markers are back and the clusters gone.
TEST_F(ClientMapView, AZoomedOutCrowdedMapDrawsClusters) {
    open(scaleWeek(3000), false, 1100, 760);
    ASSERT_TRUE(spinUntil([&] { return view->property("fitted").toBool(); }));
    ClientMapModel* markers = model();
    auto* clusters = qobject_cast<ClientClusterLayer*>(view->property("clusterLayer").value<QObject*>());
    auto* markerLayer = qobject_cast<ClientMarkerLayer*>(view->property("markerLayer").value<QObject*>());
    ASSERT_TRUE(markers && clusters && markerLayer);
    view->setProperty("_userMoved", true);
    camera->setZoom(ClientMapModel::clusterZoom());
    ASSERT_TRUE(spinUntil([&] { return !view->property("clustered").toBool(); }));
    EXPECT_EQ(clusters->drawnCount(), 0);
    camera->setZoom(9.5);
    ASSERT_TRUE(spinUntil([&] { return view->property("clustered").toBool() && clusters->drawnCount() > 0; }));
    ASSERT_TRUE(spinUntil([&] { return markerCount() == 0; }));
    EXPECT_EQ(markerLayer->drawnCount(), 0);
    EXPECT_EQ(clusters->drawnClients(), markers->count());
    ASSERT_TRUE(tilesReady());

    // The fullest cluster: its ring shares on screen, and a click zooms into it.
    QVariantMap fullest;
    for (const QVariant& c : clusters->drawnClusters())
        if (c.toMap().value("count").toInt() > fullest.value("count").toInt())
            fullest = c.toMap();
    ASSERT_GT(fullest.value("count").toInt(), 1);
    const QPointF centre = clusters->mapToScene(QPointF(fullest.value("x").toDouble(), fullest.value("y").toDouble()));
    spinUntil([] { return false; }, 100);
    const QImage frame = window->grabWindow();
    const qreal dpr = frame.devicePixelRatio();
    const qreal radius = ClientClusterLayer::clusterSize(fullest.value("count").toInt()) / 2;
    // Just inside the ring at the top: the first share (assigned, green); the disc is dark.
    const QColor ring = frame.pixelColor(((centre + QPointF(1, -radius + 2.5)) * dpr).toPoint());
    const QColor disc = frame.pixelColor(((centre + QPointF(0, radius * 0.6)) * dpr).toPoint());
    EXPECT_GT(ring.green(), ring.red() + 40) << ring.name().toStdString();
    EXPECT_LT(disc.lightness(), 90) << disc.name().toStdString();
    QSignalSpy taps(view, SIGNAL(clientTapped(QString)));
    const double before = camera->zoom();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    ASSERT_TRUE(spinUntil([&] { return camera->zoom() >= std::floor(before) + 1; }));
    EXPECT_EQ(taps.size(), 0);
    // Away from any cluster the layer takes no press.
    EXPECT_TRUE(clusters->clusterAt(-5000, -5000).isEmpty());

    // From the threshold on: markers, no clusters.
    camera->setZoom(ClientMapModel::clusterZoom());
    ASSERT_TRUE(spinUntil([&] { return !view->property("clustered").toBool() && clusters->drawnCount() == 0; }));
    ASSERT_TRUE(spinUntil([&] { return markerLayer->drawnCount() > 0 || markerCount() > 0; }));
}

// The clusters from the keyboard: Tab lands on the cluster nearest the view's centre, named for
// a screen reader; the arrows step to the nearest cluster in their direction and stop at the
// last one; Enter zooms into the current cluster, and the keyboard stays on the map.
TEST_F(ClientMapView, ClustersAreReachedFromTheKeyboard) {
    open(scaleWeek(3000), false, 1100, 760);
    ASSERT_TRUE(spinUntil([&] { return view->property("fitted").toBool(); }));
    auto* clusters = qobject_cast<ClientClusterLayer*>(view->property("clusterLayer").value<QObject*>());
    auto* focus = view->findChild<QQuickItem*>(QStringLiteral("clusterFocus"));
    ASSERT_TRUE(clusters && focus);
    view->setProperty("_userMoved", true);
    camera->setZoom(11.5);
    ASSERT_TRUE(spinUntil([&] { return clusters->drawnCount() > 3; }));
    spinUntil([] { return false; }, 150);  // the drawn area follows the view
    EXPECT_EQ(clusters->currentIndex(), -1);
    focus->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(spinUntil([&] { return clusters->currentIndex() >= 0; }));
    EXPECT_TRUE(clusters->currentDescription().startsWith(QStringLiteral("Cluster of ")))
        << clusters->currentDescription().toStdString();
    EXPECT_EQ(QQmlProperty(focus, QStringLiteral("Accessible.name"), qmlContext(focus)).read().toString(),
              clusters->currentDescription());
    const QRectF rect = clusters->currentRect();
    EXPECT_GT(rect.width(), 30);
    EXPECT_EQ(QRectF(focus->x(), focus->y(), focus->width(), focus->height()), rect);

    // The arrows walk to the east until the last cluster in view, where the key is left alone.
    double x = rect.center().x();
    int steps = 0;
    for (; steps < 50; ++steps) {
        const int before = clusters->currentIndex();
        QTest::keyClick(window.get(), Qt::Key_Right);
        if (clusters->currentIndex() == before)
            break;
        EXPECT_GT(clusters->currentRect().center().x(), x);
        x = clusters->currentRect().center().x();
    }
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, 50);
    QTest::keyClick(window.get(), Qt::Key_Left);
    EXPECT_LT(clusters->currentRect().center().x(), x);

    // Enter zooms into it; the keyboard stays on the clusters of the closer view.
    const double before = camera->zoom();
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return camera->zoom() >= std::floor(before) + 1; }));
    EXPECT_TRUE(focus->hasActiveFocus());
    if (view->property("clustered").toBool()) {
        EXPECT_TRUE(spinUntil([&] { return clusters->currentIndex() >= 0; }));
    }
}

// Pictures of the clusters (zoomed out) and of the markers (zoomed in) over 5000 clients in the
// island's towns, dense in their centres, in English and French, light and dark (to
// TOURNEL_SCREENSHOT_DIR when set).
TEST_F(ClientMapView, ClusteredPictures) {
    const struct {
        double lat, lon, spread;
    } towns[] = {{-20.8823, 55.4504, 0.02}, {-20.8968, 55.5495, 0.012}, {-21.0339, 55.7128, 0.012},
                 {-21.3393, 55.4781, 0.018}, {-21.2779, 55.5177, 0.015}, {-21.0096, 55.2707, 0.015},
                 {-20.9373, 55.2919, 0.01},  {-21.1706, 55.2882, 0.01}};
    QList<Operator> ops{op("a"), op("b"), op("c"), op("d"), op("e")};
    QList<Client> clients;
    QList<Machine> machines;
    QList<RouteModel> routes;
    for (const Operator& o : ops)
        routes.append(route(("r" + o.employeeId).toLatin1().constData(), o.employeeId, {}, {}));
    QRandomGenerator random(33);
    for (int c = 0; c < 5000; ++c) {
        const auto& town = towns[c % 8];
        // Closer to the centre more often: the product of two draws.
        const double r = town.spread * random.generateDouble() * random.generateDouble() * 2;
        const double angle = random.generateDouble() * 2 * M_PI;
        const QByteArray id = "k" + QByteArray::number(c);
        Client cl = client(id.constData(), town.lat + r * std::sin(angle), town.lon + r * std::cos(angle));
        clients.append(cl);
        const QByteArray serial = "S" + QByteArray::number(c);
        machines.append(machine(serial.constData(), id.constData()));
        // One in five on no route, one in ten moved off its route in the pending changes.
        if (c % 5)
            routes[c % ops.size()].machineIds.append(QString::fromLatin1(serial));
    }
    PendingChanges pending;
    for (int c = 3; c < 5000; c += 10)
        pending.set(QStringLiteral("S%1").arg(c), QString());
    const PlanningState scale = week(ops, clients, machines, routes).withPendingChanges(pending);
    for (const bool fr : {false, true}) {
        if (fr)
            french();
        for (const bool dark : {false, true}) {
            const QString suffix = QStringLiteral("%1_%2").arg(fr ? "fr" : "en", dark ? "dark" : "light");
            open(scale, dark, 1100, 760);
            ASSERT_TRUE(spinUntil([&] { return view->property("fitted").toBool(); }));
            ASSERT_TRUE(spinUntil([&] { return view->property("clustered").toBool(); }));
            ASSERT_TRUE(tilesReady(20000));
            save(QStringLiteral("client_map_clustered_") + suffix);
            // The keyboard on a cluster: its focus ring in this look.
            auto* focus = view->findChild<QQuickItem*>(QStringLiteral("clusterFocus"));
            ASSERT_TRUE(focus);
            focus->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(window.get(), Qt::Key_Right);
            save(QStringLiteral("client_map_cluster_focus_") + suffix);
            view->setProperty("_userMoved", true);
            camera->setCentre(-20.8823, 55.4504);
            camera->setZoom(ClientMapModel::clusterZoom());
            ASSERT_TRUE(spinUntil([&] { return !view->property("clustered").toBool(); }));
            ASSERT_TRUE(tilesReady(20000));
            save(QStringLiteral("client_map_unclustered_") + suffix);
        }
    }
}

TEST_F(ClientMapView, NoClientWithCoordinatesShowsTheEmptyView) {
    open(week({op("a")}, {client("c1", std::nullopt, std::nullopt)}, {}));
    auto* mapView = view->property("mapView").value<QQuickItem*>();
    EXPECT_FALSE(mapView->isVisible());
    const QStringList texts = visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("No clients with GPS coordinates")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Clients will appear here once their coordinates are set")));
    EXPECT_FALSE(view->property("fitted").toBool());
    // Coordinates arrive: the map opens on them.
    view->setProperty("state", QVariant::fromValue(richWeek()));
    EXPECT_TRUE(mapView->isVisible());
    EXPECT_TRUE(spinUntil([&] { return view->property("fitted").toBool(); }));
}

TEST_F(ClientMapView, Pictures) {
    for (const bool fr : {false, true}) {
        if (fr)
            french();
        for (const bool dark : {false, true}) {
            const QString suffix = QStringLiteral("%1_%2").arg(fr ? "fr" : "en", dark ? "dark" : "light");
            open(richWeek(), dark);
            view->setProperty("selectedClientId", QStringLiteral("c4"));
            view->setProperty("selectedOperatorId", QStringLiteral("b"));
            ASSERT_TRUE(tilesReady());
            // Zoom onto the building so that its circle and spread markers show. The view is the
            // user's from here: a legend that changes height (the filter pill) no longer fits the
            // map to the clients again.
            view->setProperty("_userMoved", true);
            camera->setCentre(-20.8850, 55.4600);
            camera->setZoom(14.2);
            ASSERT_TRUE(tilesReady());
            save(QStringLiteral("client_map_filtered_") + suffix);
            view->setProperty("selectedOperatorId", QString());
            camera->setCentre(-20.8823, 55.4504);
            camera->setZoom(16.5);
            ASSERT_TRUE(tilesReady());
            save(QStringLiteral("client_map_building_") + suffix);
            window.reset();

            open(demoWeek(), dark);
            ASSERT_TRUE(spinUntil([&] { return view->property("fitted").toBool(); }));
            ASSERT_TRUE(tilesReady());
            save(QStringLiteral("client_map_demo_") + suffix);
            window.reset();
            if (!fr && !dark) {
                open(week({op("a")}, {client("c1", std::nullopt, std::nullopt)}, {}), dark);
                save(QStringLiteral("client_map_empty_") + suffix);
                window.reset();
            }
        }
        if (fr) {
            open(week({op("a")}, {client("c1", std::nullopt, std::nullopt)}, {}));
            const QStringList texts = visibleTexts();
            EXPECT_TRUE(texts.contains(QStringLiteral("Aucun client avec coordonnées GPS"))) << texts.join('|').toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("Même immeuble")));
            save(QStringLiteral("client_map_empty_fr_light"));
        }
    }
}

// The pan harness: the same pan twice over the demo plan and over 5000 clients (one city: at the
// opening view, below the clustering threshold, clustered); prints the
// frame intervals and the render work per frame, and how many tiles the second pan fetched
// from the network (none: the disk cache answers). Frame times are printed, never asserted.
struct PanFrames {
    QList<double> intervals;  // ms between presented frames
    QList<double> work;       // ms from synchronising to the end of rendering
};

QString summary(QList<double> v) {
    if (v.isEmpty())
        return QStringLiteral("-");
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v)
        sum += x;
    return QStringLiteral("mean %1 ms, p95 %2 ms, max %3 ms (%4 frames)")
        .arg(sum / v.size(), 0, 'f', 2)
        .arg(v[qsizetype(v.size() * 0.95)], 0, 'f', 2)
        .arg(v.last(), 0, 'f', 2)
        .arg(v.size());
}

class ClientMapPan : public ClientMapView {
protected:
    PanFrames pan(int frames, double step) {
        // Shared with the signal handlers, which the threaded render loop may still run (queued)
        // after this function has returned.
        struct Shared {
            PanFrames out;
            std::atomic<qint64> syncStart{0};
            std::atomic<qint64> workNs{-1};
            QElapsedTimer clock;
            qint64 last = -1;
            int done = 0;
        };
        auto shared = std::make_shared<Shared>();
        shared->clock.start();
        const auto c1 = QObject::connect(window.get(), &QQuickWindow::beforeSynchronizing, window.get(),
                                         [shared] { shared->syncStart = shared->clock.nsecsElapsed(); },
                                         Qt::DirectConnection);
        const auto c2 = QObject::connect(
            window.get(), &QQuickWindow::afterRendering, window.get(),
            [shared] { shared->workNs = shared->clock.nsecsElapsed() - shared->syncStart; }, Qt::DirectConnection);
        MapCamera* cam = camera;
        const auto c3 = QObject::connect(window.get(), &QQuickWindow::frameSwapped, camera, [shared, cam, frames, step] {
            const qint64 now = shared->clock.nsecsElapsed();
            if (shared->done > frames)
                return;
            if (shared->last >= 0)
                shared->out.intervals.append((now - shared->last) / 1e6);
            if (shared->workNs >= 0)
                shared->out.work.append(shared->workNs / 1e6);
            shared->last = now;
            if (shared->done++ < frames)
                cam->panBy(-step, step / 4);
        });
        camera->panBy(-step, step / 4);
        spinUntil([&] { return shared->done > frames; }, 60000);
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        QObject::disconnect(c3);
        return shared->out;
    }

    void measure(const char* what, const PlanningState& state) {
        QElapsedTimer created;
        created.start();
        open(state, false, 1100, 760);
        ASSERT_TRUE(spinUntil([&] { return view->property("fitted").toBool(); }));
        const double creation = created.nsecsElapsed() / 1e6;
        ASSERT_TRUE(tilesReady(20000));
        TileLoader::instance().setMemoryTiles(1);  // the second pan must go past the memory cache
        const double lat = camera->latitude(), lon = camera->longitude();
        const int cancelledBefore = TileLoader::instance().stats().cancelled;
        const PanFrames first = pan(90, 12);
        ASSERT_TRUE(tilesReady(20000));
        // A tile whose request was dropped because the view had moved on (on the wire, or still
        // queued) was never stored: the second pan may fetch those again; all others come from
        // the disk cache.
        const int cancelledInFirst = TileLoader::instance().stats().cancelled - cancelledBefore;
        camera->setCentre(lat, lon);
        ASSERT_TRUE(tilesReady(20000));
        const TileLoader::Stats before = TileLoader::instance().stats();
        const PanFrames second = pan(90, 12);
        ASSERT_TRUE(tilesReady(20000));
        const TileLoader::Stats after = TileLoader::instance().stats();
        TileLoader::instance().setMemoryTiles(192);
        // Zoom-level changes, out and in by one level: from the change to the frame that shows
        // the other level's clusters or markers.
        QList<double> zooms;
        for (int k = 0; k < 6; ++k) {
            auto swapped = std::make_shared<std::atomic<bool>>(false);
            const auto c = QObject::connect(window.get(), &QQuickWindow::frameSwapped, camera,
                                            [swapped] { *swapped = true; });
            QElapsedTimer clock;
            clock.start();
            camera->setZoom(camera->zoom() + (k % 2 ? 1 : -1));
            spinUntil([&] { return swapped->load(); }, 5000);
            zooms.append(clock.nsecsElapsed() / 1e6);
            QObject::disconnect(c);
            spinUntil([] { return false; }, 120);
        }
        const int network = (after.sent - before.sent) - (after.fromDiskCache - before.fromDiskCache);
        const QString report =
            QStringLiteral("[pan] %1 (%2 markers, %3, %4): window + markers %5 ms\n"
                           "[pan]   first pan:  intervals %6; work %7\n"
                           "[pan]   second pan: intervals %8; work %9\n"
                           "[pan]   second pan tiles: %10 asked, %11 from the disk cache, %12 from the network"
                           " (%13 dropped during the first pan)\n"
                           "[pan]   zoom-level change: %14")
                .arg(QLatin1String(what))
                .arg(model()->count())
                .arg(QGuiApplication::platformName())
                .arg(window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? "software"
                                                                                                 : "rhi")
                .arg(creation, 0, 'f', 0)
                .arg(summary(first.intervals), summary(first.work), summary(second.intervals), summary(second.work))
                .arg(after.sent - before.sent)
                .arg(after.fromDiskCache - before.fromDiskCache)
                .arg(network)
                .arg(cancelledInFirst)
                .arg(summary(zooms));
        std::fprintf(stderr, "%s\n", qPrintable(report));
        EXPECT_LE(network, std::max(cancelledInFirst, (after.sent - before.sent) / 10));
        EXPECT_GT(first.intervals.size(), 10);
        window.reset();
    }
};

TEST_F(ClientMapPan, DemoPlan) { measure("demo", demoWeek()); }

TEST_F(ClientMapPan, FiveThousandClients) { measure("scale", scaleWeek(5000)); }

// Four times the clients over a wider area: the opening view is zoomed out, so clustered.
TEST_F(ClientMapPan, TwentyThousandClients) { measure("scale20000", scaleWeek(20000)); }

} // namespace
