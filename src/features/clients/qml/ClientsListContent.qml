import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Clients

// The clients panel: header with the count, new and refresh; the search field and the zone
// filter; then the progress indicator, an error view, or the list with, while a client is
// open or a new one is being created, the side panel on the right (three fifths).
Pane {
    id: root

    /// From the frame: whether the sidebar is shown (true on stand-alone routes).
    property bool isSidebarVisible: true
    /// From the frame: the function that toggles the sidebar, or null.
    property var toggleSidebar: null

    readonly property alias listState: clientsState
    readonly property bool _failed: clientsState.failure.failed
    readonly property bool _connectionFailed: _failed && clientsState.failure.isConnectionError

    padding: 0

    ClientsListContentState {
        id: clientsState
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            title: qsTr("Clients")
            count: !clientsState.loading && clientsState.totalCount > 0 ? clientsState.totalCount : -1
            isSidebarVisible: root.isSidebarVisible
            toggleSidebar: root.toggleSidebar

            ToolButton {
                icon.source: Theme.icon("add")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("New client")
                Accessible.name: qsTr("New client")
                onClicked: clientsState.newClient()
            }
            ToolButton {
                icon.source: Theme.icon("refresh")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh")
                Accessible.name: qsTr("Refresh")
                onClicked: clientsState.reload()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }
        OfflineBanner {
            Layout.fillWidth: true
            offline: clientsState.offline
        }

        // Filters.
        RowLayout {
            id: filterRow
            Layout.fillWidth: true
            Layout.margins: Theme.spacingL
            Layout.bottomMargin: Theme.spacingS
            spacing: Theme.spacingM

            AppTextField {
                id: searchField
                Layout.preferredWidth: (filterRow.width - filterRow.spacing) * 2 / 3
                Layout.alignment: Qt.AlignBottom
                leftPadding: 40
                placeholderText: qsTr("Search...")
                text: clientsState.searchText
                onTextEdited: clientsState.searchText = text
                Accessible.name: qsTr("Search...")
                KeyNavigation.down: clientList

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
                Layout.fillWidth: true
                spacing: 2
                Label {
                    text: qsTr("Filter by zone")
                    font.pixelSize: Theme.fontSmall
                    color: Theme.textSecondary
                }
                ComboBox {
                    id: zoneBox
                    Layout.fillWidth: true
                    model: clientsState.zoneFilterOptions
                    currentIndex: clientsState.zoneFilterIndex
                    onActivated: index => clientsState.zoneFilterIndex = index
                    Accessible.name: qsTr("Filter by zone")
                }
            }
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: clientsState.loading
                running: visible
            }
            ConnectionErrorView {
                anchors.fill: parent
                visible: !clientsState.loading && root._connectionFailed
                errorType: root._failed ? clientsState.failure.errorType : ConnectionErrorType.ServerUnavailable
                onRetry: clientsState.reload()
            }
            PanelErrorView {
                anchors.fill: parent
                visible: !clientsState.loading && root._failed && !root._connectionFailed
                message: root._failed ? clientsState.failure.actionMessage : ""
                onRetry: clientsState.reload()
            }

            // Hidden, not destroyed, while loading: the side panel keeps its form.
            RowLayout {
                anchors.fill: parent
                spacing: 0
                visible: !clientsState.loading && !root._failed

                ListView {
                    id: clientList
                    Layout.fillHeight: true
                    Layout.fillWidth: !clientsState.sidePanelOpen
                    Layout.preferredWidth: clientsState.sidePanelOpen ? body.width * 2 / 5 : -1
                    Layout.leftMargin: Theme.spacingL
                    Layout.rightMargin: Theme.spacingL
                    Layout.topMargin: Theme.spacingS
                    clip: true
                    spacing: Theme.spacingS
                    model: clientsState.clients
                    boundsBehavior: Flickable.StopAtBounds
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    currentIndex: -1
                    highlightFollowsCurrentItem: false
                    ScrollBar.vertical: ScrollBar {}
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Clients")

                    onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
                    Keys.onReturnPressed: if (currentItem) clientsState.toggleClient(currentItem.clientId)
                    Keys.onEnterPressed: if (currentItem) clientsState.toggleClient(currentItem.clientId)
                    Keys.onSpacePressed: if (currentItem) clientsState.toggleClient(currentItem.clientId)
                    Keys.onDeletePressed: if (currentItem) root._askDelete(currentItem.clientId)

                    delegate: ClientRow {
                        required property int index
                        selected: clientId === clientsState.selectedClientId
                        keyboardCurrent: clientList.activeFocus && index === clientList.currentIndex
                        onClicked: {
                            clientList.currentIndex = index
                            clientsState.toggleClient(clientId)
                        }
                        onDeleteRequested: root._askDelete(clientId)
                    }

                    ColumnLayout {
                        anchors.centerIn: parent
                        visible: clientList.count === 0
                        spacing: Theme.spacingM
                        AppIcon {
                            Layout.alignment: Qt.AlignHCenter
                            source: Theme.featureIcon("Clients", "business")
                            size: 64
                            color: Theme.iconMuted
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: clientsState.emptyText
                            color: Theme.textSecondary
                        }
                    }
                }
                Rectangle {
                    visible: clientsState.sidePanelOpen
                    Layout.fillHeight: true
                    implicitWidth: 1
                    color: Theme.divider
                }
                Loader {
                    id: sidePanel
                    // Rebuilt only when the identity changes ("new" or the client's id).
                    readonly property string identity: clientsState.sidePanelIdentity
                    visible: clientsState.sidePanelOpen
                    Layout.fillHeight: true
                    Layout.fillWidth: true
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

        ClientFormContent {
            client: clientsState.selectedClientValue
            savedAction: () => clientsState.formSaved()
            closeAction: () => clientsState.closeSidePanel()
            clientCreatedAction: clientId => clientsState.clientCreated(clientId)
        }
    }

    function _askDelete(clientId) {
        if (OfflineService.refuseWrite())
            return
        deleteDialog.clientId = clientId
        deleteDialog.message = clientsState.deleteQuestion(clientId)
        deleteDialog.open()
    }

    ConfirmDialog {
        id: deleteDialog

        property string clientId

        parent: Overlay.overlay
        title: qsTr("Confirm deletion")
        confirmText: qsTr("Delete")
        destructive: true
        onConfirmed: clientsState.confirmDelete(clientId)
    }
}
