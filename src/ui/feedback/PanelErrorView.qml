import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// A failed load that is not a connection error: an error icon, "Error: {text}" and "Retry".
Item {
    id: root

    property string message

    signal retry()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingXl, 520)
        spacing: Theme.spacingL

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            source: Theme.icon("error_outline")
            size: 64
            color: Theme.error
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.message
        }
        RaisedButton {
            Layout.alignment: Qt.AlignHCenter
            icon.source: Theme.icon("refresh")
            text: SharedStrings.retry
            onClicked: root.retry()
        }
    }
}
