import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// A form of the right pane: its title with an optional close icon, the fields, then "Cancel"
// and the panel's create or update button (disabled while offline; the fields keep what is
// typed).
ColumnLayout {
    id: root

    property string title
    property bool closable: true
    property string closeTooltip: qsTr("Close")
    /// "Create" or "Update" (or the panel's own word).
    property string submitText: qsTr("Create")
    property bool submitEnabled: true
    /// The fields.
    default property alias fields: fieldColumn.data

    signal closeRequested()
    signal cancelRequested()
    signal submitRequested()

    spacing: Theme.spacingL

    RowLayout {
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: root.title
            font.pixelSize: Theme.fontTitle
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        ToolButton {
            visible: root.closable
            icon.source: Theme.icon("close")
            ToolTip.visible: hovered && root.closeTooltip.length > 0
            ToolTip.text: root.closeTooltip
            Accessible.name: qsTr("Close")
            onClicked: root.closeRequested()
        }
    }
    ColumnLayout {
        id: fieldColumn
        Layout.fillWidth: true
        spacing: Theme.spacingM
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingS
        Item { Layout.fillWidth: true }
        Button {
            text: SharedStrings.cancel
            flat: true
            font.capitalization: Font.MixedCase
            onClicked: root.cancelRequested()
        }
        RaisedButton {
            text: root.submitText
            enabled: root.submitEnabled && !OfflineService.offline
            onClicked: root.submitRequested()

            OfflineHint {}
        }
    }
}
