import QtQuick
import Tournel.Ui
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A confirmation before a deletion, restore, reset, copy or logout: the message, an optional
// warning box, the cancel button and the confirm button. Only the confirm button (or Enter)
// emits `confirmed`; cancelling or dismissing does nothing. Escape closes.
AppDialog {
    id: root

    property string message
    /// Shown in an orange box with a warning icon under the message when not empty.
    property string warning
    property string confirmText
    property string cancelText: SharedStrings.cancel
    /// A confirm button on a red background (a deletion); otherwise a flat one.
    property bool destructive: false

    signal confirmed()

    maximumWidth: 440

    function _confirm() {
        close()
        confirmed()
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacingL

        Label {
            id: messageLabel
            Layout.fillWidth: true
            text: root.message
            // Messages quote records by name: a name is never read as markup.
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            focus: true
            Keys.onReturnPressed: root._confirm()
            Keys.onEnterPressed: root._confirm()
        }
        Rectangle {
            visible: root.warning.length > 0
            Layout.fillWidth: true
            implicitHeight: warningRow.implicitHeight + 2 * Theme.spacingM
            radius: Theme.fieldRadius
            color: Qt.rgba(0.937, 0.424, 0, 0.12)
            border.color: Qt.rgba(0.937, 0.424, 0, 0.5)

            RowLayout {
                id: warningRow
                anchors.fill: parent
                anchors.margins: Theme.spacingM
                spacing: Theme.spacingS
                AppIcon {
                    iconName: "warning"
                    size: 20
                    color: Theme.warning
                }
                Label {
                    Layout.fillWidth: true
                    text: root.warning
                    wrapMode: Text.Wrap
                    color: Theme.warning
                }
            }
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
                visible: !root.destructive
                text: root.confirmText
                flat: true
                font.capitalization: Font.MixedCase
                Material.foreground: Theme.accent
                onClicked: root._confirm()
            }
            RaisedButton {
                visible: root.destructive
                text: root.confirmText
                Material.background: Theme.errorFill
                Material.foreground: "#FFFFFF"
                highlighted: false
                onClicked: root._confirm()
            }
        }
    }

    onOpened: messageLabel.forceActiveFocus()
}
