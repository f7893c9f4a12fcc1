import QtQuick
import Tournel.App
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// "Keyboard shortcuts": the application's keys, one row each, and a close button. Escape
// closes it and the focus goes back where it was.
AppDialog {
    id: root

    title: qsTr("Keyboard shortcuts")
    maximumWidth: 560

    contentItem: ColumnLayout {
        spacing: Theme.spacingM

        ListView {
            id: list
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 420)
            clip: true
            interactive: contentHeight > height
            focus: true
            activeFocusOnTab: true
            keyNavigationEnabled: true
            model: KeyboardShortcuts.rows
            Accessible.role: Accessible.List
            Accessible.name: root.title
            ScrollIndicator.vertical: ScrollIndicator {}

            delegate: ItemDelegate {
                id: row
                required property var modelData
                required property int index
                width: ListView.view.width
                focusPolicy: Qt.NoFocus
                focus: ListView.isCurrentItem
                highlighted: ListView.isCurrentItem && list.activeFocus
                Accessible.role: Accessible.ListItem
                Accessible.name: modelData.keys + ": " + modelData.action
                contentItem: RowLayout {
                    spacing: Theme.spacingL
                    Label {
                        Layout.preferredWidth: 150
                        text: row.modelData.keys
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.action
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button {
                text: qsTr("Close")
                flat: true
                font.capitalization: Font.MixedCase
                Material.foreground: Theme.accent
                onClicked: root.close()
            }
        }
    }

    onOpened: list.forceActiveFocus()
}
