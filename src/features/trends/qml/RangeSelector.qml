import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// The weeks shown, as one segmented choice: 4, 13, 26 or 52 weeks. Tab reaches each segment;
// Space or Enter chooses it.
Rectangle {
    id: root

    /// The week counts offered, and the one chosen.
    property var options: []
    property int weeks: 0

    signal chosen(int weeks)

    implicitWidth: row.implicitWidth + 2
    implicitHeight: row.implicitHeight + 2
    radius: Theme.fieldRadius
    color: "transparent"
    border.color: Theme.fieldBorder
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Range")

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 0
        Repeater {
            model: root.options
            delegate: AbstractButton {
                id: segment
                required property int modelData
                required property int index
                readonly property bool selected: root.weeks === modelData
                objectName: "range" + modelData
                text: qsTr("%n weeks", "", modelData)
                focusPolicy: Qt.StrongFocus
                leftPadding: Theme.spacingM
                rightPadding: Theme.spacingM
                topPadding: Theme.spacingXs + 2
                bottomPadding: Theme.spacingXs + 2
                Accessible.role: Accessible.RadioButton
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: selected
                onClicked: root.chosen(modelData)
                background: Rectangle {
                    radius: Theme.fieldRadius - 1
                    color: segment.selected ? Theme.primaryTint(Theme.dark ? 0.3 : 0.14)
                         : segment.hovered ? Theme.hoverTint : "transparent"
                    border.width: segment.visualFocus ? 2 : 0
                    border.color: Theme.accent
                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: Theme.fieldBorder
                    }
                }
                contentItem: Label {
                    text: segment.text
                    font.weight: segment.selected ? Font.DemiBold : Font.Normal
                    color: segment.selected ? Theme.primary : Theme.textStrong
                }
            }
        }
    }
}
