import QtQuick
import QtQuick.Controls
import Tournel.Ui

// A done/planned ratio as a small pill in the ratio's light colour ("3/4").
Rectangle {
    id: root

    property string text
    property color fill: "#EEEEEE"

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: fill

    Label {
        id: label
        anchors.centerIn: parent
        text: root.text
        font.pixelSize: Theme.fontSmall
        font.weight: Font.DemiBold
        // The ratio colours are light in both themes.
        color: "#212121"
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text
}
