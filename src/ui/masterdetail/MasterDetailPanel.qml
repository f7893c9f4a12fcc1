import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// The frame of a master-detail panel: the header (menu button, title, count badge, add and
// refresh), the offline banner while stored lists are shown, then, in this order, the progress indicator while loading, the connection-error
// view, the panel's error view, or the content: the list pane and, while needed, a divider and
// the right pane. Owns the delete confirmation.
Pane {
    id: root

    /// The panel's state.
    property MasterDetailState panelState: null
    property string title
    property string addTooltip: qsTr("Add")
    /// From the frame: whether the sidebar is shown (true on stand-alone routes).
    property bool isSidebarVisible: true
    /// From the frame: the function that toggles the sidebar, or null.
    property var toggleSidebar: null
    /// Share of the width the list pane takes while the right pane is visible.
    property real listFraction: 2 / 5
    property Component listPane
    property Component rightPane
    /// The add button's action (by default the state's add mode).
    property var addAction: () => root.panelState.enterAddMode()

    function closeDeleteDialog() {
        deleteDialog.close()
    }

    /// Asks to confirm the deletion of a record, then deletes it on "Delete".
    function askDelete(recordId) {
        if (OfflineService.refuseWrite())
            return
        deleteDialog.recordId = recordId
        deleteDialog.message = panelState.deleteQuestion(recordId)
        deleteDialog.warning = panelState.deleteWarning(recordId)
        deleteDialog.open()
    }

    readonly property bool _loading: panelState ? panelState.loading : true
    readonly property bool _failed: panelState ? panelState.failure.failed : false
    readonly property bool _connectionFailed: _failed && panelState.failure.isConnectionError
    readonly property bool _paneVisible: panelState ? panelState.rightPaneVisible : false

    padding: 0

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            title: root.title
            count: !root._loading && root.panelState && root.panelState.count > 0 ? root.panelState.count : -1
            isSidebarVisible: root.isSidebarVisible
            toggleSidebar: root.toggleSidebar

            ToolButton {
                icon.source: Theme.icon("add")
                ToolTip.visible: hovered
                ToolTip.text: root.addTooltip
                Accessible.name: root.addTooltip
                onClicked: root.addAction()
            }
            ToolButton {
                icon.source: Theme.icon("refresh")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh")
                Accessible.name: qsTr("Refresh")
                onClicked: root.panelState.reload()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }
        OfflineBanner {
            Layout.fillWidth: true
            offline: root.panelState ? root.panelState.offline : null
        }

        Item {
            id: mainArea
            Layout.fillWidth: true
            Layout.fillHeight: true


            BusyIndicator {
                anchors.centerIn: parent
                visible: root._loading
                running: visible
            }
            ConnectionErrorView {
                anchors.fill: parent
                visible: !root._loading && root._connectionFailed
                errorType: root._failed ? root.panelState.failure.errorType : ConnectionErrorType.ServerUnavailable
                onRetry: root.panelState.reload()
            }
            PanelErrorView {
                anchors.fill: parent
                visible: !root._loading && root._failed && !root._connectionFailed
                message: root._failed ? root.panelState.failure.actionMessage : ""
                onRetry: root.panelState.reload()
            }

            RowLayout {
                anchors.fill: parent
                spacing: 0
                visible: !root._loading && !root._failed

                Loader {
                    Layout.fillHeight: true
                    Layout.fillWidth: !root._paneVisible
                    Layout.preferredWidth: root._paneVisible
                                           ? mainArea.width * root.listFraction : -1
                    sourceComponent: root.listPane
                }
                Rectangle {
                    visible: root._paneVisible
                    Layout.fillHeight: true
                    implicitWidth: 1
                    color: Theme.divider
                }
                Loader {
                    visible: root._paneVisible
                    active: root._paneVisible
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    sourceComponent: root.rightPane
                }
            }
        }
    }

    ConfirmDialog {
        id: deleteDialog

        property string recordId

        parent: Overlay.overlay
        title: qsTr("Confirm deletion")
        confirmText: qsTr("Delete")
        destructive: true
        maximumWidth: 460
        onConfirmed: root.panelState.confirmDelete(recordId)
    }
}
