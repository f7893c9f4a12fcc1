// WCAG 2.1 contrast of the themes: every colour pair the views draw text or icons with, read
// from the theme itself (and the Material style's own surfaces), in light and dark; and the
// operators' colours as the attribution draws them on their tints.

#include "OperatorColors.h"
#include "theme/Contrast.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

namespace {

using tournel::contrast::kBodyText;
using tournel::contrast::kLargeTextAndIcons;

/// The theme of one mode: Theme's colours by name, "material.*" for the style's own.
class ThemeColours {
public:
    explicit ThemeColours(bool dark) {
        _engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&_engine);
        component.setData(QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tournel.Ui
ApplicationWindow {
    id: window
    visible: false
    Material.theme: %1 ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Binding { target: Theme; property: "dark"; value: window.Material.theme === Material.Dark }
    property QtObject theme: Theme
    property color material_background: Material.backgroundColor
    property color material_dialog: Material.dialogColor
    property color material_foreground: Material.foreground
})").arg(dark ? "true" : "false").toUtf8(), QUrl(QStringLiteral("qrc:/test/Contrast.qml")));
        _window.reset(component.create());
        EXPECT_TRUE(_window) << component.errorString().toStdString();
    }

    QColor operator()(const QString& name) const {
        if (!_window)
            return {};
        if (name.startsWith(QLatin1String("material.")))
            return _window->property(("material_" + name.mid(9)).toLatin1()).value<QColor>();
        auto* theme = _window->property("theme").value<QObject*>();
        const QVariant value = theme ? theme->property(name.toLatin1()) : QVariant();
        EXPECT_TRUE(value.isValid()) << "no colour " << name.toStdString() << " in the theme";
        return value.value<QColor>();
    }

    /// The first name laid over the second ... over the last.
    QColor stack(const QStringList& layers) const {
        QColor colour = (*this)(layers.constLast());
        for (qsizetype i = layers.size() - 2; i >= 0; --i)
            colour = tournel::contrast::over((*this)(layers[i]), colour);
        return colour;
    }

private:
    QQmlEngine _engine;
    std::unique_ptr<QObject> _window;
};

struct Pair {
    const char* foreground;
    QStringList background;  ///< drawn over one another, the page last
    double minimum;
};

// The surfaces text is drawn on: the page, the cards and dialogs, the filled fields, the
// table headings.
const QStringList kSurfaces = {"background", "surface", "material.background", "material.dialog"};

const std::vector<Pair>& pairs() {
    static const std::vector<Pair> list = [] {
        std::vector<Pair> p;
        for (const char* text : {"textPrimary", "textSecondary", "textStrong", "material.foreground", "error",
                                 "warning", "successText", "accent"}) {
            for (const QString& surface : kSurfaces)
                p.push_back({text, {surface}, kBodyText});
        }
        for (const char* text : {"textPrimary", "textSecondary"}) {
            p.push_back({text, {"fieldFill"}, kBodyText});
            p.push_back({text, {"tableHeading"}, kBodyText});
            p.push_back({text, {"tableSelectedRow", "surface"}, kBodyText});
            p.push_back({text, {"countPill"}, kBodyText});
        }
        p.push_back({"warning", {"warningTint", "surface"}, kBodyText});
        p.push_back({"warning", {"warningTint", "material.dialog"}, kBodyText});
        p.push_back({"textOnPrimary", {"primary"}, kBodyText});
        p.push_back({"textOnAccent", {"accent"}, kBodyText});
        p.push_back({"countPillText", {"countPill"}, kBodyText});
        p.push_back({"textOnInfo", {"info"}, kBodyText});
        for (const char* fill : {"success", "errorFill", "warningFill"})
            p.push_back({"textOnStatus", {fill}, kBodyText});
        // The sidebar: white labels, the others at 70 %, on the seed colour, selected or hovered.
        for (const char* text : {"sidebarText", "sidebarTextMuted"}) {
            p.push_back({text, {"sidebarBackground"}, kBodyText});
            p.push_back({text, {"sidebarSelection", "sidebarBackground"}, kBodyText});
            p.push_back({text, {"sidebarHover", "sidebarBackground"}, kBodyText});
        }
        // Icons, and the focus ring with its halo (the halo is what shows on the sidebar).
        for (const QString& surface : kSurfaces) {
            p.push_back({"iconMuted", {surface}, kLargeTextAndIcons});
            p.push_back({"focusRing", {surface}, kLargeTextAndIcons});
        }
        p.push_back({"focusRing", {"fieldFill"}, kLargeTextAndIcons});
        return p;
    }();
    return list;
}

