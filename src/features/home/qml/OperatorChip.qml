import QtQuick
import QtQuick.Controls
import Tournel.Ui

// One operator: a round avatar holding the name's first letter, and the name (cut with an
// ellipsis when the chip is given less than its width).
Rectangle {
    id: root

    property string name
    property string initial

    implicitWidth: avatar.width + nameLabel.implicitWidth + Theme.spacingXs + 2 * Theme.spacingS
    implicitHeight: 36
    radius: height / 2
    color: Theme.countPill
    border.width: 1
    border.color: Theme.divider

    Rectangle {
        id: avatar
        x: Theme.spacingXs
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        radius: 14
        color: Theme.accent
        Label {
            anchors.centerIn: parent
            text: root.initial
            color: Theme.textOnPrimary
            font.pixelSize: Theme.fontSmall
            font.weight: Font.Bold
        }
    }
    Label {
        id: nameLabel
        x: avatar.x + avatar.width + Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - x - Theme.spacingS)
        text: root.name
        color: Theme.countPillText
        elide: Text.ElideRight
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: root.name
}
