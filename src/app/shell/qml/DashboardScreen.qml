import QtQuick
import Tournel.App
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// The main frame: the collapsible sidebar and one content panel chosen by the screen index.
Page {
    id: root

    focus: true

    DashboardScreenState {
        id: frameState
    }
    SessionBridge {
        id: session
    }

    // Control+B everywhere: on macOS Qt calls the Control key "Meta" ("Ctrl" is Command there).
    Shortcut {
        sequence: Qt.platform.os === "osx" ? "Meta+B" : "Ctrl+B"
        context: Qt.WindowShortcut
        onActivated: frameState._toggleSidebar()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Loader {
            id: sidebarLoader
            active: frameState.sidebarShown
            visible: active
            Layout.preferredWidth: Theme.sidebarWidth
            Layout.fillHeight: true
            sourceComponent: Sidebar {
                frame: frameState
                employeeName: session.employeeName
                onSelected: index => root._leavePanel(() => frameState.selectFromSidebar(index))
                onHideRequested: frameState._toggleSidebar()
                onLogoutRequested: logoutDialog.open()
            }
        }

        Item {
            id: content
            Layout.fillWidth: true
            Layout.fillHeight: true

            DashboardNavigation {
                id: navigation
                scope: content
                currentArguments: frameState.currentArguments
                onNavigateRequested: (index, args) => frameState._navigateTo(index, args)
                onGoBackRequested: frameState._goBack()
            }

            Loader {
                id: panel
                objectName: "panelLoader"
                anchors.fill: parent
                onLoaded: root._bindInputs(item)
            }
        }
    }

    ConfirmDialog {
        id: logoutDialog
        objectName: "logoutDialog"
        title: qsTr("Confirm logout")
        message: qsTr("Are you sure you want to logout?")
        confirmText: qsTr("Logout")
        // Unsaved input on the panel (van stock quantities, pending attributions) is asked about
        // first, as on any other way out.
        onConfirmed: root._leavePanel(() => session.logout())
    }

    Connections {
        target: frameState
        function onPanelKeyChanged() {
            root._loadPanel()
        }
    }

    /// The window asks before closing.
    function confirmLeave(proceed) {
        _leavePanel(proceed)
    }

    // Leaving the shown panel: a panel holding unsaved input has `confirmLeave(proceed)`, which
    // runs `proceed` at once or once the user agreed to drop that input.
    function _leavePanel(proceed) {
        const item = panel.item
        if (item && typeof item.confirmLeave === "function")
            item.confirmLeave(proceed)
        else
            proceed()
    }

    // The inputs the frame gives the panel of an index (the screen table says which).
    function _inputs(index) {
        const kind = RouteTable.screenInputs(index)
        if (kind === Screens.ClientFormInputs)
            return { client: frameState.currentArguments }
        if (kind === Screens.MachineFormInputs)
            return { machine: frameState.currentArguments, existingSerials: [] }
        const inputs = {
            isSidebarVisible: frameState.sidebarShown,
            toggleSidebar: () => frameState._toggleSidebar()
        }
        if (kind === Screens.PlanningInputs)
            inputs.planningNavigate = name => frameState._handlePlanningNavigation(name)
        if (kind === Screens.HomeInputs) {
            inputs.openPlanning = () => frameState._handlePlanningNavigation("dashboard")
            inputs.navigate = i => frameState._navigateTo(i)
        }
        return inputs
    }

    function _loadPanel() {
        const index = frameState.currentIndex
        const inputs = _inputs(index)
        if (RouteTable.screenIsPlaceholder(index))
            inputs.screenIndex = index
        panel.setSource(frameState.panelUrl, inputs)
    }

    function _bindInputs(item) {
        const kind = RouteTable.screenInputs(frameState.currentIndex)
        if (kind === Screens.ClientFormInputs)
            item.client = Qt.binding(() => frameState.currentArguments)
        else if (kind === Screens.MachineFormInputs)
            item.machine = Qt.binding(() => frameState.currentArguments)
        else
            item.isSidebarVisible = Qt.binding(() => frameState.sidebarShown)
    }

    Component.onCompleted: _loadPanel()
}
