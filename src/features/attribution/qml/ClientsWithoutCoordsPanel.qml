import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import Tournel.Ui
import Tournel.Attribution

// The clients the map cannot show for want of a GPS position, each chip opening the client.
// Takes no space when there is none.
Item {
    id: root

    /// The displayed week (a PlanningState).
    property var state

    signal clientTapped(string clientId)

    readonly property alias model: withoutCoords
    readonly property color amberText: Theme.dark ? "#FFD54F" : "#FF8F00"
    /// Beyond this height the chips scroll inside the band.
    property int maximumChipsHeight: 150

    visible: withoutCoords.count > 0
    implicitHeight: withoutCoords.count > 0 ? band.implicitHeight : 0

    ClientsWithoutCoordsModel { id: withoutCoords }
    Binding {
        target: withoutCoords
        property: "state"
        value: root.state
        when: root.state !== undefined && root.state !== null
    }

    Rectangle {
        id: band
        width: root.width
        height: root.height
        implicitHeight: column.implicitHeight + 2 * Theme.spacingM
        radius: Theme.fieldRadius
        color: Qt.rgba(1, 0.757, 0.027, Theme.dark ? 0.12 : 0.10)
        border.width: 1
        border.color: Qt.rgba(1, 0.757, 0.027, 0.45)

        Column {
            id: column
            x: Theme.spacingM
            y: Theme.spacingM
            width: band.width - 2 * Theme.spacingM
            spacing: Theme.spacingS

            Row {
                spacing: Theme.spacingS

                IconImage {
                    anchors.verticalCenter: parent.verticalCenter
                    source: Theme.featureIcon("Attribution", "location_off")
                    sourceSize.width: 20
                    sourceSize.height: 20
                    color: root.amberText
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Clients sans coordonnées (" + withoutCoords.count + ")"
                    font.bold: true
                    color: root.amberText
                }
            }

            Flickable {
                width: column.width
                height: Math.min(chips.implicitHeight, root.maximumChipsHeight)
                contentHeight: chips.implicitHeight
                clip: true
                interactive: chips.implicitHeight > height
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: AppScrollBar { policy: ScrollBar.AsNeeded }

                Flow {
                    id: chips
                    width: column.width - Theme.spacingS
                    spacing: Theme.spacingS

                    Repeater {
                        model: withoutCoords

                        delegate: Rectangle {
                            id: chip

                            required property string clientId
                            required property string name
                            required property int machineCount
                            required property bool notOnAnyRoute

                            width: Math.min(chipRow.implicitWidth + 2 * Theme.spacingM, chips.width)
                            height: 30
                            radius: 15
                            color: notOnAnyRoute ? Qt.rgba(0.776, 0.157, 0.157, Theme.dark ? 0.25 : 0.10)
                                                 : Theme.surface
                            border.width: 1
                            border.color: notOnAnyRoute ? Theme.error : Theme.fieldBorder

                            Row {
                                id: chipRow
                                anchors.verticalCenter: parent.verticalCenter
                                x: Theme.spacingM
                                spacing: 4

                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(implicitWidth, chips.width - 2 * Theme.spacingM - countLabel.implicitWidth - 4)
                                    text: chip.name
                                    elide: Text.ElideRight
                                    color: Theme.textPrimary
                                }
                                Label {
                                    id: countLabel
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "(" + chip.machineCount + ")"
                                    font.pixelSize: Theme.fontSmall
                                    color: Theme.textSecondary
                                }
                            }

                            TapHandler { onTapped: root.clientTapped(chip.clientId) }
                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                    }
                }
            }
        }
    }
}
