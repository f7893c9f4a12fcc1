import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tournel.Ui
import Tournel.Planning

// One action of the planning dashboard, drawn in its style: raised for the attribution of a
// week that can still change, outlined for the others, a red text button for the reset.
Button {
    id: control

    /// A PlanningAction value.
    property int kind: PlanningAction.Attribution

    readonly property bool raised: kind === PlanningAction.Attribution
    readonly property bool danger: kind === PlanningAction.Reset
    readonly property bool outlined: !raised && !danger

    text: {
        switch (kind) {
        case PlanningAction.ViewAttribution: return qsTr("View attribution")
        case PlanningAction.ViewVanStock: return qsTr("View Van Stock")
        case PlanningAction.Attribution: return "Attribution"
        case PlanningAction.ManageVanStock: return qsTr("Manage Van Stock")
        case PlanningAction.CopyPreviousWeek: return qsTr("Copy previous week")
        case PlanningAction.Reset: return qsTr("Reset")
        case PlanningAction.DayPlans: return qsTr("Day plans")
        }
        return ""
    }
    icon.source: {
        switch (kind) {
        case PlanningAction.ViewAttribution:
        case PlanningAction.ViewVanStock: return Theme.featureIcon("Planning", "visibility")
        case PlanningAction.Attribution: return Theme.featureIcon("Planning", "assignment")
        case PlanningAction.ManageVanStock: return Theme.icon("inventory")
        case PlanningAction.CopyPreviousWeek: return Theme.featureIcon("Planning", "content_copy")
        case PlanningAction.Reset: return Theme.featureIcon("Planning", "restart_alt")
        case PlanningAction.DayPlans: return Theme.featureIcon("Planning", "route")
        }
        return ""
    }

    highlighted: raised
    flat: !raised
    font.capitalization: Font.MixedCase
    leftPadding: Theme.buttonPaddingHorizontal
    rightPadding: Theme.buttonPaddingHorizontal
    topPadding: Theme.buttonPaddingVertical
    bottomPadding: Theme.buttonPaddingVertical
    topInset: 0
    bottomInset: 0
    // A raised button draws its text in the style's colour on the highlighted surface.
    Material.foreground: danger ? Theme.error : Theme.accent
    icon.color: !enabled ? Material.hintTextColor
              : raised ? Material.primaryHighlightedTextColor
              : danger ? Theme.error : Theme.accent

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: Theme.buttonRadius
        color: !control.raised ? "transparent"
             : !control.enabled ? control.Material.buttonDisabledColor
             : control.Material.highlightedButtonColor
        border.width: control.outlined ? 1 : 0
        border.color: control.enabled ? Theme.accent : Theme.textDisabled

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.down ? Theme.pressedTint
                 : control.hovered || control.visualFocus
                   ? (control.raised ? Theme.hoverOnPrimary : Theme.hoverTint) : "transparent"
        }
    }
}
