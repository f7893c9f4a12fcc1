import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Configuration

// The machine types panel: the live types with their number of items; on the right the name
// form and, for a selected type, its items by category, each ticked when the type uses it.
MasterDetailPanel {
    id: root

    title: qsTr("Machine Types")
    addTooltip: qsTr("Add")
    panelState: typesState
    listFraction: 1 / 3

    MachineTypesContentState {
        id: typesState
    }

    listPane: RecordListPane {
        heading: qsTr("Existing machine types")
        emptyText: qsTr("No machine types")
        model: typesState.machineTypes
        delegate: RecordCard {
            id: card
            required property string machineTypeId
            required property string name
            required property string itemCountText

            selected: machineTypeId === typesState.selectedId
            selectedTint: Theme.dark ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.18)
                                     : Material.color(Material.Brown, Material.Shade50)
            onClicked: typesState.toggleSelection(machineTypeId)
            onDeleteRequested: root.askDelete(machineTypeId)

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
                    text: card.itemCountText
                    font.pixelSize: Theme.fontSmall
                    color: Theme.textSecondary
                }
            }
        }
    }

    rightPane: RecordFormPane {
        id: formPane

        panelState: typesState
        title: typesState.addMode ? qsTr("Add a machine type") : qsTr("Edit machine type")
        closeTooltip: qsTr("Close")

        LabeledTextField {
            id: nameField
            Layout.fillWidth: true
            label: qsTr("Name *")
            hint: qsTr("E.g.: Krea Touch, Godrej")
            text: typesState.form.name
            onEdited: text => typesState.form.name = text
            onAccepted: typesState.submit()
            Component.onCompleted: focusField()
        }

        // The selected type's items.
        below: [
            Rectangle {
                visible: !typesState.addMode
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.divider
            },
            Label {
                visible: !typesState.addMode
                text: qsTr("Manage items")
                font.pixelSize: Theme.fontTitle - 2
                font.weight: Font.DemiBold
            },
            ListView {
                id: tickList
                visible: !typesState.addMode
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: typesState.itemTicks
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                delegate: Loader {
                    id: line
                    required property bool header
                    required property string categoryIcon
                    required property string categoryName
                    required property string countText
                    required property string itemId
                    required property string name
                    required property bool ticked
                    required property bool pending

                    width: tickList.width
                    sourceComponent: header ? sectionHeader : itemLine

                    Component {
                        id: sectionHeader
                        CategoryGroupHeader {
                            topMargin: Theme.spacingM
                            icon: line.categoryIcon
                            name: line.categoryName
                            countText: line.countText
                        }
                    }
                    Component {
                        id: itemLine
                        RowLayout {
                            spacing: Theme.spacingS
                            CheckBox {
                                id: box
                                Layout.fillWidth: true
                                text: line.name
                                topPadding: 0
                                bottomPadding: 0
                                enabled: !line.pending && !OfflineService.offline
                                checked: line.ticked
                                onToggled: {
                                    typesState.setItemTicked(line.itemId, checked)
                                    checked = Qt.binding(() => line.ticked)
                                }

                                OfflineHint {}
                            }
                            BusyIndicator {
                                visible: line.pending
                                running: visible
                                implicitWidth: 20
                                implicitHeight: 20
                                padding: 0
                            }
                        }
                    }
                }

                Label {
                    anchors.centerIn: parent
                    visible: typesState.noItems
                    text: qsTr("No items")
                    color: Theme.textSecondary
                }
            }
        ]
    }
}
