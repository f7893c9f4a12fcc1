import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// The header of a group of items: the category's icon (a warning sign for an unknown category),
// its name in bold in the primary colour, then a count badge or a "(ticked/total)" text.
Item {
    id: root

    property string icon
    property string name
    property bool unknown: false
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
            visible: !root.unknown
            icon: root.icon
        }
        AppIcon {
            visible: root.unknown
            source: "qrc:/qt/qml/Tournel/Configuration/icons/warning_amber.svg"
            size: 20
            color: Theme.warning
        }
        Label {
            Layout.fillWidth: root.count < 0
            text: root.name + (root.countText.length > 0 ? " " + root.countText : "")
            font.weight: Font.Bold
            color: root.unknown ? Theme.warning : Theme.primary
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
