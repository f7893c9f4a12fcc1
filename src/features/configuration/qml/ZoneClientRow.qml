import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// One client of the selected zone: round avatar with the initial, name, address on one line,
// and a green pill with the number of machines.
Item {
    id: root

    property string name
    property string initial
    property string address
    property int machineCount: 0
    property string machineText
    property bool last: false

    implicitHeight: row.implicitHeight + 2 * Theme.spacingM

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingS
        anchors.rightMargin: Theme.spacingS
        spacing: Theme.spacingM

        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 20
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.15)
            Label {
                anchors.centerIn: parent
                text: root.initial
                font.weight: Font.Bold
                color: Theme.primary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: root.name
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: root.address
                font.pixelSize: Theme.fontSmall
                color: Theme.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Rectangle {
            visible: root.machineCount >= 1
            implicitWidth: pill.implicitWidth + 16
            implicitHeight: pill.implicitHeight + 6
            radius: height / 2
            color: Qt.rgba(0.18, 0.49, 0.20, 0.15)
            Label {
                id: pill
                anchors.centerIn: parent
                text: root.machineText
                font.pixelSize: Theme.fontSmall
                font.weight: Font.DemiBold
                color: Theme.dark ? "#81C784" : Theme.success
            }
        }
    }
    Rectangle {
        visible: !root.last
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.divider
    }
}
