import QtQuick
import Tournel.Ui
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Controls.impl

// The raised button of the themes: padding 24 by 12, corners of radius 8.
Button {
    id: control

    highlighted: true
    font.capitalization: Font.MixedCase
    leftPadding: Theme.buttonPaddingHorizontal
    rightPadding: Theme.buttonPaddingHorizontal
    topPadding: Theme.buttonPaddingVertical
    bottomPadding: Theme.buttonPaddingVertical
    topInset: 0
    bottomInset: 0
    Material.elevation: 2

    // The style writes white on the accent, which the dark theme makes light: its own colour.
    property color foregroundColor: !enabled ? Material.hintTextColor
                                  : highlighted ? Theme.textOnAccent : Material.foreground
    icon.color: foregroundColor
    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.foregroundColor
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: Theme.buttonRadius
        color: !control.enabled ? control.Material.buttonDisabledColor
             : control.highlighted ? control.Material.highlightedButtonColor
             : control.Material.buttonColor

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.down ? Theme.pressedTint
                 : control.hovered || control.visualFocus ? Theme.hoverOnPrimary : "transparent"
        }

        // The software renderer (screenshots) draws no shader effects: no shadow there.
        layer.enabled: control.enabled && control.Material.elevation > 0
                       && control.GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect {
            elevation: control.down ? 4 : control.Material.elevation
        }
    }
}
