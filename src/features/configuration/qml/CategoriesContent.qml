import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Configuration

// The categories panel: the live categories with their emoji; on the right the name and icon
// form, the icon chosen in the emoji picker or typed by hand.
MasterDetailPanel {
    id: root

    title: qsTr("Categories")
    addTooltip: qsTr("Add a category")
    panelState: categoriesState
    listFraction: 1 / 2

    /// Opens the emoji picker (the emoji button).
    function openEmojiPicker() {
        emojiDialog.open()
    }

    CategoriesContentState {
        id: categoriesState
    }

    listPane: RecordListPane {
        heading: qsTr("Existing categories")
        emptyText: qsTr("No categories")
        model: categoriesState.categories
        delegate: RecordCard {
            id: card
            required property string categoryId
            required property string name
            required property string categoryIcon

            selected: categoryId === categoriesState.selectedId
            recordName: name
            selectedTint: Theme.dark ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.18)
                                     : Material.color(Material.Brown, Material.Shade50)
            onClicked: categoriesState.toggleSelection(categoryId)
            onDeleteRequested: root.askDelete(categoryId)

            CategoryIcon {
                icon: card.categoryIcon
                size: 32
            }
            Label {
                Layout.fillWidth: true
                text: card.name
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
    }

    rightPane: RecordFormPane {
        id: formPane
        readonly property CategoryForm form: categoriesState.form

        panelState: categoriesState
        title: categoriesState.addMode ? qsTr("Add a category") : qsTr("Edit category")

        LabeledTextField {
            Layout.fillWidth: true
            label: qsTr("Name *")
            hint: qsTr("E.g.: Coffees & Espressos")
            text: formPane.form.name
            onEdited: text => formPane.form.name = text
            onAccepted: categoriesState.submit()
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingS

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingXs
                LabeledTextField {
                    id: iconField
                    Layout.fillWidth: true
                    label: qsTr("Icon *")
                    hint: qsTr("E.g.: ☕")
                    text: formPane.form.icon
                    field.font.family: EmojiPlatform.fontFamily
                    field.font.pixelSize: 20
                    onEdited: text => formPane.form.icon = text
                    onAccepted: categoriesState.submit()
                }
                // The system's own emoji shortcut, where one is known.
                Label {
                    visible: EmojiPlatform.shortcutNote.length > 0
                    text: EmojiPlatform.shortcutNote
                    font.pixelSize: Theme.fontSmall - 1
                    color: Theme.textSecondary
                }
            }
            ToolButton {
                Layout.alignment: Qt.AlignVCenter
                icon.source: "qrc:/qt/qml/Tournel/Configuration/icons/mood.svg"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Choose emoji")
                Accessible.name: qsTr("Choose emoji")
                onClicked: root.openEmojiPicker()
            }
        }
    }

    Dialog {
        id: emojiDialog

        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: qsTr("Choose emoji")
        padding: Theme.spacingS
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        // A plain surface: the software renderer draws no elevation shadow.
        background: Rectangle {
            radius: Theme.fieldRadius
            color: emojiDialog.Material.dialogColor
            border.width: 1
            border.color: Theme.divider
        }
        Overlay.modal: Rectangle {
            color: Theme.dark ? "#99000000" : "#66000000"
        }

        onOpened: picker.forceActiveFocus()

        contentItem: EmojiPicker {
            id: picker
            implicitWidth: 350
            implicitHeight: 400
            onEmojiSelected: emoji => {
                categoriesState.form.icon = emoji
                emojiDialog.close()
            }
            onCancelRequested: emojiDialog.close()
        }

        footer: DialogButtonBox {
            Button {
                text: SharedStrings.cancel
                flat: true
                font.capitalization: Font.MixedCase
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
        }
    }
}
