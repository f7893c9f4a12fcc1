import QtQuick
import Tournel.App
import QtQuick.Controls
import Tournel.Ui

// A stand-alone route: the feature's panel alone on a plain page, with the sidebar counted as
// visible (no menu button) and none of the frame's navigation.
Page {
    id: root

    readonly property string routeName: Navigator.currentRoute

    /// The window asks before closing.
    function confirmLeave(proceed) {
        if (panel.item && typeof panel.item.confirmLeave === "function")
            panel.item.confirmLeave(proceed)
        else
            proceed()
    }

    Loader {
        id: panel
        anchors.fill: parent
    }

    Component.onCompleted: {
        const url = RouteTable.routeContentUrl(routeName)
        const inputs = { isSidebarVisible: true }
        if (url.toString().endsWith("/PlaceholderPanel.qml"))
            inputs.screenIndex = RouteTable.routeScreen(routeName)
        panel.setSource(url, inputs)
    }
}
