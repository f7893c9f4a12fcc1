import QtQuick
import Tournel.Widgets
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A confirmation before a deletion, restore, reset, copy or logout. Only the confirm button
// emits `confirmed`; cancelling or dismissing does nothing. Enter confirms, Escape closes.
Dialog {
    id: root

    property string message
    property string confirmText
    property string cancelText: SharedStrings.cancel
    /// Shows the confirm button in the error colour.
    property bool destructive: false

    signal confirmed()

    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 2 * Theme.spacingXl : 440)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    contentItem: ColumnLayout {
        spacing: Theme.spacingL

        Label {
            id: messageLabel
            Layout.fillWidth: true
            text: root.message
            wrapMode: Text.WordWrap
            focus: true
            Keys.onReturnPressed: confirmButton.clicked()
            Keys.onEnterPressed: confirmButton.clicked()
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingS
            Item { Layout.fillWidth: true }
            Button {
                text: root.cancelText
                flat: true
                onClicked: root.reject()
            }
            Button {
                id: confirmButton
                text: root.confirmText
                flat: true
                Material.foreground: root.destructive ? Theme.error : Theme.accent
                onClicked: {
                    root.close()
                    root.confirmed()
                }
            }
        }
    }

    onOpened: messageLabel.forceActiveFocus()
}
