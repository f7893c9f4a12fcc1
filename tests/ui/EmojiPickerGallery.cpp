// The emoji picker in a window: driven by keyboard and mouse, and grabbed to PNG in English and
// French, light and dark (what a reviewer looks at). The colour emoji font must show: the grid
// is checked for coloured pixels.

#include "GalleryFixture.h"
#include "TestUtil.h"
#include "emoji/EmojiCatalog.h"
#include "emoji/EmojiListModel.h"
#include "emoji/EmojiPlatform.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)

using namespace tournel;
using namespace tournel::test;

namespace {

class EmojiPickerGallery : public GalleryTest {
protected:
    TempProfile profile;  // recently used emoji go here
    std::unique_ptr<QQuickWindow> window;
    QObject* picker = nullptr;
    EmojiListModel* model = nullptr;

    void SetUp() override {
        GalleryTest::SetUp();
        window = openThemedWindow(engine, {}, QStringLiteral(R"(
    property alias picker: picker
    Card {
        anchors.centerIn: parent
        padding: 0
        EmojiPicker { id: picker; focus: true; width: 350; height: 400 }
    })"),
                                  isDark(), {390, 440});
        ASSERT_TRUE(window);
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        picker = window->property("picker").value<QObject*>();
        ASSERT_TRUE(picker);
        model = qobject_cast<EmojiListModel*>(picker->property("model").value<QObject*>());
        ASSERT_TRUE(model);
        auto* item = qobject_cast<QQuickItem*>(picker);
        item->forceActiveFocus();
    }

    void TearDown() override {
        window.reset();
        GalleryTest::TearDown();
    }

    QImage grab(const QString& what) { return GalleryTest::grab(window.get(), what, 300); }

    // Strongly coloured pixels in the grid's area: the colour emoji font is in use (a missing
    // font or a monochrome fallback leaves the grid grey).
    static int colouredPixels(const QImage& image) {
        int count = 0;
        for (int y = 80; y < image.height() - 80; ++y) {
            for (int x = 20; x < image.width() - 20; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.hsvSaturationF() > 0.5 && c.valueF() > 0.4)
                    ++count;
            }
        }
        return count;
    }

    void key(Qt::Key k) { QTest::keyClick(window.get(), k); }
    void type(const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window.get(), *c);
    }
};

int group(const char* name) {
    return int(EmojiCatalog::instance().groups().indexOf(QString::fromUtf8(name)));
}

TEST_P(EmojiPickerGallery, Looks) {
    // Opens on the smileys: nothing was used yet.
    EXPECT_EQ(model->category(), 0);
    const bool french = isFrench();
    EXPECT_EQ(model->categories().at(1).toMap().value("name").toString(),
              french ? QStringLiteral("Smileys et émotions") : QStringLiteral("Smileys & Emotion"));
    EXPECT_EQ(model->skinTones().at(3).toMap().value("name").toString(),
              french ? QStringLiteral("Teint moyen") : QStringLiteral("Medium skin tone"));
    EXPECT_GT(colouredPixels(grab(QStringLiteral("emoji_smileys"))), 5000);

    model->setCategory(EmojiListModel::RecentCategory);
    EXPECT_LT(colouredPixels(grab(QStringLiteral("emoji_recent_empty"))), 200);

    model->setCategory(group("People & Body"));
    model->setSkinTone(4);
    key(Qt::Key_Right);  // the grid has the focus: its current cell is outlined
    key(Qt::Key_Down);
    EXPECT_GT(colouredPixels(grab(QStringLiteral("emoji_people_tone"))), 5000);

    model->setSkinTone(0);

    type("heart");
    EXPECT_EQ(model->searchText(), QStringLiteral("heart"));
    grab(QStringLiteral("emoji_search"));

    model->setCategory(group("Food & Drink"));
    key(Qt::Key_Down);  // from the search field to the grid
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Right);
        key(Qt::Key_Return);
    }
    model->setCategory(EmojiListModel::RecentCategory);
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_GT(colouredPixels(grab(QStringLiteral("emoji_recent"))), 1000);

    QMetaObject::invokeMethod(picker, "_openTones");
    grab(QStringLiteral("emoji_tones"));
}

TEST_P(EmojiPickerGallery, Keyboard) {
    QSignalSpy chosen(picker, SIGNAL(emojiSelected(QString)));
    QSignalSpy cancelled(picker, SIGNAL(cancelRequested()));

    // Arrows and Enter in the grid; Backspace there types nothing.
    key(Qt::Key_Backspace);
    EXPECT_EQ(model->searchText(), QString());
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toString(), QStringLiteral("😃"));

    // Typing searches; Enter in the field takes the first match; Down goes back to the grid.
    type("hot bev");
    EXPECT_EQ(model->searchText(), QStringLiteral("hot bev"));
    key(Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toString(), QStringLiteral("☕"));
    key(Qt::Key_Down);
    key(Qt::Key_Enter);
    EXPECT_EQ(chosen.count(), 1);
    chosen.clear();

    // Tab reaches the category bar, where the arrows change the category.
    key(Qt::Key_Tab);  // search field
    key(Qt::Key_Tab);  // skin tone
    key(Qt::Key_Tab);  // category bar
    key(Qt::Key_Right);
    EXPECT_FALSE(model->searching());
    EXPECT_GE(model->category(), 0);

    key(Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(model->recent(), (QStringList{"☕", "😃"}));
}

TEST_P(EmojiPickerGallery, Mouse) {
    QSignalSpy chosen(picker, SIGNAL(emojiSelected(QString)));
    auto* item = qobject_cast<QQuickItem*>(picker);
    const auto click = [&](qreal x, qreal y) {
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(x, y)).toPoint());
    };
    // The third tab of the bar (recently used, smileys, people...), then the first emoji.
    click(350.0 / 10 * 2.5, 22);
    EXPECT_EQ(model->category(), group("People & Body"));
    click(25, 44 + 30);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toString(), QStringLiteral("👋"));
    // The skin-tone button (44 wide, 8 from the corner) opens the tones above it: six cells of
    // 40 in a popup with a padding of 4, right-aligned on the button, 4 above it.
    click(350 - 8 - 22, 400 - 8 - 22);
    spinUntil([] { return false; }, 200);
    const qreal popupLeft = 350 - 8 - (6 * 40 + 2 * 4);
    const qreal popupTop = 400 - 8 - 44 - 4 - (40 + 2 * 4);
    click(popupLeft + 4 + 3 * 40 + 20, popupTop + 4 + 20);
    EXPECT_EQ(model->skinTone(), 3);
}

// Sequences joined by U+200D draw as one glyph of about the emoji's size, not as their parts.
TEST(EmojiText, SequencesDrawAsOneGlyph) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import Tournel.Ui
Text { font.family: EmojiPlatform.fontFamily; font.pixelSize: 28 }
)",
                      QUrl(QStringLiteral("qrc:/gallery/EmojiText.qml")));
    for (const char* emoji : {"❤️‍🔥", "🏳️‍🌈", "👩‍❤️‍👨", "🕵️‍♀️", "🧑‍🤝‍🧑", "#️⃣", "🇫🇷"}) {
        std::unique_ptr<QObject> text(component.create());
        ASSERT_TRUE(text) << component.errorString().toStdString();
        text->setProperty("text", emojiDisplayText(QString::fromUtf8(emoji)));
        EXPECT_LT(text->property("implicitWidth").toReal(), 28 * 1.6) << emoji;
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, EmojiPickerGallery, galleryLooks(), galleryLookName);

} // namespace
