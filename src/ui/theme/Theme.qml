pragma Singleton
import QtQuick

// Colours, radii and spacing of both themes. `dark` follows the window's resolved Material
// theme (set by the window); views read everything else from here.
QtObject {
    property bool dark: false

    // Seed colours.
    readonly property color seed: "#3B1F1C"
    readonly property color secondary: "#8B4513"

    // Material roles.
    readonly property color primary: dark ? "#E7BDB4" : seed
    readonly property color accent: dark ? "#E0A47A" : secondary
    /// Text and icons on the accent (raised buttons): white on the dark brown, dark on the light
    /// one of the dark theme (white there reads at 2.2:1).
    readonly property color textOnAccent: dark ? "#2B1815" : "#FFFFFF"
    readonly property color textOnPrimary: dark ? "#3B1F1C" : "#FFFFFF"

    // Text.
    /// Body text, as the Material style draws a Label in either theme.
    readonly property color textPrimary: dark ? "#FFFFFF" : "#DD000000"
    readonly property color textStrong: dark ? "#FFFFFF" : "#000000"
    readonly property color textSecondary: dark ? "#BDB6B4" : "#636363"
    readonly property color textDisabled: dark ? "#7A7472" : "#9E9E9E"
    readonly property color iconMuted: dark ? "#9E9E9E" : "#858585"

    // Surfaces.
    readonly property color background: dark ? "#161211" : "#FFFBFA"
    readonly property color surface: dark ? "#211B1A" : "#FFFFFF"
    readonly property color divider: dark ? "#3A3230" : "#E0E0E0"
    readonly property color fieldFill: dark ? "#2A2321" : "#F7F2F1"
    readonly property color fieldBorder: dark ? "#5A504D" : "#BDB4B2"

    // Sidebar (the frame's navigation): on the primary colour, white texts.
    readonly property int sidebarWidth: 250
    readonly property color sidebarBackground: dark ? "#2B1815" : seed
    readonly property color sidebarText: "#FFFFFF"
    readonly property color sidebarTextMuted: Qt.rgba(1, 1, 1, 0.7)
    readonly property color sidebarSelection: Qt.rgba(1, 1, 1, 0.1)
    readonly property color sidebarDivider: Qt.rgba(1, 1, 1, 0.2)

    // Navigation rail.
    readonly property color railBackground: dark ? "#1C1716" : "#FAFAFA"
    readonly property color railIcon: "#9E9E9E"
    readonly property color railSelectedIcon: dark ? primary : seed

    // Tables.
    readonly property color tableHeading: dark ? "#2A2422" : "#EEEEEE"
    readonly property color tableSelectedRow: Qt.rgba(1, 0.596, 0, 0.10)   // orange at 10 %
    readonly property color tableHoveredRow: Qt.rgba(0.5, 0.5, 0.5, 0.05)  // grey at 5 %

    // Notices and states.
    // `error` and `warning` are for texts and icons on the pages and cards (at least 4.5:1 there);
    // the fills that carry white text are `success`, `errorFill` and `warningFill`.
    readonly property color success: "#2E7D32"
    readonly property color error: dark ? "#F6A39C" : "#C62828"
    readonly property color warning: dark ? "#FFA726" : "#B34700"
    readonly property color errorFill: "#C62828"
    readonly property color warningFill: "#B34700"
    readonly property color info: dark ? "#E6E1E0" : "#323232"
    readonly property color textOnInfo: dark ? "#1C1B1B" : "#FFFFFF"
    /// Text on the success, error and warning fills.
    readonly property color textOnStatus: "#FFFFFF"
    readonly property color successText: dark ? "#81C784" : success
    readonly property color successTint: Qt.rgba(0.18, 0.49, 0.20, 0.15)
    readonly property color warningTint: Qt.rgba(0.937, 0.424, 0, 0.12)
    readonly property color warningBorder: Qt.rgba(0.937, 0.424, 0, 0.5)
    readonly property color countPill: dark ? "#4A3430" : "#F1E4E1"
    readonly property color countPillText: dark ? "#F3DDD8" : seed

    // The keyboard's focus ring and the halo outside it.
    readonly property color focusRing: dark ? "#FFB68A" : "#8B4513"
    readonly property color focusHalo: dark ? "#161211" : "#FFFFFF"

    // Interaction tints and the veil behind dialogs.
    readonly property color hoverTint: Qt.rgba(0.5, 0.5, 0.5, 0.06)
    readonly property color pressedTint: Qt.rgba(0, 0, 0, 0.12)
    readonly property color hoverOnPrimary: Qt.rgba(1, 1, 1, 0.08)
    readonly property color sidebarHover: Qt.rgba(1, 1, 1, 0.05)
    readonly property color scrim: dark ? "#99000000" : "#66000000"

    // Shapes.
    readonly property int cardElevation: 2
    readonly property int cardRadius: 12
    readonly property int fieldRadius: 8
    readonly property int buttonRadius: 8
    readonly property int buttonPaddingHorizontal: 24
    readonly property int buttonPaddingVertical: 12

    // Spacing.
    readonly property int spacingXs: 4
    readonly property int spacingS: 8
    readonly property int spacingM: 12
    readonly property int spacingL: 16
    readonly property int spacingXl: 24

    // Type sizes.
    readonly property int fontSmall: 12
    readonly property int fontBody: 14
    readonly property int fontTitle: 20
    readonly property int fontHeadline: 24

    /// Icon URL of a bundled icon by name ("menu", "delete", ...).
    function icon(name) {
        return "qrc:/qt/qml/Tournel/Ui/icons/" + name + ".svg"
    }

    /// Icon URL of an icon that a feature module bundles: featureIcon("About", "send").
    function featureIcon(module, name) {
        return "qrc:/qt/qml/Tournel/" + module + "/icons/" + name + ".svg"
    }

    /// What assistive technology reads for a warning badge: its count and what it counts
    /// ("2 friction problems: Zone, Visit frequency"); for a row of them, each in turn.
    function badgeText(count, tooltip) {
        return tooltip && tooltip.length > 0 ? count + " " + tooltip : String(count)
    }
    function badgesText(badges) {
        return (badges || []).map(b => badgeText(b.count, b.tooltip)).join(", ")
    }

    /// The primary colour at an opacity (selection and accent tints).
    function primaryTint(alpha) {
        return Qt.rgba(primary.r, primary.g, primary.b, alpha)
    }
}
