// The map item in a window over the stand-in's tiles: tiles drawn, the pointer gestures
// wired to the camera, overlays placed by the camera, the attribution. Grabs light and dark
// pictures to TOURNEL_SCREENSHOT_DIR when it is set.

#include "DevServer.h"
#include "GatedTiles.h"
#include "MapCamera.h"
#include "TemporaryProfileEnvironment.h"
#include "TestUtil.h"
#include "TileLayer.h"
#include "TileLoader.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

// Imports the statically linked QML plugins so that `import Tournel.Map` and the UI module resolve
// inside the test binary.
Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_MapPlugin)

using namespace tournel;
using namespace tournel::map;
using namespace tournel::test;

namespace {

// The parameter is the dark-theme flag, so each test runs once in the light theme and once in the
// dark one.
class MapViewTest : public ::testing::TestWithParam<bool> {
protected:
    // One dev server for the whole suite: it is started in SetUpTestSuite and destroyed in
    // TearDownTestSuite. Its pairing port serves the tiles.
    static inline std::unique_ptr<devserver::DevServer> server;

    static void SetUpTestSuite() {
        devserver::DevServerOptions o;
        // Port 0 asks for free ports. The one in use is read back through pairingPort() in SetUp.
        o.apiPort = 0;
        o.pairingPort = 0;
        o.seed = "none";
        server = std::make_unique<devserver::DevServer>(o);
        server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        // TileLoader is a process-wide singleton, so each SetUp points it back at the suite server
        // and clears the own-tiles flag. Earlier tests change both: they switch the base URL to
        // other servers, and one sets own tiles to true.
        TileLoader::instance().setBaseUrl(QStringLiteral("http://127.0.0.1:%1/tiles").arg(server->pairingPort()));
        TileLoader::instance().setOwnTiles(false);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // The QML %1 becomes true or false for the theme. The aliases expose the map and both
        // markers as window properties that C++ reads below.
        component.setData(QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tournel.Map
ApplicationWindow {
    width: 800; height: 560; visible: true
    Material.theme: %1 ? Material.Dark : Material.Light
    property alias map: map
    property alias marker: marker
    MapView {
        id: map
        anchors.fill: parent
        // Saint-Denis, placed with the cheap binding form.
        Rectangle {
            id: marker
            readonly property real mx: map.camera.mercatorX(55.4481)
            readonly property real my: map.camera.mercatorY(-20.8789)
            x: mx * map.camera.worldSize - map.camera.originX - width / 2
            y: my * map.camera.worldSize - map.camera.originY - height / 2
            width: 20; height: 20; radius: 10
            color: "#C62828"; border.color: "white"; border.width: 3
        }
        // The same place in the layer that moves with the map.
        worldOverlays: Rectangle {
            id: worldMarker
            readonly property real mx: map.camera.mercatorX(55.4481)
            readonly property real my: map.camera.mercatorY(-20.8789)
            x: mx * map.camera.worldSize - map.worldOriginX - width / 2
            y: my * map.camera.worldSize - map.worldOriginY - height / 2
            width: 8; height: 8; radius: 4
            color: "white"
        }
    }
    property alias worldMarker: worldMarker
})")
                              .arg(GetParam() ? QStringLiteral("true") : QStringLiteral("false"))
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/MapWindow.qml")));
        // The unique_ptr owns the created window. qobject_cast yields null if the root is not a
        // window, and the assertion then reports the component's errors.
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        map = window->property("map").value<QQuickItem*>();
        ASSERT_TRUE(map);
        camera = map->property("camera").value<MapCamera*>();
        layer = map->property("tileLayer").value<TileLayer*>();
        ASSERT_TRUE(camera && layer);
        // The window must be shown with its size before the fit and the tile checks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // fitBounds is a QML method of MapView, so it is called through the meta-object with
        // QVariant arguments. It uses the same Réunion box as MapCameraTest. The assertion that
        // the north edge lands on the 50 px margin proves the fit used the window's size.
        QMetaObject::invokeMethod(map, "fitBounds", Q_ARG(QVariant, -21.39), Q_ARG(QVariant, 55.21),
                                  Q_ARG(QVariant, -20.87), Q_ARG(QVariant, 55.84), Q_ARG(QVariant, 50));
        ASSERT_NEAR(camera->toScreen(-20.87, 55.84).y(), 50, 1e-6);
        // Every test starts with every visible tile loaded from the suite server.
        ASSERT_TRUE(spinUntil([&] { return layer->tileCount() > 0 && layer->readyCount() == layer->tileCount(); }));
    }

