// The day plans panel grabbed to PNG in English and French, light and dark, against the
// stand-in's demo data: the busiest day as an open route, the same day from a depot with a stop
// selected, and the settings dialog. The demo must show every state of the panel: stops visited
// twice, clients not placed for want of coordinates or of a visit day, several operators and
// days. Images go to TOURNEL_SCREENSHOT_DIR, or to a temporary folder.

#include "DayPlansScreenContentState.h"
#include "GalleryFixture.h"
#include "GalleryStandIn.h"
#include "RoutePlanningController.h"
#include "TileLoader.h"
#include "feedback/SnackBar.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_PlanningPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_MapPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_DayPlansPlugin)

using namespace tournel;
using namespace tournel::test;

namespace {

class DayPlansGallery : public GalleryTest {
protected:
    std::unique_ptr<TempProfile> profile; // kept orders and the depot
    std::unique_ptr<GalleryStandIn> standIn;

    void SetUp() override {
        profile = std::make_unique<TempProfile>();
        standIn = std::make_unique<GalleryStandIn>();
        // The stand-in's tiles: nothing reaches the internet.
        map::TileLoader::instance().setBaseUrl(
            QStringLiteral("http://127.0.0.1:%1/tiles").arg(standIn->server().pairingPort()));
        GalleryTest::SetUp();
    }
    void TearDown() override {
        GalleryTest::TearDown();
        SnackBar::instance().clear();
        standIn.reset();
        profile.reset();
    }
    void grab(QQuickWindow* window, const QString& what) {
        SnackBar::instance().clear();
        (void)GalleryTest::grab(window, what, 700);
    }
};

TEST_P(DayPlansGallery, Panel) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    RoutePlanningController* controller = RoutePlanningController::ensure();
    auto window = openThemedWindow(
        engine, {QStringLiteral("Tournel.DayPlans")},
        QStringLiteral("property alias panel: panel\n    %1\n    SnackBarHost { parent: Overlay.overlay }")
            .arg(content(QStringLiteral("DayPlansScreenContent"))),
        isDark(), {1280, 800});
    ASSERT_TRUE(window);
    QObject* panel = window->property("panel").value<QObject*>();
    auto* state = qobject_cast<DayPlansScreenContentState*>(panel->property("panelState").value<QObject*>());
    ASSERT_TRUE(state);
    const auto settled = [&] {
        return spinUntil([&] {
            return controller->hasState() && !controller->isLoading() && !state->isLoadingReferences() &&
                   !state->isOptimising();
        });
    };
    ASSERT_TRUE(settled());
    ASSERT_TRUE(state->referencesError().isEmpty()) << state->referencesError().toStdString();

    // Every operator and day once: what the demo shows, and the busiest day to grab.
    int operatorsWithStops = 0, twice = 0, noCoordinates = 0, noVisitDay = 0;
    QString bestOperator;
    int bestDay = 0, bestScore = -1;
    for (const QVariant& tab : state->operatorTabs()) {
        const QString op = tab.toMap().value(QStringLiteral("operatorId")).toString();
        state->selectOperator(op);
        int days = 0;
        for (int day = 0; day < 7; ++day) {
            state->selectDay(day);
            const int stops = state->stops()->rowCount();
            days += stops > 0;
            int dayTwice = 0;
            for (int i = 0; i < stops; ++i)
                dayTwice += state->stops()->data(state->stops()->index(i), DayStopsModel::TwiceRole).toBool();
            twice += dayTwice;
            for (int i = 0; i < state->notPlaced()->rowCount(); ++i) {
                const QString reason = state->notPlaced()->data(state->notPlaced()->index(i), NotPlacedModel::ReasonRole).toString();
                noCoordinates += reason == notPlacedReasonText(NotPlacedReason::NoCoordinates);
                noVisitDay += reason == notPlacedReasonText(NotPlacedReason::NoVisitDay);
            }
            const int score = stops + 5 * (dayTwice > 0) + 20 * (state->notPlaced()->rowCount() > 0);
            if (stops <= 14 && score > bestScore) {
                bestScore = score;
                bestOperator = op;
                bestDay = day;
            }
        }
        operatorsWithStops += days > 0;
        EXPECT_TRUE(days == 0 || days >= 2) << op.toStdString();
    }
    EXPECT_GE(operatorsWithStops, 2);
    EXPECT_GT(twice, 0);
    EXPECT_GT(noCoordinates, 0);
    EXPECT_GT(noVisitDay, 0);

    state->selectOperator(bestOperator);
    state->selectDay(bestDay);
    ASSERT_TRUE(settled());
    grab(window.get(), QStringLiteral("day_plans_open"));

    // From a depot in the middle of the day's stops, the third stop selected.
    const QVariantMap b = state->bounds();
    const double lat = (b.value(QStringLiteral("south")).toDouble() + b.value(QStringLiteral("north")).toDouble()) / 2;
    const double lon = (b.value(QStringLiteral("west")).toDouble() + b.value(QStringLiteral("east")).toDouble()) / 2;
    ASSERT_EQ(state->saveDepot(QStringLiteral("Entrepôt"), QString::number(lat, 'f', 4), QString::number(lon, 'f', 4)),
              QString());
    state->optimise();
    ASSERT_TRUE(settled());
    state->selectStop(2);
    grab(window.get(), QStringLiteral("day_plans_depot"));

    QObject* dialog = nullptr;
    for (QObject* child : window->findChildren<QObject*>())
        if (QByteArray(child->metaObject()->className()).startsWith("DayPlanSettingsDialog"))
            dialog = child;
    ASSERT_TRUE(dialog);
    QMetaObject::invokeMethod(dialog, "openWith", Q_ARG(QVariant, QVariant::fromValue<QObject*>(state)));
    grab(window.get(), QStringLiteral("day_plans_settings"));
    QMetaObject::invokeMethod(dialog, "close");
}

INSTANTIATE_TEST_SUITE_P(Looks, DayPlansGallery, galleryLooks(), galleryLookName);

} // namespace
