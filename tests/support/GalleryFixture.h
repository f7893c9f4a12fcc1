#pragma once

// What every screenshot gallery shares: the four looks (English and French, light and dark)
// with their translators and locale, the QML engine, a window of the look around one panel, the
// panel's state once loaded, and the grab to PNG. Images go to TOURNEL_SCREENSHOT_DIR, or to a
// temporary folder. A gallery is then a list of cases; those that load data use
// StandInGalleryTest (GalleryStandIn.h).

#include "BuildPaths.h"
#include "TestUtil.h"
#include "ThemedWindow.h"
#include "feedback/SnackBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace tournel::test {

/// A look: the language ("en" or "fr") and whether the theme is dark.
using GalleryLook = std::pair<const char*, bool>;

inline auto galleryLooks() {
    return ::testing::Values(GalleryLook{"en", false}, GalleryLook{"en", true}, GalleryLook{"fr", false},
                             GalleryLook{"fr", true});
}

inline std::string galleryLookName(const ::testing::TestParamInfo<GalleryLook>& info) {
    return std::string(info.param.first) + (info.param.second ? "_dark" : "_light");
}

/// One gallery test in one look: the French tables and locale for "fr", the output folder,
/// the window and the grab.
class GalleryTest : public ::testing::TestWithParam<GalleryLook> {
protected:
    GalleryTest() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    void SetUp() override {
        SnackBar::instance().clear();  // no notice of the previous look on the pictures
        outputDir = qEnvironmentVariable("TOURNEL_SCREENSHOT_DIR");
        if (outputDir.isEmpty())
            outputDir = _temporaryOutput.path();
        QDir().mkpath(outputDir);
        if (isFrench()) {
            _french = std::make_unique<LanguageTables>(QStringLiteral("fr"));
            ASSERT_EQ(_french->count(), 2);
            // Dates and numbers in French too, as the program sets them for its language.
            QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        }
    }
    void TearDown() override {
        _french.reset();
        QLocale::setDefault(_locale);
    }

    bool isFrench() const { return QLatin1String(GetParam().first) == QLatin1String("fr"); }
    bool isDark() const { return GetParam().second; }

    /// The file of a picture (or of another output) in this look: `what_en_light.png`.
    QString name(const QString& what, const char* extension = "png") const {
        return QStringLiteral("%1/%2_%3_%4.%5")
            .arg(outputDir, what, QLatin1String(GetParam().first),
                 isDark() ? QStringLiteral("dark") : QStringLiteral("light"), QLatin1String(extension));
    }

    /// A window of this look holding `panel` (a QML element with its bindings, given the id
    /// `panel` and filling the window) and the snack bar host. `modules` are imported beside
    /// QtQuick, the controls and Tournel.Ui.
    std::unique_ptr<QQuickWindow> openWindow(const QStringList& modules, const QString& panel,
                                             QSize size = {1280, 800}) {
        return openThemedWindow(engine, modules,
                                QStringLiteral("property alias panel: panel\n    %1\n    SnackBarHost { parent: Overlay.overlay }").arg(panel),
                                isDark(), size);
    }

    /// A panel content element as the shell holds it, without its sidebar.
    static QString content(const QString& element) {
        return element
            + QStringLiteral(" { id: panel; anchors.fill: parent; isSidebarVisible: false; toggleSidebar: function() {} }");
    }

    /// The state object the window's panel exposes as `property`, once its first load has
    /// ended without failure; null (with a test failure) otherwise.
    template <class State>
    State* loadedState(QQuickWindow* window, const char* property = "panelState", int ms = 5000) {
        QObject* panel = window->property("panel").value<QObject*>();
        auto* state = panel ? qobject_cast<State*>(panel->property(property).value<QObject*>()) : nullptr;
        EXPECT_TRUE(state) << property;
        if (!state)
            return nullptr;
        EXPECT_TRUE(spinUntil([&] { return !state->loading(); }, ms));
        EXPECT_FALSE(state->failure().failed) << state->failure().text.toStdString();
        return state->failure().failed ? nullptr : state;
    }

    /// Saves the window to `name(what)` once animations and layouts have settled, and returns
    /// the picture.
    QImage grab(QQuickWindow* window, const QString& what, int settleMs = 400) {
        spinUntil([] { return false; }, settleMs);
        const QImage image = window->grabWindow();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(name(what))) << name(what).toStdString();
        return image;
    }

    QString outputDir;
    QQmlEngine engine;

private:
    QTemporaryDir _temporaryOutput;
    std::unique_ptr<LanguageTables> _french;
    QLocale _locale;
};

} // namespace tournel::test
