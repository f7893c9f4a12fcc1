import QtQuick
import QtQuick.Controls
import Tournel.Ui

// One numbered completeness badge: a pill in the level's colours holding the count, with the
// tooltip on hover (above the pill). A count of 0 draws nothing and takes no room.
Item {
    id: root

    property int count: 0
    /// A CompletionLevel value.
    property int level: CompletionLevel.Critical
    property string tooltip

    readonly property bool _shown: count !== 0

    visible: _shown
    implicitWidth: _shown ? pill.implicitWidth : 0
    implicitHeight: _shown ? pill.implicitHeight : 0

    Rectangle {
        id: pill
        implicitWidth: Math.max(label.implicitWidth + 12, implicitHeight)
        implicitHeight: label.implicitHeight + 4
        radius: 10
        color: BadgeStyle.background(root.level)

        Label {
            id: label
            anchors.centerIn: parent
            text: root.count
            font.pixelSize: 11
            font.weight: Font.Medium
            color: BadgeStyle.foreground(root.level)
        }
    }

    HoverHandler {
        id: hover
    }
    ToolTip {
        // Above the pill when there is room (the popup moves below on its own otherwise).
        y: -implicitHeight - 4
        x: (root.width - implicitWidth) / 2
        visible: hover.hovered && root.tooltip.length > 0
        text: root.tooltip
        delay: 300
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: Theme.badgeText(root.count, root.tooltip)
}
