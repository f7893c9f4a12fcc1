// The projection, the tile ranges and the fit of a box, on numbers worked out by hand or
// known from the public tile scheme.

#include "MapCamera.h"
#include "WebMercator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tournel::map;

namespace {

struct Place {
    const char* name;
    GeoPoint point;
    int zoom;
    double tileX, tileY;  // world pixels / 256
};

class Projection : public ::testing::TestWithParam<Place> {};

TEST_P(Projection, LandsOnItsTileAndComesBack) {
    const Place& p = GetParam();
    const QPointF pixels = toWorldPixels(p.point, p.zoom);
    EXPECT_NEAR(pixels.x() / kTileSize, p.tileX, 1e-6);
    EXPECT_NEAR(pixels.y() / kTileSize, p.tileY, 1e-6);
    const GeoPoint back = fromWorldPixels(pixels, p.zoom);
    EXPECT_NEAR(back.latitude, p.point.latitude, 1e-9);
    EXPECT_NEAR(back.longitude, p.point.longitude, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Places, Projection,
    ::testing::Values(Place{"origin", {0, 0}, 0, 0.5, 0.5}, Place{"nullIsland3", {0, 0}, 3, 4, 4},
                      Place{"paris", {48.8566, 2.3522}, 10, 518.6907022222, 352.2850847412},
                      Place{"saintDenis", {-20.8789, 55.4481}, 12, 2678.87616, 2290.9946057467},
                      Place{"westEdgeNorthLimit", {kMaxLatitude, -180}, 5, 0, 0},
                      Place{"eastEdgeSouthLimit", {-kMaxLatitude, 180}, 1, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebMercator, LatitudesBeyondTheLimitAreClamped) {
    EXPECT_DOUBLE_EQ(project({89.9, 0}).y(), project({kMaxLatitude, 0}).y());
    EXPECT_DOUBLE_EQ(project({-90, 0}).y(), project({-kMaxLatitude, 0}).y());
    EXPECT_NEAR(project({-90, 0}).y(), 1.0, 1e-12);
}

TEST(WebMercator, TileRangesCoverTheRectangleAndStopAtTheWorldsRows) {
    struct Case {
        QRectF rect;
        int z;
        int firstX, lastX, firstY, lastY;
    };
    const Case cases[] = {
        {{0, 0, 256, 256}, 1, 0, 0, 0, 0},             // exactly one tile
        {{0.5, 0, 256, 256}, 1, 0, 1, 0, 0},           // half a pixel into the next column
        {{-10, -10, 300, 300}, 1, -1, 1, 0, 1},        // west of the antimeridian; rows clipped
        {{700, 300, 100, 100}, 2, 2, 3, 1, 1},
        {{0, 1000, 512, 200}, 2, 0, 1, 3, 3},          // below the world: the last row only
    };
    for (const Case& c : cases) {
        const TileRange r = tilesCovering(c.rect, c.z);
        EXPECT_EQ(r.firstX, c.firstX);
        EXPECT_EQ(r.lastX, c.lastX);
        EXPECT_EQ(r.firstY, c.firstY);
        EXPECT_EQ(r.lastY, c.lastY);
    }
    EXPECT_TRUE(tilesCovering({0, 0, 0, 0}, 3).isEmpty());
}

TEST(WebMercator, ColumnsWrapAroundTheWorld) {
    EXPECT_EQ((TileId{2, -1, 0}.wrappedX()), 3);
    EXPECT_EQ((TileId{2, 4, 0}.wrappedX()), 0);
    EXPECT_EQ((TileId{2, -9, 0}.wrappedX()), 3);
    EXPECT_NE((TileId{2, -1, 0}.key()), (TileId{2, 3, 0}.key()));
    EXPECT_NE((TileId{3, 1, 0}.key()), (TileId{2, 1, 0}.key()));
}

TEST(WebMercator, FitZoomIsTheLargestThatKeepsTheMargins) {
    // Half the world's width in 800 - 2·50 pixels: 700 = 0.5 · 256 · 2^z.
    EXPECT_NEAR(fitZoom({0, -90}, {0, 90}, {800, 600}, 50, 0, 20), std::log2(700.0 / 128), 1e-12);
    // A point: the largest zoom allowed.
    EXPECT_DOUBLE_EQ(fitZoom({10, 10}, {10, 10}, {800, 600}, 50, 0, 18), 18);
    // The whole world in a small view: the smallest zoom allowed.
    EXPECT_DOUBLE_EQ(fitZoom({-80, -180}, {80, 180}, {100, 100}, 0, 1, 18), 1);
}

} // namespace
