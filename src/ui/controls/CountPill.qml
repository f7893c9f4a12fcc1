import QtQuick
import Tournel.Ui
import QtQuick.Controls

// The small rounded count shown next to a panel title.
Rectangle {
    id: root

    property int count: 0

    implicitWidth: Math.max(label.implicitWidth + 16, implicitHeight)
    implicitHeight: label.implicitHeight + 6
    radius: height / 2
    color: Theme.countPill

    Label {
        id: label
        anchors.centerIn: parent
        text: root.count
        font.pixelSize: Theme.fontSmall
        font.weight: Font.DemiBold
        color: Theme.countPillText
    }
}
