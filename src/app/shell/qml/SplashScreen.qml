import QtQuick
import Tournel.App
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Widgets

// The first route: the product name for a moment, then the main frame.
Page {
    ColumnLayout {
        anchors.centerIn: parent
        spacing: Theme.spacingL
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            iconName: "local_shipping"
            size: 80
            color: Theme.primary
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Tournel"
            font.pixelSize: 32
            font.bold: true
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Route Management")
            color: Theme.textSecondary
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.spacingL
            running: true
        }
    }

    Timer {
        interval: 500
        running: true
        onTriggered: Navigator.replaceAll("/dashboard")
    }
}
