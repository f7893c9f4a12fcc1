// Clients of one building: the non-transitive grouping around each group's first client, the
// spread of the markers, the circles, the opening box, and the fast grouping against its
// direct definition.

#include "ClientGrouping.h"

#include <gtest/gtest.h>

#include <random>

using namespace tournel::attribution;

namespace {

constexpr double kEps = 1e-12;

} // namespace

TEST(ClientGrouping, TwoClientsCloseInBothAxesFormOneCircledGroup) {
    const QList<GeoPoint> p{{45.0, 5.0}, {45.0004, 5.0004}};
    const LocationGroups groups = groupByLocation(p);
    ASSERT_EQ(groups, (LocationGroups{{0, 1}}));
    const QList<GeoPoint> at = markerPositions(p, groups);
    // The first 0.0003 south of its client, the second 0.0003 north of its own.
    EXPECT_NEAR(at[0].latitude, 45.0 - 0.0003, kEps);
    EXPECT_NEAR(at[0].longitude, 5.0, kEps);
    EXPECT_NEAR(at[1].latitude, 45.0004 + 0.0003, kEps);
    EXPECT_NEAR(at[1].longitude, 5.0004, kEps);
    const QList<GroupCircle> circles = groupCircles(p, groups);
    ASSERT_EQ(circles.size(), 1);
    EXPECT_NEAR(circles[0].centre.latitude, 45.0002, kEps);
    EXPECT_NEAR(circles[0].centre.longitude, 5.0002, kEps);
    EXPECT_EQ(circles[0].size, 2);
}

TEST(ClientGrouping, ThresholdIsStrictAndBothAxesMustBeClose) {
    struct Case {
        const char* name;
        GeoPoint a, b;
        bool grouped;
    } cases[] = {
        {"0.0005 apart in latitude", {45.0, 5.0}, {45.0005, 5.0}, false},
        {"0.0005 apart, other digits", {-20.8789, 55.4481}, {-20.8784, 55.4481}, false},
        {"0.0005 apart in longitude", {45.0, 5.0}, {45.0, 5.0005}, false},
        {"just under", {45.0, 5.0}, {45.00049, 4.99951}, true},
        {"close in latitude only", {45.0, 5.0}, {45.0001, 5.001}, false},
        {"same place", {45.0, 5.0}, {45.0, 5.0}, true},
    };
    for (const Case& c : cases) {
        const QList<GeoPoint> p{c.a, c.b};
        const LocationGroups groups = groupByLocation(p);
        EXPECT_EQ(groups.size(), c.grouped ? 1 : 2) << c.name;
        EXPECT_EQ(groupByLocationDirect(p), groups) << c.name;
        EXPECT_EQ(groupCircles(p, groups).size(), c.grouped ? 1 : 0) << c.name;
    }
}

TEST(ClientGrouping, ChainIsNotTransitive) {
    // A–B and B–C 0.0004 apart, A–C 0.0008: {A, B}, {C}; C keeps its own position.
    const QList<GeoPoint> p{{45.0, 5.0}, {45.0004, 5.0}, {45.0008, 5.0}};
    const LocationGroups groups = groupByLocation(p);
    EXPECT_EQ(groups, (LocationGroups{{0, 1}, {2}}));
    const QList<GeoPoint> at = markerPositions(p, groups);
    EXPECT_EQ(at[2].latitude, 45.0008);
    EXPECT_EQ(at[2].longitude, 5.0);
    // Starting from the middle, the later client joins the group of the first one scanned.
    EXPECT_EQ(groupByLocation({p[1], p[0], p[2]}), (LocationGroups{{0, 1, 2}}));
}

TEST(ClientGrouping, FourMembersGoSouthEastNorthWest) {
    const QList<GeoPoint> p(4, GeoPoint{10.0, 20.0});
    const QList<GeoPoint> at = markerPositions(p, groupByLocation(p));
    const GeoPoint expected[] = {{9.9997, 20.0}, {10.0, 20.0003}, {10.0003, 20.0}, {10.0, 19.9997}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(at[k].latitude, expected[k].latitude, kEps) << k;
        EXPECT_NEAR(at[k].longitude, expected[k].longitude, kEps) << k;
    }
    EXPECT_EQ(groupOffset(0, 1).latitude, 0);
    EXPECT_EQ(groupOffset(0, 1).longitude, 0);
}

TEST(ClientGrouping, BoundsKeepTenPercentOrAtLeastTheMinimum) {
    EXPECT_FALSE(mapBounds({}).has_value());
    const MapBounds one = *mapBounds({{45.0, 5.0}});
    EXPECT_NEAR(one.centre.latitude, 45.0, kEps);
    EXPECT_NEAR(one.southWest.latitude, 44.995, kEps);
    EXPECT_NEAR(one.southWest.longitude, 4.995, kEps);
    EXPECT_NEAR(one.northEast.latitude, 45.005, kEps);
    EXPECT_NEAR(one.northEast.longitude, 5.005, kEps);
    // A 1-degree span in latitude gets 0.1; the 0.02 span in longitude gets the minimum.
    const MapBounds wide = *mapBounds({{45.0, 5.0}, {46.0, 5.02}});
    EXPECT_NEAR(wide.centre.latitude, 45.5, kEps);
    EXPECT_NEAR(wide.centre.longitude, 5.01, kEps);
    EXPECT_NEAR(wide.southWest.latitude, 44.9, kEps);
    EXPECT_NEAR(wide.northEast.latitude, 46.1, kEps);
    EXPECT_NEAR(wide.southWest.longitude, 4.995, kEps);
    EXPECT_NEAR(wide.northEast.longitude, 5.025, kEps);
}

// Many clients on a few streets, most of them near-duplicates of another (same building,
// neighbours at the threshold, chains), on cell edges and both sides of zero.
TEST(ClientGrouping, FastGroupingMatchesTheDefinition) {
    std::mt19937 random(20261216);
    for (int round = 0; round < 20; ++round) {
        std::uniform_real_distribution<double> anchor(-0.01, 0.01);
        std::uniform_int_distribution<int> step(-6, 6);
        std::uniform_int_distribution<int> kind(0, 3);
        QList<GeoPoint> anchors;
        for (int i = 0; i < 30; ++i)
            anchors.append({anchor(random), anchor(random)});
        QList<GeoPoint> p;
        for (int i = 0; i < 600; ++i) {
            const GeoPoint& a = anchors[random() % anchors.size()];
            switch (kind(random)) {
            case 0: p.append(a); break;  // the same building
            case 1: p.append({a.latitude + step(random) * 0.0001, a.longitude + step(random) * 0.0001}); break;
            case 2: p.append({a.latitude + step(random) * 0.00025, a.longitude}); break;  // on the threshold
            default: p.append({a.latitude + anchor(random) / 20, a.longitude + anchor(random) / 20}); break;
            }
        }
        const LocationGroups fast = groupByLocation(p);
        ASSERT_EQ(fast, groupByLocationDirect(p)) << "round " << round;
        ASSERT_LT(fast.size(), p.size());
    }
}