    // engine is declared before window, so the window is destroyed first and never outlives its
    // engine.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    // These pointers are not owning: they point into the window's QML tree and are valid while the
    // window lives.
    QQuickItem* map = nullptr;
    MapCamera* camera = nullptr;
    TileLayer* layer = nullptr;

    // Finds the credit by its text and returns its parent, whose visibility is what toggles. It
    // returns null if no item carries that text.
    QQuickItem* attribution() {
        for (QQuickItem* item : map->findChildren<QQuickItem*>())
            if (item->property("text").toString() == QStringLiteral("© OpenStreetMap contributors"))
                return item->parentItem();
        return nullptr;
    }
};

TEST_P(MapViewTest, DrawsTheTilesTheOverlaysAndTheAttribution) {
    // The predicate is never true, so this only runs the event loop for 200 ms to let frames
    // render.
    spinUntil([] { return false; }, 200);
    const QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    // Inside the island: the stand-in's land colour, neither background nor placeholder.
    const QPointF inland = camera->toScreen(-21.12, 55.53);
    // The grabbed image is in device pixels, so item coordinates are scaled by its device pixel
    // ratio.
    const QColor land = image.pixelColor(inland.toPoint() * image.devicePixelRatio());
    EXPECT_EQ(land, QColor(236, 232, 220)) << land.name().toStdString();

    QQuickItem* marker = window->property("marker").value<QQuickItem*>();
    const QPointF at = camera->toScreen(-20.8789, 55.4481);
    // The marker is 20 px wide and high, so its x and y plus 10 give its centre, which must equal
    // the camera's pixel for the same place.
    EXPECT_NEAR(marker->x() + 10, at.x(), 1e-6);
    EXPECT_NEAR(marker->y() + 10, at.y(), 1e-6);

    QQuickItem* credit = attribution();
    ASSERT_TRUE(credit);
    EXPECT_TRUE(credit->isVisible());
    const QString dir = qEnvironmentVariable("TOURNEL_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QStringLiteral("%1/map_view_%2.png").arg(dir, GetParam() ? "dark" : "light"));
    }
    // With own tiles the credit hides. The next SetUp resets the flag to false.
    TileLoader::instance().setOwnTiles(true);
    EXPECT_FALSE(credit->isVisible());
}

TEST_P(MapViewTest, WheelZoomsAroundThePointerAndDragPans) {
    const QPointF pointer(600, 150);
    const GeoPoint under = camera->coordinateAt(pointer);
    const double zoom = camera->zoom();
    // The angle delta is 240 (two steps of 120), and the test expects exactly one zoom level
    // around the pointer.
    QWheelEvent wheel(pointer, window->mapToGlobal(pointer), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.get(), &wheel);
    EXPECT_NEAR(camera->zoom(), zoom + 1, 1e-9);
    QPointF back = camera->toScreen(under.latitude, under.longitude);
    EXPECT_NEAR(back.x(), pointer.x(), 1e-6);
    EXPECT_NEAR(back.y(), pointer.y(), 1e-6);

    const QPointF before = camera->toScreen(-21.0, 55.5);
    // The pointer goes from (400, 300) through (380, 310) to (300, 340), a total of (-100, +40),
    // and the map must follow by exactly that total.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(400, 300));
    QTest::mouseMove(window.get(), QPoint(380, 310), 300);
    QTest::mouseMove(window.get(), QPoint(300, 340), 300);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(300, 340), 300);
    const QPointF after = camera->toScreen(-21.0, 55.5);
    EXPECT_NEAR(after.x() - before.x(), -100, 1e-6);
    EXPECT_NEAR(after.y() - before.y(), 40, 1e-6);

