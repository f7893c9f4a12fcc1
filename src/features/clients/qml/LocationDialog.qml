import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Clients

// The page's location dialog: one description, checked when "Save" is pressed (blank, or the
// same as another row ignoring case, is refused with a message). `accepted` carries `resultText`,
// the trimmed text.
Dialog {
    id: root
    // Closed, it gives the focus back to the control that opened it.
    readonly property FocusReturn _focusReturn: FocusReturn { popup: root }

    required property ClientFormScreenState formState
    property string initialDescription
    /// The edited row, -1 for a new location.
    property int editingIndex: -1
    property string resultText
    property string _error

    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 2 * Theme.spacingXl : 440)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: initialDescription.length === 0 ? qsTr("Add location") : qsTr("Edit")

    background: Rectangle {
        radius: Theme.fieldRadius
        color: root.Material.dialogColor
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect {
            elevation: 24
        }
    }
    Overlay.modal: Rectangle {
        color: Theme.scrim
    }

    function _save() {
        const error = formState.locationDialogError(field.text, editingIndex)
        if (error.length > 0) {
            _error = error
            return
        }
        resultText = field.text.trim()
        accept()
    }

    onAboutToShow: {
        field.text = initialDescription
        _error = ""
        resultText = ""
    }
    onOpened: field.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: Theme.spacingM
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXs
            Label {
                text: "Description"
                font.pixelSize: Theme.fontSmall
                color: root._error.length > 0 ? Theme.error : Theme.textSecondary
            }
            AppTextField {
                id: field
                Layout.fillWidth: true
                placeholderText: qsTr("E.g.: 1st Floor, Main Office")
                Accessible.name: "Description"
                onAccepted: root._save()
            }
            Label {
                visible: root._error.length > 0
                Layout.fillWidth: true
                text: root._error
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontSmall
                color: Theme.error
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
            Button {
                text: qsTr("Save")
                flat: true
                font.capitalization: Font.MixedCase
                Material.foreground: Theme.accent
                onClicked: root._save()
            }
        }
    }
}
