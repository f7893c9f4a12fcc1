import QtQuick
import QtQml.Models
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Attribution

// The week as a table: one row per client, one column per operator, each operator cell
// counting the client's machines that operator will service once the pending changes are
// saved. Only the visible cells exist (TableView); the heading row follows the horizontal
// scroll.
Item {
    id: root

    /// The displayed week with the pending changes applied (a PlanningState).
    property var state
    /// The highlighted client; "" for none.
    property string selectedClientId

    signal clientTapped(string clientId)
    signal cellTapped(string clientId, string operatorId)

    readonly property alias model: tableModel
    readonly property alias tableView: table

    readonly property color amber: "#FFC107"
    readonly property color pendingOrange: "#FF9800"
    readonly property int rowHeight: 44

    /// The operator colour as text on the current theme: very light colours are deepened on
    /// light backgrounds and very dark ones lightened on dark backgrounds.
    function readable(c) {
        const luminance = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b
        if (!Theme.dark && luminance > 0.55)
            return Qt.darker(c, 1.45)
        if (Theme.dark && luminance < 0.5)
            return Qt.lighter(c, 1.7)
        return c
    }

    /// Client 260, Machines 100, each operator 150; the client column takes what is left over.
    function columnWidth(column) {
        if (column === 1)
            return 100
        if (column > 1)
            return 150
        return Math.max(260, table.width - 100 - 150 * Math.max(0, tableModel.columnCount() - 2))
    }

    /// Opens what a click on the cell opens: the client cell the client, an operator cell the
    /// client's assignment for that operator; the machines cell nothing.
    function activate(row, column) {
        if (row < 0 || column < 0 || column === AttributionTableModel.MachinesColumn)
            return
        const index = tableModel.index(row, column)
        const clientId = tableModel.data(index, AttributionTableModel.ClientIdRole)
        if (column === AttributionTableModel.ClientColumn)
            root.clientTapped(clientId)
        else
            root.cellTapped(clientId, tableModel.data(index, AttributionTableModel.OperatorIdRole))
    }

    AttributionTableModel {
        id: tableModel
        selectedClientId: root.selectedClientId
    }
    Binding {
        target: tableModel
        property: "state"
        value: root.state
        when: root.state !== undefined && root.state !== null
    }

    HorizontalHeaderView {
        id: heading
        objectName: "heading"
        visible: !tableModel.empty
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        syncView: table
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        delegate: Rectangle {
            id: headingCell

            // Custom roles do not reach the heading's delegate: read them from the model.
            readonly property bool isOperator: column >= AttributionTableModel.FirstOperatorColumn
            readonly property color operatorColor: isOperator
                ? tableModel.headerData(column, Qt.Horizontal, AttributionTableModel.OperatorColorRole)
                : "transparent"

            implicitHeight: 40
            color: Theme.tableHeading

            Row {
                // The client heading sits over the names; the others are centred.
                x: column === AttributionTableModel.ClientColumn ? 12 : (headingCell.width - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: headingCell.isOperator
                    width: 10
                    height: 10
                    radius: 5
                    color: headingCell.operatorColor
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, headingCell.width - (headingCell.isOperator ? 32 : 24))
                    text: model.display
                    font.bold: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.textStrong
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.divider
            }
        }
    }

    TableView {
        id: table
        visible: !tableModel.empty
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        clip: true
        model: tableModel
        boundsBehavior: Flickable.StopAtBounds
        columnWidthProvider: root.columnWidth
        onWidthChanged: forceLayout()
        rowHeightProvider: function() { return root.rowHeight }
        // Keyboard: Tab reaches the table, the arrows move the current cell (ringed), Return,
        // Enter or Space open it as a click would, Escape leaves the table for the next control.
        activeFocusOnTab: true
        keyNavigationEnabled: true
        selectionModel: ItemSelectionModel { model: tableModel }
        Keys.onReturnPressed: root.activate(currentRow, currentColumn)
        Keys.onEnterPressed: root.activate(currentRow, currentColumn)
        Keys.onSpacePressed: root.activate(currentRow, currentColumn)
        Keys.onEscapePressed: {
            const next = nextItemInFocusChain(true)
            if (next && next !== table)
                next.forceActiveFocus(Qt.TabFocusReason)
            else
                focus = false
        }
        Accessible.role: Accessible.Table
        Accessible.name: qsTr("Clients and operators")
        onActiveFocusChanged: {
            if (activeFocus && currentRow < 0 && rows > 0)
                selectionModel.setCurrentIndex(tableModel.index(0, 0), ItemSelectionModel.NoUpdate)
        }
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

        delegate: Rectangle {
            id: cell

            implicitHeight: root.rowHeight
            color: model.selected ? Theme.primaryTint(0.10) : "transparent"
            Accessible.role: Accessible.Cell
            Accessible.name: model.kind === AttributionTableModel.ClientColumn ? model.name
                           : model.kind === AttributionTableModel.MachinesColumn ? String(model.machineCount)
                           : (model.count > 0 ? String(model.count) : "-")

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.divider
            }
            // The keyboard's current cell.
            Rectangle {
                objectName: "focusRing"
                anchors.fill: parent
                anchors.margins: 1
                visible: table.activeFocus && table.currentRow === row && table.currentColumn === column
                color: "transparent"
                border.width: 2
                border.color: Theme.primary
                radius: 2
            }

            Loader {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                sourceComponent: model.kind === AttributionTableModel.ClientColumn ? clientContent
                               : model.kind === AttributionTableModel.MachinesColumn ? machinesContent
                               : operatorContent
            }

            // The client cell and every operator cell open the client's assignment.
            TapHandler {
                onTapped: {
                    if (model.kind === AttributionTableModel.ClientColumn)
                        root.clientTapped(model.clientId)
                    else if (model.kind === AttributionTableModel.FirstOperatorColumn)
                        root.cellTapped(model.clientId, model.operatorId)
                }
            }
            HoverHandler {
                cursorShape: model.kind === AttributionTableModel.MachinesColumn ? Qt.ArrowCursor
                                                                                 : Qt.PointingHandCursor
            }

            Component {
                id: clientContent
                RowLayout {
                    spacing: 4

                    AttributionMark {
                        visible: model.multiOperator
                        source: Theme.featureIcon("Attribution", "star")
                        color: root.amber
                        tip: "Client multi-opérateur"
                    }
                    AttributionMark {
                        visible: model.unassigned
                        source: Theme.icon("warning")
                        color: Theme.error
                        tip: qsTr("Unassigned")
                    }
                    AttributionMark {
                        visible: model.noPosition
                        source: Theme.featureIcon("Attribution", "location_off")
                        color: Theme.iconMuted
                        tip: qsTr("No GPS coordinates")
                    }
                    DependencyLabel {
                        Layout.fillWidth: true
                        text: model.name
                        dependencyState: model.deleted ? DependencyState.Deleted : DependencyState.Active
                        font.pixelSize: Theme.fontBody
                        color: Theme.textPrimary
                    }
                }
            }

            Component {
                id: machinesContent
                Label {
                    text: model.machineCount
                    font.bold: true
                    color: Theme.textStrong
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }

            Component {
                id: operatorContent
                Item {
                    id: operatorCell
                    readonly property color operatorColor: model.operatorColor
                    readonly property bool pending: model.pendingForOperator

                    Label {
                        anchors.centerIn: parent
                        visible: model.count === 0
                        text: "-"
                        color: Theme.textDisabled
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        visible: model.count > 0
                        width: countRow.implicitWidth + 16
                        height: 26
                        radius: 6
                        color: Qt.rgba(operatorCell.operatorColor.r, operatorCell.operatorColor.g, operatorCell.operatorColor.b, 0.2)
                        border.width: operatorCell.pending ? 2 : 1
                        border.color: operatorCell.pending
                                      ? root.pendingOrange
                                      : Qt.rgba(operatorCell.operatorColor.r, operatorCell.operatorColor.g, operatorCell.operatorColor.b, 0.5)

                        Row {
                            id: countRow
                            anchors.centerIn: parent
                            spacing: 3

                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: model.count
                                font.bold: true
                                color: root.readable(operatorCell.operatorColor)
                            }
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: operatorCell.pending
                                iconName: "edit"
                                size: 12
                                color: root.pendingOrange
                            }
                        }
                    }
                }
            }
        }
    }

    // No client listed: a large grey building and the empty text.
    Column {
        anchors.centerIn: parent
        visible: tableModel.empty
        spacing: Theme.spacingM

        IconImage {
            anchors.horizontalCenter: parent.horizontalCenter
            source: Theme.featureIcon("Attribution", "business")
            sourceSize.width: 64
            sourceSize.height: 64
            color: Theme.iconMuted
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("No clients")
            color: Theme.textSecondary
            font.pixelSize: Theme.fontBody + 2
        }
    }
}
