import QtQuick
import Tournel.App
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// Stands in for a route page until its feature provides it.
Page {
    ColumnLayout {
        anchors.centerIn: parent
        spacing: Theme.spacingL
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            iconName: "local_shipping"
            size: 72
            color: Theme.primary
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Tournel"
            font.pixelSize: 32
            font.bold: true
        }
    }
}
