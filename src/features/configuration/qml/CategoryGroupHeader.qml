import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// The header of a group of items: the category's icon (none for the uncategorized group), its
// name in bold in the primary colour, then a count badge or a "(ticked/total)" text.
Item {
    id: root

    property string icon
    property string name
    /// The group of items without a known category: no icon.
    property bool uncategorized: false
    /// Shown in a badge when 0 or more.
    property int count: -1
    /// Shown after the name when not empty.
    property string countText
    /// Space above the header.
    property int topMargin: 0

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + topMargin

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: Theme.spacingS

        CategoryIcon {
            visible: !root.uncategorized
            icon: root.icon
        }
        Label {
            Layout.fillWidth: root.count < 0
            text: root.name + (root.countText.length > 0 ? " " + root.countText : "")
            font.weight: Font.Bold
            color: Theme.primary
            elide: Text.ElideRight
        }
        CountPill {
            visible: root.count >= 0
            count: Math.max(0, root.count)
        }
        Item {
            visible: root.count >= 0
            Layout.fillWidth: true
        }
    }
}
