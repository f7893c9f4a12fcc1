import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Configuration

// The zones panel: the live zones with their client counts; on the right the add form, or the
// selected zone's band, its edit section and its clients.
MasterDetailPanel {
    id: root

    readonly property color countColor: Material.color(Material.Blue, Theme.dark ? Material.Shade300 : Material.Shade700)

    title: qsTr("Zones")
    addTooltip: qsTr("Add")
    panelState: zonesState
    listFraction: 2 / 5

    ZonesContentState {
        id: zonesState
    }

    listPane: RecordListPane {
        heading: qsTr("Existing zones")
        emptyText: qsTr("No zones")
        model: zonesState.zones
        delegate: RecordCard {
            id: card
            required property string zoneId
            required property string name
            recordName: name
            required property int clientCount
            required property string clientCountText

            selected: zoneId === zonesState.selectedId
            onClicked: zonesState.toggleSelection(zoneId)
            onDeleteRequested: root.askDelete(zoneId)

            AppIcon {
                iconName: "place"
                color: Theme.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: card.name
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    text: card.clientCountText
                    font.pixelSize: Theme.fontSmall
                    color: card.clientCount === 0 ? Theme.textSecondary : root.countColor
                }
            }
        }
    }

    rightPane: Loader {
        sourceComponent: zonesState.addMode ? addForm : zonePane
    }

    Component {
        id: addForm

        Pane {
            padding: Theme.spacingXl

            FormSection {
                anchors.left: parent.left
                anchors.right: parent.right
                title: qsTr("Add a zone")
                submitText: qsTr("Create")
                enabled: !zonesState.busy
                onCloseRequested: zonesState.closePane()
                onCancelRequested: zonesState.closePane()
                onSubmitRequested: zonesState.submit()

                ZoneNameField {
                    Layout.fillWidth: true
                    panelState: zonesState
                }
            }
        }
    }

    Component {
        id: zonePane

        Pane {
            padding: Theme.spacingXl
            visible: zonesState.selectedZone.zoneId.length > 0

            ColumnLayout {
                anchors.fill: parent
                spacing: Theme.spacingL

                // The zone's band.
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: band.implicitHeight + 2 * Theme.spacingL
                    radius: Theme.cardRadius
                    color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10)

                    RowLayout {
                        id: band
                        anchors.fill: parent
                        anchors.margins: Theme.spacingL
                        anchors.rightMargin: Theme.spacingS
                        spacing: Theme.spacingM
                        AppIcon {
                            iconName: "place"
                            size: 32
                            color: Theme.primary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: zonesState.selectedZone.name
                                font.pixelSize: Theme.fontTitle
                                font.weight: Font.Bold
                                elide: Text.ElideRight
                            }
                            Label {
                                text: zonesState.selectedZone.clientCountText
                                color: zonesState.selectedZone.clientCount === 0 ? Theme.textSecondary : root.countColor
                            }
                        }
                        ToolButton {
                            icon.source: Theme.icon("close")
                            ToolTip.visible: hovered
                            ToolTip.text: qsTr("Close")
                            Accessible.name: qsTr("Close")
                            onClicked: zonesState.closePane()
                        }
                    }
                }

                // The edit section, while the zone is being edited.
                FormSection {
                    Layout.fillWidth: true
                    visible: zonesState.editingId.length > 0
                    title: qsTr("Edit zone")
                    closable: false
                    submitText: qsTr("Update")
                    enabled: !zonesState.busy
                    onCancelRequested: zonesState.closePane()
                    onSubmitRequested: zonesState.submit()

                    ZoneNameField {
                        Layout.fillWidth: true
                        panelState: zonesState
                        shown: parent.visible
                    }
                }
                Rectangle {
                    visible: zonesState.editingId.length > 0
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Theme.divider
                }

                // The zone's clients.
                ListView {
                    id: clientList
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: zonesState.zoneClients
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: AppScrollBar {}
                    delegate: ZoneClientRow {
                        required property int index
                        required name
                        required initial
                        required address
                        required machineCount
                        required machineText
                        width: clientList.width
                        last: index === clientList.count - 1
                    }

                    ColumnLayout {
                        anchors.centerIn: parent
                        visible: clientList.count === 0
                        spacing: Theme.spacingS
                        AppIcon {
                            Layout.alignment: Qt.AlignHCenter
                            source: "qrc:/qt/qml/Tournel/Configuration/icons/business.svg"
                            size: 48
                            color: Theme.iconMuted
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: qsTr("No clients in this zone")
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }
    }
}
