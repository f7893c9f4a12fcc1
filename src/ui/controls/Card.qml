import QtQuick
import Tournel.Ui
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

// A card of the themes: elevation 2, corners of radius 12.
Pane {
    id: control

    padding: Theme.spacingL
    Material.elevation: Theme.cardElevation

    background: Rectangle {
        radius: Theme.cardRadius
        color: control.Material.dialogColor
        border.width: control.GraphicsInfo.api === GraphicsInfo.Software ? 1 : 0
        border.color: Theme.divider

        // The software renderer (screenshots) draws no shader effects: no shadow there.
        layer.enabled: control.enabled && control.Material.elevation > 0
                       && control.GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect {
            elevation: control.Material.elevation
        }
    }
}
