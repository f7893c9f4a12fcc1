import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// The blue information banner above the bin's lists: when a purge becomes possible.
Rectangle {
    id: root

    readonly property color tone: Material.color(Material.Blue, Theme.dark ? Material.Shade200 : Material.Shade800)

    implicitHeight: row.implicitHeight + 2 * Theme.spacingM
    radius: Theme.fieldRadius
    color: Qt.rgba(0.129, 0.588, 0.953, Theme.dark ? 0.16 : 0.10)
    border.color: Qt.rgba(0.129, 0.588, 0.953, 0.45)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.spacingM
        spacing: Theme.spacingM

        AppIcon {
            Layout.alignment: Qt.AlignTop
            iconName: "info"
            size: 20
            color: root.tone
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            color: root.tone
            text: qsTr("An item can only be permanently deleted once all operators have updated their app since the item was deleted. If an operator no longer uses the app, delete their profile in Solvane.")
        }
    }
}
