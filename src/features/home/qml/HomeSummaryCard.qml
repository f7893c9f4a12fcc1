import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// One summary card of the home panel: the tinted icon at the top left, the warnings at the
// top right, the total in large bold digits and the label below. Clicking it (or Space / Enter
// on it) emits `clicked` when it is `interactive`.
AbstractButton {
    id: root

    property string iconName
    property color iconColor
    property int total: 0
    property string label
    /// The card's warnings in order: [{level, count, tooltip}].
    property var badges: []
    /// The frame gave a navigation action: the card reacts to clicks.
    property bool interactive: true

    focusPolicy: interactive ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: interactive
    padding: Theme.spacingL
    Accessible.name: label + " " + total
    // Without a navigation action the card is no button for assistive technology: its texts
    // and badges are read on their own (the control's role cannot be changed in Qt 6.4).
    Accessible.ignored: !interactive
    // The warning badges are read as the card's description.
    Accessible.description: Theme.badgesText(badges)

    background: Card {
        padding: 0
        Rectangle {
            anchors.fill: parent
            radius: Theme.cardRadius
            color: root.down ? Theme.pressedTint
                 : root.hovered || root.visualFocus ? Theme.hoverTint : "transparent"
            border.width: root.visualFocus ? 2 : 0
            border.color: Theme.accent
        }
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacingS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingS

            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 10
                color: Qt.rgba(root.iconColor.r, root.iconColor.g, root.iconColor.b, 0.15)
                AppIcon {
                    anchors.centerIn: parent
                    iconName: root.iconName
                    size: 26
                    color: root.iconColor
                }
            }
            Item { Layout.fillWidth: true }
            Row {
                Layout.alignment: Qt.AlignTop | Qt.AlignRight
                spacing: 4
                Repeater {
                    model: root.badges
                    delegate: LevelBadge {
                        required property var modelData
                        count: modelData.count
                        level: modelData.level
                        tooltip: modelData.tooltip
                    }
                }
            }
        }
        Label {
            Layout.topMargin: Theme.spacingS
            text: root.total
            font.pixelSize: 34
            font.weight: Font.Bold
        }
        Label {
            Layout.fillWidth: true
            text: root.label
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
    }

    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    HoverHandler {
        enabled: root.interactive
        cursorShape: Qt.PointingHandCursor
    }
}
