import QtQuick
import Tournel.Ui

// Asks before every route of the displayed week is deleted.
ConfirmDialog {
    title: qsTr("Reset week")
    message: qsTr("This will delete all assignments for this week. This action is irreversible. Continue?")
    confirmText: qsTr("Reset")
    destructive: true
}
