import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui
import Tournel.DayPlans

// The left side of the day plans panel: the optimise action and the order's status, the depot,
// the stops in the order of the drive with their distances and arrival times (moved by drag or
// with Alt+Up / Alt+Down), the day's totals, and the clients the day cannot place.
Pane {
    id: root

    required property DayPlansScreenContentState panelState
    signal settingsRequested()

    padding: 0

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Action and status.
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spacingM
            spacing: Theme.spacingS
            RaisedButton {
                id: optimiseButton
                text: root.panelState.orderIsManual ? qsTr("Restore optimised order") : qsTr("Optimise")
                icon.source: Theme.featureIcon("Planning", "route")
                enabled: !root.panelState.isOptimising && list.count > 1 && !root.panelState.isPastWeek
                Accessible.name: text
                onClicked: root.panelState.optimise()
            }
            BusyIndicator {
                visible: root.panelState.isOptimising
                running: visible
                implicitWidth: 32
                implicitHeight: 32
            }
            Label {
                Layout.fillWidth: true
                elide: Text.ElideRight
                color: Theme.textSecondary
                font.pixelSize: Theme.fontSmall
                text: root.panelState.isOptimising ? qsTr("Optimising…")
                    : root.panelState.isPastWeek ? qsTr("Past week: read only")
                    : root.panelState.orderIsManual ? qsTr("Arranged by hand")
                    : list.count > 1 ? qsTr("Optimised order") : ""
            }
        }

        // The depot, or the open route without one.
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingM
            Layout.rightMargin: Theme.spacingM
            implicitHeight: depotRow.implicitHeight + 2 * Theme.spacingS
            radius: Theme.fieldRadius
            color: root.panelState.hasDepot ? Theme.fieldFill : Theme.warningTint
            RowLayout {
                id: depotRow
                anchors.fill: parent
                anchors.margins: Theme.spacingS
                spacing: Theme.spacingS
                AppIcon {
                    size: 20
                    source: Theme.featureIcon("DayPlans", "warehouse")
                    color: root.panelState.hasDepot ? Theme.textSecondary : Theme.warning
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontSmall
                    text: root.panelState.hasDepot
                          ? qsTr("Depot: %1, leaving at %2").arg(root.panelState.depotName !== "" ? root.panelState.depotName : qsTr("(no name)")).arg(root.panelState.startTimeText)
                          : qsTr("No depot set: each day is an open route from the first stop to the last.")
                }
                Button {
                    flat: true
                    font.capitalization: Font.MixedCase
                    text: root.panelState.hasDepot ? qsTr("Change") : qsTr("Set depot…")
                    Accessible.name: root.panelState.hasDepot ? qsTr("Change the depot and times") : qsTr("Set the depot")
                    onClicked: root.settingsRequested()
                }
            }
        }

        Label {
            Layout.fillWidth: true
            Layout.margins: Theme.spacingM
            visible: root.panelState.notice !== ""
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontSmall
            color: Theme.textStrong
            text: root.panelState.notice
            background: Rectangle { color: Qt.rgba(0.129, 0.588, 0.953, 0.12); radius: Theme.fieldRadius }
            padding: Theme.spacingS
        }

        // Column headings.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingM
            Layout.rightMargin: Theme.spacingM
            Layout.topMargin: Theme.spacingS
            spacing: Theme.spacingS
            visible: list.count > 0
            Label { text: "#"; Layout.preferredWidth: 28; font.bold: true; font.pixelSize: Theme.fontSmall; color: Theme.textSecondary }
            Label { text: qsTr("Client"); Layout.fillWidth: true; font.bold: true; font.pixelSize: Theme.fontSmall; color: Theme.textSecondary }
            Label { text: qsTr("Km"); Layout.preferredWidth: 44; horizontalAlignment: Text.AlignRight; font.bold: true; font.pixelSize: Theme.fontSmall; color: Theme.textSecondary }
            Label { text: qsTr("Total"); Layout.preferredWidth: 48; horizontalAlignment: Text.AlignRight; font.bold: true; font.pixelSize: Theme.fontSmall; color: Theme.textSecondary }
            Label { text: qsTr("Arrival"); Layout.preferredWidth: 52; horizontalAlignment: Text.AlignRight; font.bold: true; font.pixelSize: Theme.fontSmall; color: Theme.textSecondary }
            Item { Layout.preferredWidth: 72 }
        }

        ListView {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.panelState.stops
            currentIndex: root.panelState.selectedStop
            activeFocusOnTab: true
            keyNavigationEnabled: false
            Accessible.name: qsTr("Stops of the day")
            Accessible.role: Accessible.List
            ScrollBar.vertical: ScrollBar {}

            Keys.onPressed: (event) => {
                const row = root.panelState.selectedStop
                if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
                    const step = event.key === Qt.Key_Up ? -1 : 1
                    if (event.modifiers & Qt.AltModifier) {
                        if (row >= 0)
                            root.panelState.moveStop(row, row + step)
                    } else {
                        root.panelState.selectedStop = Math.max(0, Math.min(list.count - 1, row + step))
                    }
                    list.positionViewAtIndex(root.panelState.selectedStop, ListView.Contain)
                    event.accepted = true
                }
            }

            Label {
                anchors.centerIn: parent
                visible: list.count === 0
                width: parent.width - 2 * Theme.spacingXl
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.textSecondary
                text: qsTr("No stop on this day.")
            }

            delegate: Rectangle {
                id: row
                required property int index
                required property int number
                required property string name
                required property string address
                required property int machineCount
                required property bool twice
                required property string legKm
                required property string cumulativeKm
                required property string arrival
                required property bool selected

                width: ListView.view.width
                implicitHeight: rowLayout.implicitHeight + 2 * Theme.spacingS
                color: selected ? Theme.tableSelectedRow : hover.hovered ? Theme.tableHoveredRow : "transparent"
                Accessible.role: Accessible.ListItem
                Accessible.name: qsTr("Stop %1: %2, arrival %3").arg(number).arg(name).arg(arrival)

                HoverHandler { id: hover }
                TapHandler {
                    onTapped: {
                        root.panelState.selectedStop = row.index
                        list.forceActiveFocus()
                    }
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }

                RowLayout {
                    id: rowLayout
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: Theme.spacingM
                    anchors.rightMargin: Theme.spacingS
                    spacing: Theme.spacingS

                    // The same disc as the stop's marker on the map.
                    Rectangle {
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                        radius: 14
                        color: row.selected ? "#E65100" : "#2196F3"
                        Label {
                            anchors.centerIn: parent
                            text: row.number
                            color: "#FFFFFF"
                            font.bold: true
                            font.pixelSize: Theme.fontSmall
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        RowLayout {
                            spacing: Theme.spacingXs
                            Label {
                                Layout.fillWidth: true
                                text: row.name
                                font.bold: row.selected
                                elide: Text.ElideRight
                            }
                            Label {
                                visible: row.twice
                                text: "×2"
                                font.bold: true
                                font.pixelSize: Theme.fontSmall
                                color: Theme.textOnStatus
                                padding: 2
                                leftPadding: 6
                                rightPadding: 6
                                background: Rectangle { radius: 8; color: Theme.warning }
                                Accessible.name: qsTr("Visited twice")
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: (row.address !== "" ? row.address + " · " : "") + qsTr("%n machine(s)", "", row.machineCount)
                            color: Theme.textSecondary
                            font.pixelSize: Theme.fontSmall
                            elide: Text.ElideRight
                        }
                    }
                    Label { text: row.legKm; Layout.preferredWidth: 44; horizontalAlignment: Text.AlignRight; font.pixelSize: Theme.fontSmall }
                    Label { text: row.cumulativeKm; Layout.preferredWidth: 48; horizontalAlignment: Text.AlignRight; font.pixelSize: Theme.fontSmall; color: Theme.textSecondary }
                    Label { text: row.arrival; Layout.preferredWidth: 52; horizontalAlignment: Text.AlignRight; font.bold: true }
                    ToolButton {
                        implicitWidth: 32
                        icon.source: Theme.featureIcon("DayPlans", "arrow_upward")
                        icon.width: 18
                        icon.height: 18
                        enabled: row.index > 0 && !root.panelState.isPastWeek && !root.panelState.isOptimising
                        focusPolicy: Qt.NoFocus
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Move up (Alt+Up)")
                        Accessible.name: qsTr("Move %1 up").arg(row.name)
                        onClicked: root.panelState.moveStop(row.index, row.index - 1)
                    }
                    ToolButton {
                        implicitWidth: 32
                        icon.source: Theme.featureIcon("DayPlans", "arrow_downward")
                        icon.width: 18
                        icon.height: 18
                        enabled: row.index < list.count - 1 && !root.panelState.isPastWeek && !root.panelState.isOptimising
                        focusPolicy: Qt.NoFocus
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Move down (Alt+Down)")
                        Accessible.name: qsTr("Move %1 down").arg(row.name)
                        onClicked: root.panelState.moveStop(row.index, row.index + 1)
                    }
                    // Drag to another place in the list.
                    AppIcon {
                        size: 20
                        source: Theme.featureIcon("DayPlans", "drag_indicator")
                        color: Theme.iconMuted
                        opacity: root.panelState.isPastWeek ? 0.3 : 1
                        Accessible.name: qsTr("Drag to move")
                        DragHandler {
                            id: drag
                            target: null
                            enabled: !root.panelState.isPastWeek && !root.panelState.isOptimising
                            yAxis.enabled: true
                            xAxis.enabled: false
                            onActiveChanged: {
                                if (active)
                                    return
                                const p = row.mapToItem(list.contentItem, 0, row.height / 2 + drag.activeTranslation.y)
                                let to = list.indexAt(10, p.y)
                                if (to < 0)
                                    to = p.y < 0 ? 0 : list.count - 1
                                root.panelState.moveStop(row.index, to)
                            }
                        }
                        Rectangle {
                            visible: drag.active
                            parent: list
                            x: 0
                            width: list.width
                            height: 2
                            color: Theme.accent
                            y: row.mapToItem(list, 0, row.height / 2 + drag.activeTranslation.y).y
                        }
                    }
                }
            }
        }

        Label {
            Layout.fillWidth: true
            Layout.margins: Theme.spacingM
            visible: root.panelState.totalsText !== ""
            text: root.panelState.totalsText
            font.bold: true
            wrapMode: Text.Wrap
        }

        // The clients of the route that this day cannot place.
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingM
            Layout.rightMargin: Theme.spacingM
            Layout.bottomMargin: Theme.spacingM
            visible: notPlaced.count > 0
            implicitHeight: notPlacedColumn.implicitHeight + 2 * Theme.spacingS
            radius: Theme.fieldRadius
            color: Theme.warningTint
            border.color: Theme.warningBorder
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTr("Not placed")
            ColumnLayout {
                id: notPlacedColumn
                anchors.fill: parent
                anchors.margins: Theme.spacingS
                spacing: Theme.spacingXs
                RowLayout {
                    spacing: Theme.spacingS
                    AppIcon { size: 18; source: Theme.icon("warning"); color: Theme.warning }
                    Label { text: qsTr("Not placed") + " (" + notPlaced.count + ")"; font.bold: true }
                }
                ListView {
                    id: notPlaced
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(contentHeight, 120)
                    clip: true
                    interactive: contentHeight > height
                    model: root.panelState.notPlaced
                    delegate: Label {
                        required property string name
                        required property string reason
                        width: ListView.view.width
                        text: name + " — " + reason
                        font.pixelSize: Theme.fontSmall
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