class ThemeContrast : public ::testing::TestWithParam<bool> {};

TEST_P(ThemeContrast, EveryTextAndIconPairReachesItsThreshold) {
    const ThemeColours theme(GetParam());
    for (const Pair& pair : pairs()) {
        const QColor background = theme.stack(pair.background);
        const double ratio = tournel::contrast::ratio(theme(QString::fromLatin1(pair.foreground)), background);
        EXPECT_GE(ratio, pair.minimum) << pair.foreground << " on " << pair.background.join(" over ").toStdString()
                                       << " (" << background.name().toStdString() << ")";
    }
}

// The focus ring is drawn with a thin halo outside it: on every surface, the sidebar included,
// one of the two stands out at 3:1 (the light theme's brown ring shows on the brown sidebar by
// its white halo, the dark theme's light ring by itself).
TEST_P(ThemeContrast, FocusRingOrItsHaloStandsOutEverywhere) {
    using tournel::contrast::ratio;
    const ThemeColours theme(GetParam());
    QStringList surfaces = kSurfaces;
    surfaces << QStringLiteral("fieldFill") << QStringLiteral("sidebarBackground");
    for (const QString& surface : surfaces) {
        const QColor background = theme(surface);
        const double best = std::max(ratio(theme(QStringLiteral("focusRing")), background),
                                     ratio(theme(QStringLiteral("focusHalo")), background));
        EXPECT_GE(best, kLargeTextAndIcons) << surface.toStdString();
    }
}

// Operator names and counts are written in the operator's colour on a tint of it (10 % in the
// summary bar, 20 % in the table), on the theme's surfaces.
TEST_P(ThemeContrast, OperatorColoursAreReadableOnTheirTints) {
    const ThemeColours theme(GetParam());
    QList<QColor> colours = tournel::operatorColors();
    colours.append(tournel::operatorGrey());
    for (const QColor& operatorColour : colours) {
        for (const QString& surface : kSurfaces) {
            for (const double tint : {0.10, 0.20}) {
                QColor veil = operatorColour;
                veil.setAlphaF(float(tint));
                const QColor background = tournel::contrast::over(veil, theme(surface));
                const QColor text = tournel::contrast::readable(operatorColour, background);
                EXPECT_GE(tournel::contrast::ratio(text, background), kBodyText)
                    << operatorColour.name().toStdString() << " at " << tint << " on " << surface.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, ThemeContrast, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

TEST(Contrast, RatiosOfKnownPairs) {
    using tournel::contrast::ratio;
    struct Case {
        QColor foreground;
        QColor background;
        double expected;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor("#767676"), Qt::white, 4.54},    // the lightest grey that passes on white
        {QColor("#80000000"), Qt::white, 4.00},  // black at 50 % is #7F7F7F on white
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ratio(c.foreground, c.background), c.expected, 0.01) << c.foreground.name().toStdString();
}

TEST(Contrast, ReadableKeepsAColourThatPassesAndMovesOneThatDoesNot) {
    using tournel::contrast::readable;
    const QColor blue("#2196F3");
    EXPECT_EQ(readable(blue, QColor("#101010")), blue);  // already 6:1 on near black
    const QColor amber("#FFC107");
    const QColor onWhite = readable(amber, Qt::white);
    EXPECT_GE(tournel::contrast::ratio(onWhite, Qt::white), kBodyText);
    EXPECT_LT(onWhite.lightnessF(), amber.lightnessF());  // deepened, not replaced by black
    EXPECT_NE(onWhite, QColor(Qt::black));
    const QColor indigo("#3F51B5");
    const QColor onDark = readable(indigo, QColor("#211B1A"));
    EXPECT_GE(tournel::contrast::ratio(onDark, QColor("#211B1A")), kBodyText);
    EXPECT_GT(onDark.lightnessF(), indigo.lightnessF());
}

} // namespace
