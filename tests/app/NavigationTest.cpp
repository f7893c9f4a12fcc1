/*
 * Tests the navigation rules without a window. A table of step sequences checks the frame state's
 * end index, history, arguments and rebuild counter. Further tests check sidebar highlighting, the
 * fallback for unknown screen indices, the completeness of the screen table, the route table's
 * names and pages, and Navigator's push, replace and back.
 */
#include "DashboardScreenState.h"
#include "navigation/Navigator.h"
#include "RouteTable.h"
#include "ScreenTable.h"
#include "navigation/Routes.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <functional>

using tournel::Navigator;
using tournel::app::DashboardScreenState;
using tournel::app::RouteTable;

namespace {

// One scripted case: name labels the test, steps drives a fresh frame, and the remaining fields
// are the expected end state.
struct FrameCase {
    const char* name;
    std::function<void(DashboardScreenState&)> steps;
    int index;
    QList<int> history;
    QVariant arguments;
    int counter;
};

class FrameRules : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameRules, EndState) {
    const FrameCase& c = GetParam();
    DashboardScreenState frame;
    c.steps(frame);
    EXPECT_EQ(frame.currentIndex(), c.index);
    EXPECT_EQ(frame.history(), c.history);
    EXPECT_EQ(frame.currentArguments(), c.arguments);
    EXPECT_EQ(frame.rebuildCounter(), c.counter);
    // The panel key combines index and rebuild counter, for example "screen_14_0" after opening
    // the client form once.
    EXPECT_EQ(frame.panelKey(), QStringLiteral("screen_%1_%2").arg(c.index).arg(c.counter));
}

// The arguments only need to compare equal, so any string serves.
const QVariant clientA = QStringLiteral("client-a");

