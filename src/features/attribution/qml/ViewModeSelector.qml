import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Planning

// The three-segment choice of the attribution layout: Map, Split, Table.
Rectangle {
    id: root

    /// The selected `ViewMode` value.
    property int mode: ViewMode.Split

    signal modeChosen(int mode)

    implicitWidth: row.implicitWidth + 2
    implicitHeight: row.implicitHeight + 2
    radius: Theme.fieldRadius
    color: "transparent"
    border.color: Theme.fieldBorder

    readonly property var _segments: [
        { mode: ViewMode.Map, icon: Theme.icon("map"), text: qsTr("Map") },
        { mode: ViewMode.Split, icon: Theme.featureIcon("Attribution", "view_column"), text: "Split" },
        { mode: ViewMode.Table, icon: Theme.featureIcon("Attribution", "table_chart"), text: qsTr("Table") }
    ]

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 0
        Repeater {
            model: root._segments
            delegate: AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool selected: root.mode === modelData.mode
                checkable: false
                leftPadding: Theme.spacingM
                rightPadding: Theme.spacingM
                topPadding: Theme.spacingXs + 2
                bottomPadding: Theme.spacingXs + 2
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.text
                Accessible.checked: selected
                onClicked: root.modeChosen(modelData.mode)
                background: Rectangle {
                    radius: Theme.fieldRadius - 1
                    color: segment.selected ? Theme.primaryTint(Theme.dark ? 0.3 : 0.14)
                         : segment.hovered ? Theme.hoverTint : "transparent"
                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: Theme.fieldBorder
                    }
                }
                contentItem: RowLayout {
                    spacing: Theme.spacingXs
                    AppIcon {
                        source: segment.modelData.icon
                        size: 18
                        color: segment.selected ? Theme.primary : Theme.textSecondary
                    }
                    Label {
                        text: segment.modelData.text
                        font.weight: segment.selected ? Font.DemiBold : Font.Normal
                        color: segment.selected ? Theme.primary : Theme.textStrong
                    }
                }
            }
        }
    }
}