    const double z = camera->zoom();
    const GeoPoint clicked = camera->coordinateAt({200, 200});
    // The double-click zoom is animated, hence the wait. The clicked place must stay under (200,
    // 200).
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_TRUE(spinUntil([&] { return std::abs(camera->zoom() - (z + 1)) < 1e-9; }));
    back = camera->toScreen(clicked.latitude, clicked.longitude);
    EXPECT_NEAR(back.x(), 200, 1e-6);
    EXPECT_NEAR(back.y(), 200, 1e-6);
}

// Returns the fraction, from 0 to 1, of pixels exactly equal to the colour.
double shareOf(const QImage& image, QColor colour) {
    qint64 hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            hits += image.pixelColor(x, y) == colour;
    return double(hits) / (image.width() * image.height());
}

// Another server: nothing of the old one is shown; grey placeholders while the tiles load,
// error tiles where they fail.
TEST_P(MapViewTest, PlaceholdersWhileLoadingAndErrorTilesOnFailure) {
    LoopbackServer slow;
    // The gate is destroyed before the server, and its destructor opens the gate, releasing the
    // held answers before the server goes away.
    GatedTiles gate(slow);
    TileLoader::instance().setBaseUrl(slow.baseUrl() + QStringLiteral("/tiles"));
    // Waiting for a request on the new server proves the loader has switched. Since no answer
    // arrives, readyCount of 0 shows nothing from the old server was reused.
    ASSERT_TRUE(spinUntil([&] { return !slow.requests().empty(); }));
    EXPECT_EQ(layer->readyCount(), 0);
    // The next frames show the placeholders (a loaded machine may need more than one).
    spinUntil([&] { return shareOf(window->grabWindow(), QColor(0xEB, 0xEB, 0xEB)) > 0.95; }, 3000);
    EXPECT_GT(shareOf(window->grabWindow(), QColor(0xEB, 0xEB, 0xEB)), 0.95);

    // Points at a path under which the test expects every tile request to fail; failed tiles are
    // then drawn in the 0xD6 error grey.
    TileLoader::instance().setBaseUrl(QStringLiteral("http://127.0.0.1:%1/no-tiles").arg(server->pairingPort()));
    ASSERT_TRUE(spinUntil([&] {
        for (const TileId& t : layer->tiles())
            if (!TileLoader::instance().failed(t))
                return false;
        return true;
    }));
    spinUntil([&] { return shareOf(window->grabWindow(), QColor(0xD6, 0xD6, 0xD6)) > 0.5; }, 3000);
    const QImage errors = window->grabWindow();
    EXPECT_GT(shareOf(errors, QColor(0xD6, 0xD6, 0xD6)), 0.5);
    const QString dir = qEnvironmentVariable("TOURNEL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        errors.save(QStringLiteral("%1/map_view_errors_%2.png").arg(dir, GetParam() ? "dark" : "light"));
}

// While the tiles of a new zoom load, those of the zoom left behind stand in: the coarser
// one scaled up after zooming in, the four finer ones after zooming out.
TEST_P(MapViewTest, TilesOfTheOtherZoomStandInWhileLoading) {
    // A larger window brings more tiles into view, so more of them get checked below.
    window->resize(1200, 900);
    LoopbackServer gated;
    GatedTiles gate(gated);
    // The gate is open at first so the next two levels load fully. It is closed later so that only
    // tiles already in memory can be drawn.
    gate.open();
    TileLoader::instance().setBaseUrl(gated.baseUrl() + QStringLiteral("/tiles"));
    const QColor placeholder(0xEB, 0xEB, 0xEB);
    const auto loaded = [&] {
        return spinUntil([&] { return layer->tileCount() > 0 && layer->readyCount() == layer->tileCount(); });
    };
    // Rounding puts the view on a whole level N. coarse records the tiles of N, and the zoomBy
    // that follows loads N+1.
    camera->setZoom(std::round(camera->zoom()));
    ASSERT_TRUE(loaded());
    const std::vector<TileId> coarse = layer->tiles();
    camera->zoomBy(1);
    ASSERT_TRUE(loaded());

    gate.close();
    // At N+2 none of the new tiles can arrive, as readyCount of 0 shows, yet under 0.1% of the
    // window is placeholder. The scaled-up N+1 tiles fill it.
    camera->zoomBy(1);  // the level above is all in memory
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(layer->readyCount(), 0);
    EXPECT_LT(shareOf(window->grabWindow(), placeholder), 0.001);

    // One level coarser than ever loaded: the finer tiles stand in where all four are known.
    camera->zoomBy(-3);
    spinUntil([] { return false; }, 100);
    const QImage image = window->grabWindow();
    int checked = 0;
    for (const TileId& t : layer->tiles()) {
        bool all = true;
        // The four children of (x, y) at level z are (2x + i%2, 2y + i/2) at z+1. For (3, 5) they
        // are (6, 10), (7, 10), (6, 11) and (7, 11).
        for (int i = 0; i < 4; ++i)
            all = all && std::find(coarse.begin(), coarse.end(),
                                   TileId{t.z + 1, 2 * t.x + i % 2, 2 * t.y + i / 2}) != coarse.end();
        if (!all || TileLoader::instance().cached(t))
            continue;
        // A tile's on-screen size is the world size at the current zoom divided by 2^z. Its
        // centre, minus the camera origin, gives a viewport pixel.
        const double size = camera->worldSizeAtZoom() / (1 << t.z);
        const QPoint centre(int((t.x + 0.5) * size - camera->originX()), int((t.y + 0.5) * size - camera->originY()));
        if (!QRect(0, 0, 1200, 900).contains(centre))
            continue;
        EXPECT_NE(image.pixelColor(centre * image.devicePixelRatio()), placeholder);
        ++checked;
    }
    // At least one tile must be checked, so the test cannot pass with nothing checked.
    EXPECT_GT(checked, 0);
}

// Markers of the moving layer land where the camera says, after pans and zooms alike, and a
// pan moves the layer, not the markers.
TEST_P(MapViewTest, WorldOverlaysFollowTheCamera) {
    // The world marker is 8 by 8, so its point (4, 4) is its centre.
    QQuickItem* marker = window->property("worldMarker").value<QQuickItem*>();
    ASSERT_TRUE(marker);
    const auto check = [&] {
        const QPointF at = camera->toScreen(-20.8789, 55.4481);
        const QPointF shown = marker->mapToItem(map, QPointF(4, 4));
        EXPECT_NEAR(shown.x(), at.x(), 1e-3);
        EXPECT_NEAR(shown.y(), at.y(), 1e-3);
    };
    check();
    const QPointF local = marker->position();
    camera->panBy(-250, 120);
    check();
    // A pan moves the layer as a whole. The marker's position within the layer stays the same.
    EXPECT_EQ(marker->position(), local);
    camera->zoomBy(2.5, 100, 100);
    check();
    // At zoom 19 with a large pan, the coordinates are far from the origin, which is why the check
    // allows 1e-3 rather than 1e-6.
    camera->setZoom(19);
    camera->setCentre(-20.8789, 55.4481);
    camera->panBy(3000, -2000);
    check();
}

TEST_P(MapViewTest, KeysPanAndZoom) {
    // The map has to hold focus to receive the key events.
    map->forceActiveFocus();
    const double zoom = camera->zoom();
    const QPointF before = camera->toScreen(-21.0, 55.5);
    QTest::keyClick(window.get(), Qt::Key_Left);
    // The left arrow moves the content 100 px to the right.
    EXPECT_NEAR(camera->toScreen(-21.0, 55.5).x() - before.x(), 100, 1e-6);
    const QPointF centre = camera->toScreen(camera->latitude(), camera->longitude());
    QTest::keyClick(window.get(), Qt::Key_Plus);
    // A second plus pressed while the first animates adds up to +2. The minus then settles at +1.
    QTest::keyClick(window.get(), Qt::Key_Plus);  // during the animation: adds up
    EXPECT_TRUE(spinUntil([&] { return std::abs(camera->zoom() - (zoom + 2)) < 1e-9; })) << camera->zoom();
    QTest::keyClick(window.get(), Qt::Key_Minus);
    EXPECT_TRUE(spinUntil([&] { return std::abs(camera->zoom() - (zoom + 1)) < 1e-9; })) << camera->zoom();
    const QPointF after = camera->toScreen(camera->latitude(), camera->longitude());
    // Keyboard zoom keeps the camera centre at the same pixel.
    EXPECT_NEAR(after.x(), centre.x(), 1e-6);
    EXPECT_NEAR(after.y(), centre.y(), 1e-6);
}

// On its own, without a size, the item loads without a warning and asks for nothing.
TEST(MapView, LoadsQuietlyAndFetchesNothingBeforeItHasASize) {
    // Created without a window, the item has no size, so it must request no tiles and produce no
    // QML warnings.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QStringList warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& list) {
        for (const QQmlError& e : list)
            warnings << e.toString();
    });
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Tournel/Map/MapView.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    QCoreApplication::processEvents();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(object->property("tileLayer").value<TileLayer*>()->tileCount(), 0);
}

