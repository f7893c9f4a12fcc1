import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// One record of a list pane: the panel's content, then a red delete icon. A click selects;
// the selected card is tinted with the primary colour and outlined by a 2-pixel border.
ItemDelegate {
    id: root

    property bool selected: false
    /// The record's name: the card and its delete button are read with it ("Delete ACME Corp").
    property string recordName
    /// The delete button is a stop of Tab; off in lists whose Delete key deletes the current row
    /// (Tab then leaves the list in one step; assistive technology still presses the button).
    property bool deleteTakesFocus: true
    /// The tint of the selected card (primary at about 10 % by default).
    property color selectedTint: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10)
    /// The record's own content, before the delete icon.
    default property alias content: contentRow.data

    signal deleteRequested()

    Accessible.name: recordName.length > 0 ? recordName : text

    // A card reached from the keyboard scrolls into its list's view.
    onActiveFocusChanged: {
        const list = ListView.view
        if (!activeFocus || !list)
            return
        const top = mapToItem(list, 0, 0).y
        if (top < 0)
            list.contentY += top
        else if (top + height > list.height)
            list.contentY += top + height - list.height
    }

    width: ListView.view ? ListView.view.width : implicitWidth
    padding: Theme.spacingM
    leftPadding: Theme.spacingL
    rightPadding: Theme.spacingS
    topInset: 0
    bottomInset: 0

    background: Rectangle {
        radius: Theme.cardRadius
        color: root.selected ? root.selectedTint
             : root.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.06) : root.Material.dialogColor
        border.width: root.selected ? 2 : 1
        border.color: root.selected ? Theme.primary : Theme.divider
    }

    contentItem: RowLayout {
        spacing: Theme.spacingM

        RowLayout {
            id: contentRow
            Layout.fillWidth: true
            spacing: Theme.spacingM
        }
        ToolButton {
            icon.source: Theme.icon("delete")
            icon.color: enabled ? Theme.error : Theme.textDisabled
            enabled: !OfflineService.offline
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Delete")
            focusPolicy: root.deleteTakesFocus ? Qt.StrongFocus : Qt.NoFocus
            Accessible.name: root.recordName.length > 0 ? qsTr("Delete %1").arg(root.recordName) : qsTr("Delete")
            onClicked: root.deleteRequested()

            OfflineHint {}
        }
    }
}
