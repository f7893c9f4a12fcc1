// The camera: fit to a box with a pixel margin, zoom around a point, pan, and the mapping
// between coordinates and viewport pixels.

#include "MapCamera.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tournel::map;

namespace {


// One fit case: a box in degrees (south and north latitudes, west and east longitudes) and the
// viewport width, height and margin in pixels. The name only labels the instantiated test.
struct Box {
    const char* name;
    double south, west, north, east;
    double width, height, margin;
};

// Runs the test below once for each Box listed in INSTANTIATE_TEST_SUITE_P.
class FitBounds : public ::testing::TestWithParam<Box> {};

// The box's corners land inside the margins, touching them on the tighter axis, and the
// box is centred.
TEST_P(FitBounds, BoxFillsTheViewInsideTheMargin) {
    const Box& b = GetParam();
    MapCamera cam;
    cam.setViewportSize(b.width, b.height);
    cam.fitBounds(b.south, b.west, b.north, b.east, b.margin);
    // Screen y grows downwards, so the south-west corner gives the left and bottom edges and the
    // north-east corner gives the right and top edges.
    const QPointF sw = cam.toScreen(b.south, b.west), ne = cam.toScreen(b.north, b.east);
    const double left = b.margin, right = b.width - b.margin, top = b.margin, bottom = b.height - b.margin;
    // The 1e-6 allowance absorbs rounding through the projection and its inverse.
    EXPECT_GE(sw.x(), left - 1e-6);
    EXPECT_LE(ne.x(), right + 1e-6);
    EXPECT_GE(ne.y(), top - 1e-6);
    EXPECT_LE(sw.y(), bottom + 1e-6);
    // The view and the box rarely share an aspect ratio, so only one axis has to meet the margin
    // on both sides. In tallInWide, a 2° by 0.1° box in a 1000 by 400 view, the height is the axis
    // that touches.
    const bool widthTouches = std::abs(sw.x() - left) < 1e-6 && std::abs(ne.x() - right) < 1e-6;
    const bool heightTouches = std::abs(ne.y() - top) < 1e-6 && std::abs(sw.y() - bottom) < 1e-6;
    EXPECT_TRUE(widthTouches || heightTouches) << sw.x() << "," << sw.y() << " " << ne.x() << "," << ne.y();
    // Centred means both corners' midpoint is the view centre, e.g. (600, 350) for the 1200 by 700
    // reunion case.
    EXPECT_NEAR((sw.x() + ne.x()) / 2, b.width / 2, 1e-6);
    EXPECT_NEAR((sw.y() + ne.y()) / 2, b.height / 2, 1e-6);
}

// The name generator turns each Box::name into the test suffix, such as .../reunion. noMargin
// checks that a margin of 0 still fits exactly.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FitBounds,
    ::testing::Values(Box{"reunion", -21.39, 55.21, -20.87, 55.84, 1200, 700, 50},
                      Box{"tallInWide", -22.0, 55.4, -20.0, 55.5, 1000, 400, 50},
                      Box{"wideInTall", 45.0, -5.0, 45.5, 10.0, 300, 900, 20},
                      Box{"oneClient", -20.885, 55.44, -20.875, 55.45, 800, 600, 50},
                      Box{"noMargin", 10, 10, 20, 30, 640, 480, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// fitBounds before any viewport size leaves the zoom unchanged but is kept, and is applied once
// setViewportSize gives a size. The y of 50 shows the latitudes, not the longitudes, are the tight
// axis.
TEST(MapCamera, FitWaitsForTheViewportSize) {
    MapCamera cam;
    cam.fitBounds(-21.39, 55.21, -20.87, 55.84, 50);
    EXPECT_DOUBLE_EQ(cam.zoom(), 2);  // nothing to fit into yet
    cam.setViewportSize(1200, 700);
    EXPECT_GT(cam.zoom(), 8);
    EXPECT_NEAR(cam.toScreen(-20.87, 55.84).y(), 50, 1e-6);  // the latitudes fill the height
}

// Each case reads the coordinate under a pixel, zooms by the given delta around that pixel, and
// expects the coordinate to map back to the same pixel. The cases cover negative and fractional
// deltas and pixels on the viewport's edges.
TEST(MapCamera, ZoomAroundAPointKeepsThatPointFixed) {
    struct Case {
        double delta, x, y;
    };
    const Case cases[] = {{1, 100, 100}, {-1, 700, 20}, {0.5, 0, 599}, {3.25, 400, 300}, {-2.7, 799, 0}};
    for (const Case& c : cases) {
        MapCamera cam;
        cam.setViewportSize(800, 600);
        cam.setZoom(10);
        cam.setCentre(-21.0, 55.5);
        const GeoPoint before = cam.coordinateAt({c.x, c.y});
        cam.zoomBy(c.delta, c.x, c.y);
        // Starting at zoom 10, no delta here reaches a limit (the lowest is 7.3, the highest
        // 13.25), so the zoom changes by exactly the delta.
        EXPECT_DOUBLE_EQ(cam.zoom(), 10 + c.delta);
        const QPointF after = cam.toScreen(before.latitude, before.longitude);
        EXPECT_NEAR(after.x(), c.x, 1e-6);
        EXPECT_NEAR(after.y(), c.y, 1e-6);
    }
}

// zoomBy without a point zooms around the centre. 19.5 + 1 is clamped to 20, and setZoom(-3) is
// clamped to 0.
TEST(MapCamera, ZoomButtonsKeepTheCentreAndStopAtTheLimits) {
    MapCamera cam;
    cam.setViewportSize(800, 600);
    cam.setCentre(-21.0, 55.5);
    cam.setZoom(19.5);
    cam.zoomBy(1);
    EXPECT_DOUBLE_EQ(cam.zoom(), 20);
    EXPECT_NEAR(cam.latitude(), -21.0, 1e-9);
    EXPECT_NEAR(cam.longitude(), 55.5, 1e-9);
    cam.setZoom(-3);
    EXPECT_DOUBLE_EQ(cam.zoom(), 0);
}

// A pan of (dx, dy) shifts every point on screen by exactly that many pixels and emits viewChanged
// once.
TEST(MapCamera, DraggingMovesEveryPointWithThePointer) {
    MapCamera cam;
    cam.setViewportSize(800, 600);
    cam.setZoom(12);
    cam.setCentre(-21.0, 55.5);
    const QPointF before = cam.toScreen(-21.05, 55.42);
    QSignalSpy changed(&cam, &MapCamera::viewChanged);
    cam.panBy(37, -120);
    EXPECT_EQ(changed.count(), 1);
    const QPointF after = cam.toScreen(-21.05, 55.42);
    EXPECT_NEAR(after.x() - before.x(), 37, 1e-6);
    EXPECT_NEAR(after.y() - before.y(), -120, 1e-6);
    // The overlay form gives the same pixel.
    EXPECT_NEAR(MapCamera::mercatorX(55.42) * cam.worldSizeAtZoom() - cam.originX(), after.x(), 1e-6);
    EXPECT_NEAR(MapCamera::mercatorY(-21.05) * cam.worldSizeAtZoom() - cam.originY(), after.y(), 1e-6);
}

TEST(MapCamera, ScreenAndCoordinateAreInverse) {
    MapCamera cam;
    cam.setViewportSize(1024, 768);
    cam.setZoom(7.3);
    cam.setCentre(48.85, 2.35);
    for (const QPointF p : {QPointF(0, 0), QPointF(1024, 768), QPointF(333.5, 12.25)}) {
        // toCoordinate returns a map with latitude and longitude keys for QML callers. The round
        // trip includes both viewport corners.
        const QVariantMap c = cam.toCoordinate(p.x(), p.y());
        const QPointF back = cam.toScreen(c.value(QStringLiteral("latitude")).toDouble(),
                                          c.value(QStringLiteral("longitude")).toDouble());
        EXPECT_NEAR(back.x(), p.x(), 1e-6);
        EXPECT_NEAR(back.y(), p.y(), 1e-6);
    }
}

// Panning from longitude 179 wraps the centre past 180° to below -170. Fiji at 178° must still be
// drawn within the 800-pixel width, not a whole world-width away.
TEST(MapCamera, ViewAcrossTheAntimeridianShowsThePointOnTheNearSide) {
    MapCamera cam;
    cam.setViewportSize(800, 600);
    cam.setZoom(4);
    cam.setCentre(0, 179);
    cam.panBy(-50, 0);  // eastwards, past 180°
    EXPECT_LT(cam.longitude(), -170);
    const QPointF fiji = cam.toScreen(-17.7, 178.0);
    EXPECT_GT(fiji.x(), 0);
    EXPECT_LT(fiji.x(), 800);
}

} // namespace