// Runs every MapViewTest case twice, named light and dark.
INSTANTIATE_TEST_SUITE_P(Themes, MapViewTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "dark" : "light"); });

} // namespace

// Below a band, as on the attribution screen: tiles that appear after the first frame (the view
// moved) are drawn where the map is and clipped to it, with the software renderer too.
TEST(MapViewPlacement, TilesAddedLaterStayInsideTheMap) {
    LoopbackServer slow;
    // Because the gate stays closed until its destructor, the map shows only placeholders. Any
    // tile drawn in the wrong place would therefore show up as 0xEB grey on the magenta band.
    GatedTiles gate(slow);  // never answers: every tile stays a placeholder
    TileLoader::instance().setBaseUrl(slow.baseUrl() + QStringLiteral("/tiles"));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // A 100 px magenta band sits above a non-interactive map placed at y = 100.
    component.setData(R"(
import QtQuick
import Tournel.Map
Window {
    width: 600; height: 400; visible: true
    property alias map: map
    Rectangle { width: parent.width; height: 100; color: "#FF00FF" }
    MapView { id: map; y: 100; width: parent.width; height: 300; interactive: false }
})",
                      QUrl(QStringLiteral("qrc:/test/Placement.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    ASSERT_TRUE(window);
    // The map alias is read as a QObject, and the camera is read from it.
    auto* camera = qvariant_cast<QObject*>(window->property("map"))->property("camera").value<MapCamera*>();
    ASSERT_TRUE(camera);
    camera->setCentre(-21.0, 55.5);
    camera->setZoom(10);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    spinUntil([] { return false; }, 200);
    // New tile columns and rows come into view.
    for (int i = 0; i < 6; ++i) {
        camera->panBy(-97, 61);
        spinUntil([] { return false; }, 50);
    }
    spinUntil([] { return false; }, 200);
    const QImage image = window->grabWindow();
    // The band must stay entirely magenta, so no tile was drawn over it. The map area below must
    // be over 95% placeholder.
    EXPECT_EQ(shareOf(image.copy(0, 0, image.width(), 100), QColor(0xFF, 0x00, 0xFF)), 1.0);
    EXPECT_GT(shareOf(image.copy(0, 100, image.width(), 300), QColor(0xEB, 0xEB, 0xEB)), 0.95);
}
