// The trends panel in a window against the in-process stand-in (demo data), drawn by Qt Charts
// with the software renderer: every range, the machines at the bottom and the server down,
// grabbed to PNG in English and French, light and dark; and what the view itself does: a click
// on a range, the arrow keys on a chart with its read-out, a card saved as PNG through its grab.

#include "GalleryFixture.h"
#include "GalleryStandIn.h"
#include "TrendsContentState.h"
#include "feedback/SnackBar.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_TrendsPlugin)

using namespace tournel;
using namespace tournel::test;
using MainArea = TrendsContentState::MainArea;

namespace {

/// An item of the window by object name, also among the items a Repeater made.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

class TrendsGallery : public StandInGalleryTest {
protected:
    static void SetUpTestSuite() {
        StandInGalleryTest::SetUpTestSuite();
        qputenv("TOURNEL_PROFILE_DIR", standIn->profilePath().toUtf8());  // the panel's cache file
    }

    void SetUp() override {
        GalleryTest::SetUp();
        // The English plural forms, as the program installs them ("1 week ago").
        if (!isFrench())
            _english = std::make_unique<LanguageTables>(QStringLiteral("en"));
    }
    void TearDown() override {
        _english.reset();
        GalleryTest::TearDown();
    }
    std::unique_ptr<LanguageTables> _english;
};

TEST_P(TrendsGallery, EveryRangeTheMachinesAndTheServerDown) {
    auto window = openWindow({QStringLiteral("Tournel.Trends")}, content(QStringLiteral("TrendsContent")),
                             {1280, 900});
    ASSERT_TRUE(window);
    QObject* panel = window->property("panel").value<QObject*>();
    auto* state = qobject_cast<TrendsContentState*>(panel->property("panelState").value<QObject*>());
    ASSERT_TRUE(state);
    // The first opening stores the demo's history: slow under the sanitizers' whole stacks.
    ASSERT_TRUE(spinUntil([&] { return !state->loading(); }, 60000));
    ASSERT_EQ(state->mainArea(), MainArea::content) << state->errorText().toStdString();

    for (int weeks : {4, 13, 26, 52}) {
        // The range buttons are the panel's own: a click sets the range.
        auto* button = findItem(window->contentItem(), QStringLiteral("range%1").arg(weeks));
        ASSERT_TRUE(button);
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
        EXPECT_EQ(state->rangeWeeks(), weeks);
        ASSERT_TRUE(spinUntil([&] { return !state->loading(); }, 60000));
        EXPECT_EQ(state->trends().weeks().size(), weeks);
        grab(window.get(), QStringLiteral("trends_%1w").arg(weeks));
    }

    // The arrow keys walk the weeks of a chart and its read-out follows.
    state->setRangeWeeks(13);
    auto* overlay = panel->findChild<QQuickItem*>(QStringLiteral("visitsOverlay"));
    ASSERT_TRUE(overlay);
    overlay->forceActiveFocus();
    EXPECT_EQ(overlay->property("selectedIndex").toInt(), 12);
    QTest::keyClick(window.get(), Qt::Key_Left);
    EXPECT_EQ(overlay->property("selectedIndex").toInt(), 11);
    EXPECT_EQ(overlay->property("readoutText").toString(), state->visitsReadout(11));
    grab(window.get(), QStringLiteral("trends_readout"));
    overlay->setFocus(false);

    // A card saved as PNG through its grab.
    const QString png = name(QStringLiteral("trends_saved_visits"));
    QFile::remove(png);
    QVariant started;
    QMetaObject::invokeMethod(panel, "saveImage", Q_RETURN_ARG(QVariant, started), Q_ARG(QVariant, 0),
                              Q_ARG(QVariant, QVariant(QUrl::fromLocalFile(png))));
    EXPECT_TRUE(started.toBool());
    ASSERT_TRUE(spinUntil([&] { return QFile::exists(png); }));
    const QImage saved(png);
    EXPECT_GE(saved.width(), 600);
    EXPECT_GE(saved.height(), 300);

    // The bottom cards: the machines refilled most and those waiting longest.
    auto* scroller = panel->findChild<QQuickItem*>(QStringLiteral("trendsScroller"));
    ASSERT_TRUE(scroller);
    scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
    auto* top = panel->findChild<QQuickItem*>(QStringLiteral("topMachinesChart"));
    ASSERT_TRUE(top);
    SnackBar::instance().clear();
    top->forceActiveFocus();
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_EQ(top->property("selectedIndex").toInt(), 8);
    EXPECT_FALSE(top->property("readoutText").toString().isEmpty());
    grab(window.get(), QStringLiteral("trends_machines"));
    top->setFocus(false);
    scroller->setProperty("contentY", 0);

    // The server down: the cached weeks draw, the current week is unavailable.
    auto secrets = std::make_unique<FileSecretStore>(standIn->profilePath() + QStringLiteral("/offline.ini"));
    ApiService api(*secrets);
    run(api.init(QStringLiteral("http://127.0.0.1:1/api")));
    state->useServices(&api, nullptr);
    state->refresh();
    SnackBar::instance().clear();
    ASSERT_TRUE(spinUntil([&] { return !state->loading(); }, 20000));
    EXPECT_EQ(state->mainArea(), MainArea::content);
    EXPECT_TRUE(state->noticeShown());
    grab(window.get(), QStringLiteral("trends_offline"));
    window.reset();  // before the API it reads
}

INSTANTIATE_TEST_SUITE_P(Looks, TrendsGallery, galleryLooks(), galleryLookName);

} // namespace
