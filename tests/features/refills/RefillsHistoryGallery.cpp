// The refills history panel in a window against the in-process stand-in (demo data): a week
// with a client's machine visits open, grabbed to PNG in English and French, light and dark;
// and what the view itself does: a click on a client card opens its visits, the operator list
// sets the filter, and the export writes the shown week.

#include "GalleryStandIn.h"
#include "RefillsHistoryContentState.h"
#include "feedback/SnackBar.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_RefillsPlugin)

using namespace tournel;
using namespace tournel::test;
using Kind = RefillsOverviewModel::Kind;
using MainArea = RefillsHistoryContentState::MainArea;

namespace {

class RefillsGallery : public StandInGalleryTest {
protected:
    static void SetUpTestSuite() {
        StandInGalleryTest::SetUpTestSuite();
        qputenv("TOURNEL_PROFILE_DIR", standIn->profilePath().toUtf8());  // the panel's cache file
    }

    std::unique_ptr<QQuickWindow> open() {
        return openWindow({QStringLiteral("Tournel.Refills")}, content(QStringLiteral("RefillsHistoryContent")));
    }
};

TEST_P(RefillsGallery, WeekWithAClientsVisitsOpen) {
    auto window = open();
    ASSERT_TRUE(window);
    QObject* panel = window->property("panel").value<QObject*>();
    auto* state = qobject_cast<RefillsHistoryContentState*>(panel->property("panelState").value<QObject*>());
    ASSERT_TRUE(state);
    // The opening stores the demo's archive first: slow under the sanitizers' whole stacks.
    ASSERT_TRUE(spinUntil([&] { return !state->loading(); }, 60000));
    ASSERT_EQ(state->mainArea(), MainArea::content) << state->errorText().toStdString();

    // Last week, complete and read from the cache the opening filled.
    state->goToPreviousWeek();
    ASSERT_TRUE(spinUntil([&] { return !state->loading(); }));
    ASSERT_EQ(state->mainArea(), MainArea::content) << state->errorText().toStdString();
    grab(window.get(), QStringLiteral("refills_week"));

    // A click on the card of the first client with two visits or more.
    const auto& rows = state->overview()->rows();
    int row = -1;
    for (int i = 0; i < rows.size() && row < 0; ++i)
        if (rows[i].kind == Kind::client && rows[i].badgeText.section(QLatin1Char('/'), 0, 0).toInt() >= 2)
            row = i;
    ASSERT_GE(row, 0);
    auto* list = panel->findChild<QQuickItem*>(QStringLiteral("overviewList"));
    ASSERT_TRUE(list);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1 /* Beginning */));
    spinUntil([] { return false; }, 100);
    QQuickItem* card = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, card), Q_ARG(int, row));
    ASSERT_TRUE(card);
    const QPointF centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    ASSERT_TRUE(state->hasClientSelection());
    EXPECT_EQ(state->selectedClientId(), rows[row].clientId);
    EXPECT_EQ(state->selectedDate(), rows[row].date);
    EXPECT_GE(state->visits()->rowCount(), 2);
    EXPECT_TRUE(state->overview()->rows()[row].selected);
    grab(window.get(), QStringLiteral("refills_visits"));

    // The export writes the shown week: UTF-8 with a BOM, the header, one record per item.
    const QString csv = name(QStringLiteral("refills_export"), "csv");
    QVariant written;
    QMetaObject::invokeMethod(panel, "exportTo", Q_RETURN_ARG(QVariant, written),
                              Q_ARG(QVariant, QVariant(QUrl::fromLocalFile(csv))));
    EXPECT_TRUE(written.toBool());
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFWeek,Date,Operator,Client,"));
    EXPECT_GT(bytes.count("\r\n"), 10);

    // The operator list: "All", then the week's operators; choosing one filters the pane.
    auto* box = panel->findChild<QObject*>(QStringLiteral("operatorFilter"));
    ASSERT_TRUE(box);
    const QVariantList options = state->operatorOptions();
    ASSERT_GE(options.size(), 2);
    EXPECT_EQ(box->property("count").toInt(), options.size() + 1);
    QMetaObject::invokeMethod(box, "activated", Q_ARG(int, 2));
    const QVariantMap second = options[1].toMap();
    EXPECT_EQ(state->operatorFilter(), second.value("value").toString());
    EXPECT_EQ(box->property("displayText").toString(), second.value("text").toString());
    EXPECT_FALSE(state->hasClientSelection());
    int headers = 0;
    for (const auto& r : state->overview()->rows())
        headers += r.kind == Kind::operatorHeader;
    EXPECT_EQ(headers, 1);
    QMetaObject::invokeMethod(state, "resetFilters");
    EXPECT_EQ(box->property("currentIndex").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Looks, RefillsGallery, galleryLooks(), galleryLookName);

} // namespace
