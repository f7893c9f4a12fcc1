import QtQuick
import QtQuick.Controls
import Tournel.Ui

// The figures of the pointed (or chosen) week or bar, drawn inside the chart's card so that it
// scrolls and clips with it, beside `anchorX`/`anchorY` on the side with room.
Rectangle {
    id: tip

    property string text
    property real anchorX: 0
    property real anchorY: 0

    width: label.implicitWidth + 2 * Theme.spacingS
    height: label.implicitHeight + 2 * Theme.spacingXs
    readonly property real roomWidth: parent ? parent.width : 0
    readonly property real roomHeight: parent ? parent.height : 0
    x: anchorX + width + 16 < roomWidth ? anchorX + 12 : Math.max(0, anchorX - width - 12)
    y: Math.max(0, Math.min(anchorY, roomHeight - height))
    z: 10
    radius: 4
    color: Theme.info
    opacity: 0.94

    Label {
        id: label
        x: Theme.spacingS
        y: Theme.spacingXs
        text: tip.text
        color: Theme.textOnInfo
        font.pixelSize: Theme.fontSmall
        lineHeight: 1.15
    }
}
