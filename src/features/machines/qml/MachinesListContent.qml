import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Machines

// The machines panel: header with the count, add and refresh; the search field and the client
// and type filters; then the progress indicator, an error view, the empty view, or the list
// with, while a machine is open or a new one is being created, the machine form on the right
// (three fifths).
Pane {
    id: root

    /// From the frame: whether the sidebar is shown (true on stand-alone routes).
    property bool isSidebarVisible: true
    /// From the frame: the function that toggles the sidebar, or null.
    property var toggleSidebar: null

    readonly property alias listState: machinesState
    readonly property bool _failed: machinesState.failure.failed
    readonly property bool _connectionFailed: _failed && machinesState.failure.isConnectionError
    readonly property bool _hasMachines: machinesState.totalCount > 0

    padding: 0

    MachinesListContentState {
        id: machinesState
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            title: qsTr("Machines")
            count: !machinesState.loading && root._hasMachines ? machinesState.totalCount : -1
            isSidebarVisible: root.isSidebarVisible
            toggleSidebar: root.toggleSidebar

            ToolButton {
                icon.source: Theme.icon("add")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Add")
                Accessible.name: qsTr("Add")
                onClicked: machinesState._navigateToForm()
            }
            ToolButton {
                icon.source: Theme.icon("refresh")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh")
                Accessible.name: qsTr("Refresh")
                onClicked: machinesState.reload()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }
        OfflineBanner {
            Layout.fillWidth: true
            offline: machinesState.offline
        }

        // Filters, once at least one machine is loaded: the search field takes half of the row,
        // the two drop-downs share the other half.
        Item {
            id: filterRow
            readonly property int spacing: Theme.spacingM
            readonly property real sideWidth: (width - searchField.width - 2 * spacing) / 2
            visible: !machinesState.loading && !root._failed && root._hasMachines
            Layout.fillWidth: true
            Layout.margins: Theme.spacingL
            Layout.bottomMargin: Theme.spacingS
            implicitHeight: Math.max(searchField.implicitHeight, clientColumn.implicitHeight)

            AppTextField {
                id: searchField
                anchors.bottom: parent.bottom
                width: (filterRow.width - 2 * filterRow.spacing) / 2
                leftPadding: 40
                placeholderText: qsTr("Search...")
                text: machinesState.searchText
                onTextEdited: machinesState.searchText = text
                Accessible.name: qsTr("Search...")
                KeyNavigation.down: machineList

                AppIcon {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacingM
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "search"
                    size: 20
                    color: Theme.textSecondary
                }
            }
            ColumnLayout {
                id: clientColumn
                anchors.bottom: parent.bottom
                x: searchField.width + filterRow.spacing
                width: filterRow.sideWidth
                spacing: 2
                Label {
                    text: "Client"  // the same word in both languages
                    font.pixelSize: Theme.fontSmall
                    color: Theme.textSecondary
                }
                ComboBox {
                    Layout.fillWidth: true
                    model: machinesState.clientFilterOptions
                    currentIndex: machinesState.clientFilterIndex
                    onActivated: index => machinesState.clientFilterIndex = index
                    Accessible.name: "Client"
                }
            }
            ColumnLayout {
                anchors.bottom: parent.bottom
                x: clientColumn.x + clientColumn.width + filterRow.spacing
                width: filterRow.sideWidth
                spacing: 2
                Label {
                    text: "Type"  // the same word in both languages
                    font.pixelSize: Theme.fontSmall
                    color: Theme.textSecondary
                }
                ComboBox {
                    Layout.fillWidth: true
                    model: machinesState.typeFilterOptions
                    currentIndex: machinesState.typeFilterIndex
                    onActivated: index => machinesState.typeFilterIndex = index
                    Accessible.name: "Type"
                }
            }
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: machinesState.loading
                running: visible
            }
            ConnectionErrorView {
                anchors.fill: parent
                visible: !machinesState.loading && root._connectionFailed
                errorType: root._failed ? machinesState.failure.errorType : ConnectionErrorType.ServerUnavailable
                onRetry: machinesState.reload()
            }
            PanelErrorView {
                anchors.fill: parent
                visible: !machinesState.loading && root._failed && !root._connectionFailed
                message: root._failed ? machinesState.failure.actionMessage : ""
                onRetry: machinesState.reload()
            }

            // No machine at all and no form open: the big empty view.
            ColumnLayout {
                anchors.centerIn: parent
                visible: !machinesState.loading && !root._failed && !root._hasMachines
                         && !machinesState.sidePanelOpen
                spacing: Theme.spacingM
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    source: Theme.featureIcon("Machines", "coffee_maker")
                    size: 80
                    color: Theme.iconMuted
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("No machines")
                    font.pixelSize: Theme.fontTitle
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Add your first machine")
                    color: Theme.textSecondary
                }
                RaisedButton {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Theme.spacingS
                    icon.source: Theme.icon("add")
                    text: qsTr("Add")
                    onClicked: machinesState._navigateToForm()
                }
            }

            // Hidden, not destroyed, while loading: the side panel keeps its form.
            RowLayout {
                anchors.fill: parent
                spacing: 0
                visible: !machinesState.loading && !root._failed
                         && (root._hasMachines || machinesState.sidePanelOpen)

                ListView {
                    id: machineList
                    Layout.fillHeight: true
                    Layout.fillWidth: !machinesState.sidePanelOpen
                    Layout.preferredWidth: machinesState.sidePanelOpen ? body.width * 2 / 5 : -1
                    Layout.leftMargin: Theme.spacingL
                    Layout.rightMargin: Theme.spacingL
                    Layout.topMargin: Theme.spacingS
                    clip: true
                    spacing: Theme.spacingS
                    model: machinesState.machines
                    boundsBehavior: Flickable.StopAtBounds
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    currentIndex: -1
                    highlightFollowsCurrentItem: false
                    ScrollBar.vertical: ScrollBar {}
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Machines")

                    onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
                    Keys.onReturnPressed: if (currentItem) machinesState.toggleMachine(currentItem.serialNumber)
                    Keys.onEnterPressed: if (currentItem) machinesState.toggleMachine(currentItem.serialNumber)
                    Keys.onSpacePressed: if (currentItem) machinesState.toggleMachine(currentItem.serialNumber)
                    Keys.onDeletePressed: if (currentItem) root._askDelete(currentItem.serialNumber)

                    delegate: MachineRow {
                        required property int index
                        selected: serialNumber === machinesState.selectedSerial
                        keyboardCurrent: machineList.activeFocus && index === machineList.currentIndex
                        onClicked: {
                            machineList.currentIndex = index
                            machinesState.toggleMachine(serialNumber)
                        }
                        onDeleteRequested: root._askDelete(serialNumber)
                    }

                    // No machine loaded (only while creating), or none passes the filters.
                    ColumnLayout {
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 2 * Theme.spacingL, 360)
                        visible: machineList.count === 0
                        spacing: Theme.spacingS
                        AppIcon {
                            Layout.alignment: Qt.AlignHCenter
                            source: Theme.featureIcon("Machines", root._hasMachines ? "filter_alt_off" : "coffee_maker")
                            size: 64
                            color: Theme.iconMuted
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: root._hasMachines ? qsTr("No results for these filters") : qsTr("No machines")
                            color: Theme.textSecondary
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            visible: root._hasMachines
                            text: qsTr("Try changing the filters")
                            font.pixelSize: Theme.fontSmall
                            color: Theme.textSecondary
                        }
                    }
                }
                Rectangle {
                    visible: machinesState.sidePanelOpen
                    Layout.fillHeight: true
                    implicitWidth: 1
                    color: Theme.divider
                }
                Loader {
                    id: sidePanel
                    // Rebuilt only when the identity changes ("new" or the machine's serial).
                    readonly property string identity: machinesState.sidePanelIdentity
                    visible: machinesState.sidePanelOpen
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    Layout.preferredWidth: body.width * 3 / 5
                    onIdentityChanged: {
                        sourceComponent = null
                        if (identity.length > 0)
                            sourceComponent = formComponent
                    }
                }
            }
        }
    }

    Component {
        id: formComponent

        MachineFormContent {
            machine: machinesState.creating ? null : machinesState.selectedMachine
            existingSerials: machinesState.existingSerials
            savedAction: () => machinesState.formSaved()
            closeAction: () => machinesState.closeSidePanel()
        }
    }

    function _askDelete(serialNumber) {
        if (OfflineService.refuseWrite())
            return
        deleteDialog.serialNumber = serialNumber
        deleteDialog.message = machinesState.deleteQuestion(serialNumber)
        deleteDialog.open()
    }

    ConfirmDialog {
        id: deleteDialog

        property string serialNumber

        parent: Overlay.overlay
        title: qsTr("Confirm deletion")
        confirmText: qsTr("Delete")
        destructive: true
        onConfirmed: machinesState.confirmDelete(serialNumber)
    }
}
