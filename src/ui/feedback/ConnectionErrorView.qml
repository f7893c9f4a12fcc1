import QtQuick
import Tournel.Ui
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Full-panel view of a failed load: icon, title and message of the error type, and a retry
// button that reloads the panel.
Item {
    id: root

    /// A ConnectionErrorType value.
    property int errorType: ConnectionErrorType.ServerUnavailable
    readonly property bool noNetwork: errorType === ConnectionErrorType.NoNetwork

    signal retry()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingXl, 480)
        spacing: Theme.spacingL

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            iconName: root.noNetwork ? "wifi_off" : "cloud_off"
            size: 80
            color: Theme.iconMuted
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontTitle
            font.weight: Font.Bold
            text: root.noNetwork ? qsTr("No network connection") : qsTr("Server unavailable")
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Theme.textSecondary
            text: root.noNetwork
                  ? qsTr("Check your internet connection and try again.")
                  : qsTr("We're sorry, the server is temporarily unavailable. It will be back online very soon.")
        }
        RaisedButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.spacingS
            icon.source: Theme.icon("refresh")
            text: SharedStrings.retry
            onClicked: root.retry()
        }
    }
}
