// Tile fetching: the User-Agent of every request, the disk cache (a second loader finds the
// tile without the server), failures, the cap on concurrent requests, and the requests
// dropped or aborted when the view moves away.

#include "DevServer.h"
#include "GatedTiles.h"
#include "LoopbackServer.h"
#include "MapCamera.h"
#include "TestUtil.h"
#include "TileLayer.h"
#include "TileLoader.h"
#include "storage/EnvFile.h"
#include "Tiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

using namespace tournel;
using namespace tournel::map;
using namespace tournel::test;

namespace {

std::set<std::string> paths(const LoopbackServer& server) {
    std::set<std::string> out;
    for (const auto& r : server.requests())
        out.insert(r.path);
    return out;
}

TEST(TileLoader, EveryRequestCarriesTheUserAgentAndGoesToBaseZXY) {
    LoopbackServer server;
    server.handle([](const RecordedRequest&) { return CannedAnswer{200, tournel::test::pngOf(3, 4, 2), "image/png"}; });
    QTemporaryDir cache;
    TileLoader loader(cache.path());
    loader.setBaseUrl(server.baseUrl() + QStringLiteral("/tiles/"));
    QSignalSpy ready(&loader, &TileLoader::tileReady);
    loader.request({3, 4, 2});
    loader.request({3, -3, 1});  // column 5, west of the antimeridian
    ASSERT_TRUE(spinUntil([&] { return ready.count() == 2; }));

    EXPECT_EQ(paths(server), (std::set<std::string>{"/tiles/3/4/2.png", "/tiles/3/5/1.png"}));
    for (const auto& r : server.requests())
        EXPECT_EQ(r.header("user-agent"), "Tournel/1.0 (app.tournel.tournel)");
    ASSERT_TRUE(loader.cached({3, 4, 2}));
    EXPECT_EQ(loader.cached({3, 4, 2})->size(), QSize(256, 256));
    EXPECT_TRUE(loader.cached({3, 5, 1}));
}

// The stand-in serves tiles with "Cache-Control: max-age=86400": a second loader on the same
// cache folder gets the tile from disk, even with the server gone.
TEST(TileLoader, ASecondLoadOfTheSameTileComesFromTheDiskCache) {
    devserver::DevServerOptions options;
    options.apiPort = 0;
    options.pairingPort = 0;
    options.seed = "none";
    auto server = std::make_unique<devserver::DevServer>(options);
    server->start();
    const QString base = QStringLiteral("http://127.0.0.1:%1/tiles").arg(server->pairingPort());
    QTemporaryDir cache;
    const TileId tile{12, 2678, 2290};
    {
        TileLoader first(cache.path());
        first.setBaseUrl(base);
        QSignalSpy ready(&first, &TileLoader::tileReady);
        first.request(tile);
        ASSERT_TRUE(spinUntil([&] { return ready.count() == 1; }));
        EXPECT_EQ(first.stats().fromDiskCache, 0);
    }
    server.reset();

    TileLoader second(cache.path());
    second.setBaseUrl(base);
    QSignalSpy ready(&second, &TileLoader::tileReady);
    QSignalSpy failed(&second, &TileLoader::tileFailed);
    second.request(tile);
    ASSERT_TRUE(spinUntil([&] { return ready.count() + failed.count() == 1; }));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(second.stats().fromDiskCache, 1);
    ASSERT_TRUE(second.cached(tile));
}

// Tiles in use stay in memory however small the cache; released ones may go.
TEST(TileLoader, TilesInUseOutliveTheMemoryCache) {
    LoopbackServer server;
    GatedTiles gate(server);
    gate.open();
    QTemporaryDir cache;
    TileLoader loader(cache.path());
    loader.setBaseUrl(server.baseUrl() + QStringLiteral("/tiles"));
    loader.setMemoryTiles(1);
    QSignalSpy ready(&loader, &TileLoader::tileReady);
    const TileId tiles[] = {{5, 1, 1}, {5, 2, 1}, {5, 3, 1}};
    for (const TileId& t : tiles)
        loader.request(t);
    ASSERT_TRUE(spinUntil([&] { return ready.count() == 3; }));
    for (const TileId& t : tiles)
        EXPECT_TRUE(loader.cached(t));
    for (const TileId& t : tiles)
        loader.release(t);
    EXPECT_EQ(int(loader.cached(tiles[0]) != nullptr) + int(loader.cached(tiles[1]) != nullptr) +
                  int(loader.cached(tiles[2]) != nullptr),
              1);
}

TEST(TileLoader, AFailedTileIsMarkedAndFetchedAgainWhenAskedAgain) {
    LoopbackServer server;
    server.answer(404, R"({"error": "No such tile"})");
    QTemporaryDir cache;
    TileLoader loader(cache.path());
    loader.setBaseUrl(server.baseUrl());
    QSignalSpy failed(&loader, &TileLoader::tileFailed);
    loader.request({2, 1, 1});
    ASSERT_TRUE(spinUntil([&] { return failed.count() == 1; }));
    EXPECT_TRUE(loader.failed({2, 1, 1}));
    EXPECT_FALSE(loader.cached({2, 1, 1}));

    // A body that is not an image fails too.
    server.answer(200, "not a png", "image/png");
    loader.release({2, 1, 1});
    loader.request({2, 1, 1});
    EXPECT_FALSE(loader.failed({2, 1, 1}));
    ASSERT_TRUE(spinUntil([&] { return failed.count() == 2; }));
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(TileLoader, AtMostTheCapOnTheWireAndReleasedTilesAreNeverDelivered) {
    LoopbackServer server;
    GatedTiles gate(server);
    QTemporaryDir cache;
    TileLoader loader(cache.path());
    loader.setBaseUrl(server.baseUrl() + QStringLiteral("/tiles"));
    loader.setMaxConcurrent(2);
    QSignalSpy ready(&loader, &TileLoader::tileReady);

    const TileId a{4, 1, 1}, b{4, 2, 1}, c{4, 3, 1}, d{4, 4, 1};
    for (const TileId& t : {a, b, c, d})
        loader.request(t);
    ASSERT_TRUE(spinUntil([&] { return server.requests().size() == 2; }));
    spinUntil([] { return false; }, 200);  // room for a request over the cap to show up
    EXPECT_EQ(paths(server), (std::set<std::string>{"/tiles/4/1/1.png", "/tiles/4/2/1.png"}));

    loader.release(c);  // queued: never sent
    loader.release(a);  // on the wire: aborted, its slot goes to d
    EXPECT_EQ(loader.stats().cancelled, 1);
    gate.open();
    ASSERT_TRUE(spinUntil([&] { return ready.count() == 2; }));
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(ready.count(), 2);
    for (const auto& args : ready)
        EXPECT_TRUE(args.at(0).toInt() == 4 && (args.at(1).toInt() == 2 || args.at(1).toInt() == 4));
    EXPECT_EQ(paths(server).count("/tiles/4/3/1.png"), 0u);
    EXPECT_FALSE(loader.cached(a));
    EXPECT_EQ(loader.inFlight(), 0);
}

// A layer asks for the tiles of its view; when the view jumps elsewhere the old ones still
// queued are never sent and those on the wire are aborted.
TEST(TileLayer, MovingAwayCancelsTheStaleTiles) {
    LoopbackServer server;
    GatedTiles gate(server);
    QTemporaryDir cache;
    TileLoader loader(cache.path());
    loader.setBaseUrl(server.baseUrl() + QStringLiteral("/tiles"));
    loader.setMaxConcurrent(3);

    MapCamera camera;
    camera.setViewportSize(768, 512);
    camera.setZoom(10);
    camera.setCentre(-21.0, 55.5);
    TileLayer layer;
    layer.setLoader(&loader);
    layer.setCamera(&camera);
    const std::vector<TileId> before = layer.tiles();
    ASSERT_GE(before.size(), 12u);  // 3·2 tiles at least, more when not aligned
    ASSERT_TRUE(spinUntil([&] { return server.requests().size() == 3; }));

    camera.setCentre(48.85, 2.35);
    const std::vector<TileId> after = layer.tiles();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(loader.stats().cancelled, 3);
    EXPECT_EQ(loader.queued() + loader.inFlight(), int(after.size()));

    gate.open();
    ASSERT_TRUE(spinUntil([&] { return layer.readyCount() == layer.tileCount(); }));
    // Sent: the first three of the old view, then only the new view's tiles.
    std::set<std::string> expected;
    for (std::size_t i = 0; i < 3; ++i)
        expected.insert(loader.tileUrl(before[i]).path().toStdString());
    for (const TileId& t : after)
        expected.insert(loader.tileUrl(t).path().toStdString());
    EXPECT_EQ(paths(server), expected);
    // The centre of the view was asked for first.
    const TileId& first = after.front();
    const QPointF centreTile = QPointF(camera.originX() + 384, camera.originY() + 256) / kTileSize;
    EXPECT_LE(std::abs(first.x + 0.5 - centreTile.x()), 1.0);
    EXPECT_LE(std::abs(first.y + 0.5 - centreTile.y()), 1.0);
}

// A pan over ground already covered asks the network for nothing.
TEST(TileLayer, ASecondIdenticalPanSendsNoRequest) {
    LoopbackServer server;
    GatedTiles gate(server);
    gate.open();
    QTemporaryDir cache;
    TileLoader loader(cache.path());
    loader.setBaseUrl(server.baseUrl() + QStringLiteral("/tiles"));
    MapCamera camera;
    camera.setViewportSize(1000, 700);
    camera.setZoom(11.4);
    camera.setCentre(-21.1, 55.3);
    TileLayer layer;
    layer.setLoader(&loader);
    layer.setCamera(&camera);
    const auto pan = [&] {
        for (int step = 0; step < 40; ++step) {
            camera.panBy(-60, 10);
            ASSERT_TRUE(spinUntil([&] { return layer.readyCount() == layer.tileCount(); }));
        }
        camera.panBy(2400, -400);
        ASSERT_TRUE(spinUntil([&] { return layer.readyCount() == layer.tileCount(); }));
    };
    pan();
    const int sent = loader.stats().sent;
    EXPECT_GT(sent, 30);
    pan();
    EXPECT_EQ(loader.stats().sent, sent);
    EXPECT_EQ(server.requests().size(), std::size_t(sent));
}

TEST(TileLoader, SettingsComeFromTheEnvironmentFile) {
    QTemporaryDir cache;
    const TileLoader fresh(cache.path());
    EXPECT_EQ(fresh.baseUrl(), QStringLiteral("https://tile.openstreetmap.org"));
    EXPECT_FALSE(fresh.ownTiles());
    TileLoader& loader = TileLoader::instance();
    TileLoader::configure(EnvFile::parse(QStringLiteral("TOURNEL_TILE_URL=http://127.0.0.1:7001/tiles/\n"
                                                        "TOURNEL_TILES_OWN=true\n")));
    EXPECT_EQ(loader.baseUrl(), QStringLiteral("http://127.0.0.1:7001/tiles"));
    EXPECT_TRUE(loader.ownTiles());
    TileLoader::configure(EnvFile::parse(QStringLiteral("TOURNEL_API_URL=http://x\n")));
    EXPECT_EQ(loader.baseUrl(), QStringLiteral("http://127.0.0.1:7001/tiles"));  // kept
    EXPECT_FALSE(loader.ownTiles());
}

} // namespace