// Each case gives its steps, then the expected index, history, arguments and counter. Going back
// drops the arguments and counts one rebuild, while a back at the history root changes nothing.
// Choosing from the sidebar resets the history to that one entry and clears the arguments.
INSTANTIATE_TEST_SUITE_P(
    Dashboard, FrameRules,
    ::testing::Values(
        FrameCase{"start", [](auto&) {}, 0, {0}, {}, 0},
        FrameCase{"formThenBack",
                  [](auto& f) { f._navigateTo(14, clientA); f._goBack(); }, 0, {0}, {}, 1},
        FrameCase{"backTwiceStopsAtHome",
                  [](auto& f) { f._navigateTo(14); f._goBack(); f._goBack(); }, 0, {0}, {}, 1},
        FrameCase{"navigateKeepsArguments",
                  [](auto& f) { f._navigateTo(14, clientA); }, 14, {0, 14}, clientA, 0},
        FrameCase{"sidebarClearsHistory",
                  [](auto& f) { f._navigateTo(14, clientA); f.selectFromSidebar(9); f._goBack(); },
                  9, {9}, {}, 0},
        FrameCase{"planningUnknownName",
                  [](auto& f) { f._handlePlanningNavigation(QStringLiteral("elsewhere")); },
                  11, {0, 11}, {}, 0},
        FrameCase{"planningNames",
                  [](auto& f) {
                      // Known planning names map to their screens, attribution to 12 and van-stock
                      // to 13, each pushed onto the history; an unknown name falls back to the
                      // planning screen 11.
                      f._handlePlanningNavigation(QStringLiteral("attribution"));
                      f._handlePlanningNavigation(QStringLiteral("van-stock"));
                  },
                  13, {0, 12, 13}, {}, 0},
        FrameCase{"planningKeepsArguments",
                  [](auto& f) { f._navigateTo(14, clientA); f._handlePlanningNavigation(QStringLiteral("dashboard")); },
                  11, {0, 14, 11}, clientA, 0},
        FrameCase{"backFromPlanningDropsArguments",
                  [](auto& f) {
                      // Back from attribution returns to planning with no arguments and one
                      // rebuild.
                      f.selectFromSidebar(11);
                      f._handlePlanningNavigation(QStringLiteral("attribution"));
                      f._goBack();
                  },
                  11, {11}, {}, 1},
        FrameCase{"sameIndexTwiceThenBack",
                  [](auto& f) { f._navigateTo(15); f._navigateTo(15, clientA); f._goBack(); },
                  15, {0, 15}, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Hiding and showing the sidebar must not rebuild the panel, so the key stays the same.
TEST(DashboardFrame, SidebarToggleTwiceKeepsPanel) {
    DashboardScreenState frame;
    frame._navigateTo(3);
    const QString key = frame.panelKey();
    frame._toggleSidebar();
    EXPECT_FALSE(frame.sidebarShown());
    frame._toggleSidebar();
    EXPECT_TRUE(frame.sidebarShown());
    EXPECT_EQ(frame.panelKey(), key);
    EXPECT_EQ(frame.currentIndex(), 3);
}

TEST(DashboardFrame, SidebarHighlight) {
    struct Row { int entry; int current; bool selected; };
    // The planning entry 11 stays highlighted on its sub-screens 12 and 13 but not on the client
    // form 14. Home 0 is not highlighted at index 4, and entries 1 and 2 are not highlighted on
    // their forms 14 and 15.
    const Row rows[] = {
        {0, 0, true},   {0, 4, false},  {1, 1, true},   {11, 11, true}, {11, 12, true},
        {11, 13, true}, {11, 14, false}, {3, 3, true},  {16, 16, true}, {10, 10, true},
        {1, 14, false}, {2, 15, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DashboardScreenState::isEntrySelected(r.entry, r.current), r.selected)
            << "entry " << r.entry << " at index " << r.current;
    // Machine types (7) count as configuration; attribution (12) and index 4 do not.
    EXPECT_TRUE(DashboardScreenState::isConfigurationIndex(7));
    EXPECT_FALSE(DashboardScreenState::isConfigurationIndex(12));
    EXPECT_FALSE(DashboardScreenState::isConfigurationIndex(4));
}

TEST(DashboardFrame, UnknownIndexShowsHome) {
    // Index 4 has no panel and shows home's content with standard inputs, as does an index outside
    // the enum such as 42; only index 0 gets the home inputs.
    EXPECT_EQ(RouteTable::screen(4).contentUrl, RouteTable::screen(0).contentUrl);
    EXPECT_EQ(RouteTable::screen(42).contentUrl, RouteTable::screen(0).contentUrl);
    EXPECT_EQ(RouteTable::screen(0).inputs, tournel::Screens::Inputs::HomeInputs);
    EXPECT_EQ(RouteTable::screen(4).inputs, tournel::Screens::Inputs::StandardInputs);
    EXPECT_EQ(RouteTable::screen(42).inputs, tournel::Screens::Inputs::StandardInputs);
}

TEST(ScreenTable, EveryScreenOnceAndEveryListedPanelPackaged) {
    // Each index 0..16 has exactly one row, and every panel or page the table names exists in
    // the resources (a misspelt file name fails here and stops start-up).
    QList<int> seen;
    // Comparing the sorted indices with 0..17 fails on a duplicate row as well as on a gap.
    for (const auto& info : tournel::app::screenTable())
        seen << tournel::screenIndex(info.screen);
    std::sort(seen.begin(), seen.end());
    QList<int> all;
    for (int i = 0; i <= 17; ++i)
        all << i;
    EXPECT_EQ(seen, all);
    EXPECT_EQ(tournel::app::missingScreenFiles(), QStringList());
    // Every named route but the three of the window opens a screen.
    for (const QString& name : RouteTable::routeNames()) {
        // "/", "/pairing" and "/dashboard" are window routes with no screen; every other name must
        // map to a non-negative screen index.
        if (name != QLatin1String("/") && name != QLatin1String("/pairing") &&
            name != QLatin1String("/dashboard"))
            EXPECT_GE(tournel::app::screenOfRoute(name), 0) << name.toStdString();
    }
}

TEST(Routes, NamedRoutesInOrder) {
    const QStringList names = RouteTable::routeNames();
    ASSERT_EQ(names.size(), 21);
    EXPECT_EQ(names.first(), QStringLiteral("/"));
    EXPECT_EQ(names.at(2), QStringLiteral("/dashboard"));
    EXPECT_EQ(names.last(), QStringLiteral("/about"));
    // Every route needs a page URL.
    for (const QString& name : names)
        EXPECT_FALSE(RouteTable::route(name).pageUrl.isEmpty()) << name.toStdString();
    // A feature's own page, or its panel (or the placeholder) alone on a plain page.
    EXPECT_TRUE(RouteTable::route(QStringLiteral("/zones")).pageUrl.toString().endsWith(
        QLatin1String("/Configuration/ZonesScreen.qml")));
    // A route on the plain StandalonePage must name its content.
    for (const QString& name : names) {
        const auto route = RouteTable::route(name);
        if (route.pageUrl.toString().endsWith(QLatin1String("/StandalonePage.qml")))
            EXPECT_FALSE(route.contentUrl.isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(RouteTable::route(QStringLiteral("/planning/van-stock")).planning);
    EXPECT_TRUE(RouteTable::route(QStringLiteral("/planning/day-plans")).pageUrl.toString().endsWith(
        QLatin1String("/DayPlans/DayPlansScreen.qml")));
    EXPECT_TRUE(RouteTable::route(QStringLiteral("/planning/attribution")).pageUrl.toString().endsWith(
        QLatin1String("/Attribution/AttributionScreen.qml")));
    // The new and edit client routes open the same form content.
    EXPECT_EQ(RouteTable::route(QStringLiteral("/clients/new")).contentUrl,
              RouteTable::route(QStringLiteral("/clients/edit")).contentUrl);
}

TEST(Routes, PushReplaceAllBack) {
    // A private instance rather than the singleton, so the test starts from an empty stack.
    Navigator nav(nullptr);
    EXPECT_TRUE(nav.replaceAll(QStringLiteral("/")));
    EXPECT_TRUE(nav.pushNamed(QStringLiteral("/clients"), clientA));
    EXPECT_TRUE(nav.pushNamed(QStringLiteral("/clients/edit"), clientA));
    EXPECT_EQ(nav.routeStack(), (QStringList{"/", "/clients", "/clients/edit"}));
    // currentArguments follows the top route, whose push carried clientA.
    EXPECT_EQ(nav.currentArguments(), clientA);
    EXPECT_TRUE(nav.back());
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/clients"));
    EXPECT_TRUE(nav.replaceAll(QStringLiteral("/dashboard")));
    EXPECT_EQ(nav.routeStack(), QStringList{"/dashboard"});
    // At depth 1 back refuses; an unknown name is refused too, leaving the depth at 1.
    EXPECT_FALSE(nav.back());
    EXPECT_FALSE(nav.pushNamed(QStringLiteral("/nowhere")));
    EXPECT_EQ(nav.depth(), 1);
}

} // namespace
