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
    /// The tint of the selected card (primary at about 10 % by default).
    property color selectedTint: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10)
    /// The record's own content, before the delete icon.
    default property alias content: contentRow.data

    signal deleteRequested()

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
            Accessible.name: qsTr("Delete")
            onClicked: root.deleteRequested()

            OfflineHint {}
        }
    }
}
