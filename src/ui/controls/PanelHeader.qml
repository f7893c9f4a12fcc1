import QtQuick
import Tournel.Ui
import QtQuick.Controls
import QtQuick.Layouts

// The header of a content panel: the menu button (only when the sidebar is hidden and the frame
// gave a toggle), the title, an optional count pill and the panel's own actions at the end.
Pane {
    id: root

    property string title
    /// Count shown in a pill after the title; negative hides it.
    property int count: -1
    /// From the frame: whether the sidebar is shown (true on stand-alone routes).
    property bool isSidebarVisible: true
    /// From the frame: the function that toggles the sidebar, or null.
    property var toggleSidebar: null
    readonly property bool showsMenuButton: !isSidebarVisible && typeof toggleSidebar === "function"

    /// The panel's actions, placed at the end of the header.
    default property alias actions: actionRow.data
    /// Small items shown right after the title (a progress indicator, a discreet status).
    property alias titleExtras: extrasRow.data

    padding: Theme.spacingL
    topPadding: Theme.spacingXs
    bottomPadding: Theme.spacingXs

    RowLayout {
        anchors.fill: parent
        spacing: Theme.spacingS

        // The row is at least 48 high, with or without the menu button.
        Item {
            implicitHeight: 48
        }

        ToolButton {
            visible: root.showsMenuButton
            icon.source: Theme.icon("menu")
            ToolTip.visible: hovered
            ToolTip.text: SharedStrings.showMenu
            Accessible.name: SharedStrings.showMenu
            onClicked: root.toggleSidebar()
        }
        Label {
            text: root.title
            font.pixelSize: Theme.fontHeadline
            font.weight: Font.Bold
            elide: Text.ElideRight
            Layout.minimumWidth: Math.min(implicitWidth, 120)
            Layout.preferredWidth: implicitWidth
            Layout.fillWidth: false
        }
        CountPill {
            visible: root.count >= 0
            count: Math.max(root.count, 0)
        }
        RowLayout {
            id: extrasRow
            spacing: Theme.spacingS
            Layout.fillWidth: false
        }
        Item { Layout.fillWidth: true }
        RowLayout {
            id: actionRow
            spacing: Theme.spacingS
        }
    }
}
