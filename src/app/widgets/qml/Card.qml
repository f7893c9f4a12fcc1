import QtQuick
import Tournel.Widgets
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

        layer.enabled: control.enabled && control.Material.elevation > 0
        layer.effect: ElevationEffect {
            elevation: control.Material.elevation
        }
    }
}
