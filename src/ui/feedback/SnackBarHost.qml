import QtQuick
import Tournel.Ui
import QtQuick.Controls
import QtQuick.Controls.Material

// Draws the notice that SnackBar has on screen, at the bottom of the window.
Item {
    id: root

    anchors.fill: parent
    z: 1000

    Rectangle {
        id: notice

        readonly property int kind: SnackBar.currentKind

        visible: SnackBar.visible
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacingXl
        width: Math.min(label.implicitWidth + 2 * Theme.spacingXl, parent.width - 2 * Theme.spacingXl)
        height: label.implicitHeight + 2 * Theme.spacingM
        radius: 4
        // Read out as an alert when it appears.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: SnackBar.currentText
        color: kind === SnackBar.Success ? Theme.success
             : kind === SnackBar.Error ? Theme.errorFill
             : kind === SnackBar.Warning ? Theme.warningFill
             : Theme.info

        Label {
            id: label
            text: SnackBar.currentText
            anchors.fill: parent
            anchors.margins: Theme.spacingM
            anchors.leftMargin: Theme.spacingXl
            anchors.rightMargin: Theme.spacingXl
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            color: notice.kind === SnackBar.Info ? Theme.textOnInfo : Theme.textOnStatus
        }

        MouseArea {
            anchors.fill: parent
            onClicked: SnackBar.dismiss()
        }
    }
}
