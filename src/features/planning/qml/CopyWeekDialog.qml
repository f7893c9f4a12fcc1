import QtQuick
import Tournel.Ui

// Asks before the displayed week's routes are replaced by copies of the previous week's.
ConfirmDialog {
    title: qsTr("Copy previous week")
    message: qsTr("This will replace all current assignments with those from the previous week. Continue?")
    confirmText: qsTr("Copy")
}
