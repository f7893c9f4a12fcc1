import QtQuick
import QtQuick.Controls
import Tournel.Ui
import Tournel.Attribution

// One chip per operator with the machines and clients it will service once the pending
// changes are saved, operators without machines included, wrapped over several lines.
Item {
    id: root

    /// The displayed week with the pending changes applied (a PlanningState).
    property var state

    readonly property alias model: summaryModel
    readonly property color pendingOrange: "#FF9800"

    /// Beyond this height (many operators) the chips scroll, so the views above keep their room.
    property int maximumHeight: 2 * 32 + 2 * Theme.spacingS

    implicitHeight: Math.min(chips.implicitHeight, maximumHeight)
    implicitWidth: chips.implicitWidth

    OperatorSummaryModel { id: summaryModel }
    Binding {
        target: summaryModel
        property: "state"
        value: root.state
        when: root.state !== undefined && root.state !== null
    }

    Flickable {
        anchors.fill: parent
        contentHeight: chips.implicitHeight
        clip: true
        interactive: chips.implicitHeight > height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar { policy: ScrollBar.AsNeeded }

    Flow {
        id: chips
        width: root.width - Theme.spacingS
        spacing: Theme.spacingS

        Repeater {
            model: summaryModel

            delegate: Rectangle {
                id: chip

                required property string name
                required property color operatorColor
                required property int machineCount
                required property int clientCount
                required property bool hasPending

                width: content.implicitWidth + 2 * Theme.spacingM
                height: 32
                radius: 16
                color: Qt.rgba(operatorColor.r, operatorColor.g, operatorColor.b, 0.10)
                border.width: hasPending ? 2 : 1
                border.color: hasPending ? root.pendingOrange
                                         : Qt.rgba(operatorColor.r, operatorColor.g, operatorColor.b, 0.30)

                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 6

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10
                        height: 10
                        radius: 5
                        color: chip.operatorColor
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.name
                        font.bold: true
                        color: Contrast.readable(chip.operatorColor, Qt.tint(Theme.surface, chip.color))
                    }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter

                        Label {
                            anchors.baseline: clients.baseline
                            text: chip.machineCount + " mach."
                            color: Theme.textPrimary
                        }
                        Label {
                            id: clients
                            text: " (" + chip.clientCount + " clients)"
                            font.pixelSize: Theme.fontSmall
                            color: Theme.textSecondary
                        }
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: chip.hasPending
                        iconName: "edit"
                        size: 14
                        color: root.pendingOrange
                    }
                }
            }
        }
    }
    }
}
