import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Attribution

// The machine assignment of one client: its machines with check boxes on the left, the
// operators (and "Available") on the right; a click on an operator gives it the selected
// machines and reports them through `assigned`. It writes nothing itself. However it is closed
// (Save, the cross, a click outside, Escape) it emits `finished` once, and the screen saves.
//
//     MachineAssignmentDialog { id: dialog; parent: Overlay.overlay }
//     dialog.show(clientId, state)
Dialog {
    id: root
    // Closed, it gives the focus back to the control that opened it.
    readonly property FocusReturn _focusReturn: FocusReturn { popup: root }

    property alias dialogState: dialogState

    /// The selected machines, in selection order, were given to the operator ("" for none).
    signal assigned(var serials, string operatorId)
    /// The dialog was closed, whichever way.
    signal finished()

    function show(clientId, planningState) {
        dialogState.open(clientId, planningState)
        open()
    }

    modal: true
    focus: true
    padding: 0
    topPadding: 0
    bottomPadding: 0
    anchors.centerIn: parent
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(800, parent.width - 2 * Theme.spacingXl) : 800
    height: parent ? Math.min(layout.implicitHeight, 700, parent.height - 2 * Theme.spacingXl)
                   : Math.min(layout.implicitHeight, 700)

    background: Rectangle {
        radius: Theme.cardRadius
        color: root.Material.dialogColor
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect { elevation: 24 }
    }
    Overlay.modal: Rectangle { color: Theme.scrim }

    onClosed: root.finished()

    MachineAssignmentDialogState {
        id: dialogState
        onAssigned: (serials, operatorId) => root.assigned(serials, operatorId)
    }

    contentItem: ColumnLayout {
        id: layout
        spacing: 0

        // Header band.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 2 * Theme.spacingL
            // Opaque, so the rounded top and the square bottom patch blend as one band.
            color: Qt.tint(root.Material.dialogColor, Theme.primaryTint(0.1))
            radius: Theme.cardRadius

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }

            RowLayout {
                id: headerRow
                anchors.fill: parent
                anchors.margins: Theme.spacingL
                spacing: Theme.spacingM
                AppIcon {
                    source: Theme.featureIcon("Attribution", "assignment_ind")
                    size: 28
                    color: Theme.primary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Machine assignment")
                        font.pixelSize: Theme.fontTitle
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        text: dialogState.subtitle
                        color: Theme.textSecondary
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                    }
                }
                ToolButton {
                    icon.source: Theme.icon("close")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Close")
                    Accessible.name: qsTr("Close")
                    onClicked: root.close()
                }
            }
        }

        // No machine.
        ColumnLayout {
            visible: !dialogState.hasMachines
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Theme.spacingXl
            spacing: Theme.spacingM
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                iconName: "local_cafe"
                size: 48
                color: Theme.iconMuted
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("No machine for this client")
                color: Theme.textSecondary
            }
        }

        // Machines (three fifths) and operators (two fifths).
        RowLayout {
            id: panes
            visible: dialogState.hasMachines
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            readonly property real paneWidth: Math.max(0, root.width - 1)

            ColumnLayout {
                Layout.preferredWidth: panes.paneWidth * 3 / 5
                Layout.fillHeight: true
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spacingL
                    Layout.rightMargin: Theme.spacingS
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        text: dialogState.selectionText
                        font.weight: Font.Medium
                    }
                    ToolButton {
                        icon.source: Theme.featureIcon("Attribution", "indeterminate_check_box")
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Unassigned")
                        Accessible.name: qsTr("Unassigned")
                        onClicked: dialogState._selectUnassigned()
                    }
                    ToolButton {
                        icon.source: Theme.featureIcon("Attribution", "check_box")
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Select all")
                        Accessible.name: qsTr("Select all")
                        onClicked: dialogState._selectAll()
                    }
                    ToolButton {
                        icon.source: Theme.featureIcon("Attribution", "check_box_outline_blank")
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("None")
                        Accessible.name: qsTr("None")
                        onClicked: dialogState._clearSelection()
                    }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.divider }

                ListView {
                    id: machineList
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    implicitHeight: contentHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: AppScrollBar {}
                    model: dialogState.machineRows
                    delegate: ItemDelegate {
                        id: machineRow
                        required property var modelData
                        width: machineList.width
                        enabled: modelData.selectable
                        padding: Theme.spacingS
                        leftPadding: Theme.spacingS
                        onClicked: dialogState.toggle(modelData.serial)
                        background: Rectangle {
                            color: machineRow.modelData.tint
                            Rectangle {
                                anchors.fill: parent
                                color: machineRow.hovered ? Theme.hoverTint : "transparent"
                            }
                        }
                        contentItem: RowLayout {
                            spacing: Theme.spacingS
                            CheckBox {
                                checked: machineRow.modelData.selected
                                enabled: machineRow.modelData.selectable
                                onToggled: dialogState.toggle(machineRow.modelData.serial)
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                DependencyLabel {
                                    Layout.fillWidth: true
                                    text: machineRow.modelData.title
                                    dependencyState: machineRow.modelData.deleted ? DependencyState.Deleted
                                                                                   : DependencyState.Active
                                    font.weight: Font.Medium
                                    color: Theme.textStrong
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: text.length > 0
                                    text: machineRow.modelData.location
                                    textFormat: Text.PlainText
                                    font.pixelSize: Theme.fontSmall
                                    color: Theme.textSecondary
                                    elide: Text.ElideRight
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: machineRow.modelData.oldSerial.length > 0
                                    text: "Ancien : " + machineRow.modelData.oldSerial
                                    textFormat: Text.PlainText
                                    font.pixelSize: Theme.fontSmall
                                    color: Theme.warning
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }

            Rectangle { Layout.fillHeight: true; implicitWidth: 1; color: Theme.divider }

            ColumnLayout {
                Layout.preferredWidth: panes.paneWidth * 2 / 5
                Layout.fillHeight: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    Layout.margins: Theme.spacingL
                    Layout.topMargin: Theme.spacingM
                    Layout.bottomMargin: Theme.spacingM
                    text: qsTr("Assign to operator")
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.divider }

                ListView {
                    id: operatorList
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    implicitHeight: contentHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: AppScrollBar {}
                    model: dialogState.operatorRows
                    delegate: ItemDelegate {
                        id: operatorRow
                        required property var modelData
                        width: operatorList.width
                        enabled: modelData.enabled
                        leftPadding: Theme.spacingL
                        rightPadding: Theme.spacingL
                        onClicked: dialogState.assign(modelData.operatorId)
                        contentItem: RowLayout {
                            spacing: Theme.spacingM
                            Rectangle {
                                implicitWidth: 24
                                implicitHeight: 24
                                radius: 12
                                color: operatorRow.modelData.available ? Qt.rgba(0.74, 0.74, 0.74, 1)
                                                                       : operatorRow.modelData.color
                                AppIcon {
                                    anchors.centerIn: parent
                                    visible: operatorRow.modelData.available
                                    source: Theme.featureIcon("Attribution", "remove_circle_outline")
                                    size: 18
                                    color: "#FFFFFF"
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                text: operatorRow.modelData.available ? qsTr("Available") : operatorRow.modelData.name
                                textFormat: Text.PlainText
                                font.weight: Font.Medium
                                color: operatorRow.modelData.enabled ? Theme.textStrong : Theme.textSecondary
                                elide: Text.ElideRight
                            }
                            Rectangle {
                                readonly property color tone: operatorRow.modelData.available ? Theme.textSecondary
                                                                                              : operatorRow.modelData.color
                                implicitWidth: countLabel.implicitWidth + 16
                                implicitHeight: countLabel.implicitHeight + 6
                                radius: height / 2
                                color: Qt.rgba(tone.r, tone.g, tone.b, 0.15)
                                Label {
                                    id: countLabel
                                    anchors.centerIn: parent
                                    text: operatorRow.modelData.countText
                                    font.pixelSize: Theme.fontSmall
                                    font.weight: Font.DemiBold
                                    color: parent.tone
                                }
                            }
                        }
                    }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.divider }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spacingM
            Item { Layout.fillWidth: true }
            RaisedButton {
                text: qsTr("Save")
                onClicked: root.close()
            }
        }
    }
}
