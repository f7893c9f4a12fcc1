import QtQuick
import Tournel.Ui
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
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

    // The style's own background is drawn through a layer, which the software renderer
    // (screenshots) cannot draw: a plain one there.
    background: Rectangle {
        radius: Theme.fieldRadius
        color: root.Material.dialogColor
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect {
            elevation: 24
        }
    }
    // Dims the window behind in both themes (the dark style's own veil lightens it).
    Overlay.modal: Rectangle {
        color: Theme.dark ? "#99000000" : "#66000000"
    }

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
                font.capitalization: Font.MixedCase
                onClicked: root.reject()
            }
            Button {
                id: confirmButton
                text: root.confirmText
                flat: true
                font.capitalization: Font.MixedCase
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
