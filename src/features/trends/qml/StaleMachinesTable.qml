import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Trends

// The machines of the current routes, the longest without a visit first: serial number, type,
// client and the weeks since the last visit ("never in range" stands out). Up and Down move
// through the rows once the table has the focus.
ColumnLayout {
    id: root

    required property TrendsContentState trends

    spacing: 0

    /// Column widths as shares of the row.
    readonly property var shares: [0.19, 0.23, 0.28, 0.3]

    component Cell: Label {
        property int column: 0
        width: (root.width - 2 * Theme.spacingS) * root.shares[column]
        rightPadding: Theme.spacingS
        elide: Text.ElideRight
        font.pixelSize: 13
    }

    Row {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacingS
        Layout.rightMargin: Theme.spacingS
        visible: list.count > 0
        Cell { column: 0; text: qsTr("Serial"); font.weight: Font.Bold; color: Theme.textSecondary }
        Cell { column: 1; text: qsTr("Type"); font.weight: Font.Bold; color: Theme.textSecondary }
        Cell { column: 2; text: qsTr("Client"); font.weight: Font.Bold; color: Theme.textSecondary }
        Cell { column: 3; text: qsTr("Last visit"); font.weight: Font.Bold; color: Theme.textSecondary }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacingXs
        implicitHeight: 1
        color: Theme.divider
        visible: list.count > 0
    }

    ListView {
        id: list
        objectName: "staleMachinesList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        model: root.trends.staleMachines
        boundsBehavior: Flickable.StopAtBounds
        activeFocusOnTab: true
        keyNavigationEnabled: true
        currentIndex: -1
        highlightFollowsCurrentItem: true
        highlightMoveDuration: 0
        ScrollBar.vertical: AppScrollBar {}
        Accessible.role: Accessible.Table
        Accessible.name: qsTr("Machines not visited for the longest time")
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0

        highlight: Rectangle {
            color: Theme.tableSelectedRow
            border.width: list.activeFocus ? 1 : 0
            border.color: Theme.accent
        }

        delegate: Item {
            id: row
            required property int index
            required property string serial
            required property string typeName
            required property string clientName
            required property int weeks
            required property string lastVisitText

            width: list.width
            implicitHeight: 32
            Accessible.role: Accessible.Row
            Accessible.name: [serial, typeName, clientName, lastVisitText].join(", ")

            Rectangle {
                anchors.fill: parent
                color: row.index % 2 ? Theme.tableHoveredRow : "transparent"
            }
            Row {
                anchors.fill: parent
                anchors.leftMargin: Theme.spacingS
                anchors.rightMargin: Theme.spacingS
                Cell { anchors.verticalCenter: parent.verticalCenter; column: 0; text: row.serial; font.family: "monospace" }
                Cell { anchors.verticalCenter: parent.verticalCenter; column: 1; text: row.typeName || "--"; color: row.typeName ? Theme.textPrimary : Theme.textSecondary }
                Cell { anchors.verticalCenter: parent.verticalCenter; column: 2; text: row.clientName || "--"; color: row.clientName ? Theme.textPrimary : Theme.textSecondary }
                Cell {
                    anchors.verticalCenter: parent.verticalCenter
                    column: 3
                    text: (Retranslation.revision, row.lastVisitText)
                    color: row.weeks < 0 ? Theme.warning : Theme.textPrimary
                    font.weight: row.weeks < 0 || row.weeks >= 4 ? Font.DemiBold : Font.Normal
                }
            }
        }

        Label {
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.spacingL
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: list.count === 0
            text: root.trends.routesKnown ? qsTr("No machines on this week's routes")
                                          : qsTr("The current routes could not be loaded")
            color: Theme.textSecondary
        }
    }
}
