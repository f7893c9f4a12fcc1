import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Auth

// The first route: the product's name for half a second, then the main frame when this
// workstation is paired, the pairing screen when it is not.
Page {
    id: root

    SplashScreenState {
        id: splash
    }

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

    Component.onCompleted: splash.start()
}
