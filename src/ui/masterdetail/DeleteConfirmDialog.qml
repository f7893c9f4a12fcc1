import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Tournel.Ui

// The confirmation before deleting a record: "Confirm deletion", the question, an optional
// warning box, "Cancel" and "Delete" on a red background. Only "Delete" (or Enter) emits
// `confirmed`; any other way of closing answers no.
Dialog {
    id: root

    property string message
    /// Shown in an orange box under the question when not empty.
    property string warning

    signal confirmed()

    title: qsTr("Confirm deletion")
    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(460, parent ? parent.width - 2 * Theme.spacingXl : 460)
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
                text: SharedStrings.cancel
                flat: true
                font.capitalization: Font.MixedCase
                onClicked: root.reject()
            }
            RaisedButton {
                text: qsTr("Delete")
                Material.background: Theme.error
                Material.foreground: "#FFFFFF"
                highlighted: false
                onClicked: root._confirm()
            }
        }
    }

    onOpened: messageLabel.forceActiveFocus()
}
