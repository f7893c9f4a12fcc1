import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// A failed load of the home panel that is not a connection error: the red error icon, the
// title, the failure's text in grey and "Retry".
Item {
    id: root

    /// The failure's text form, e.g. "ApiException: 500 - Internal error".
    property string text

    signal retry()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingXl, 520)
        spacing: Theme.spacingL

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            iconName: "error_outline"
            size: 64
            color: Theme.error
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Loading error")
            font.pixelSize: Theme.fontTitle
            font.weight: Font.Bold
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.text
            color: Theme.textSecondary
        }
        RaisedButton {
            Layout.alignment: Qt.AlignHCenter
            icon.source: Theme.icon("refresh")
            text: SharedStrings.retry
            onClicked: root.retry()
        }
    }
}
