import QtQuick
import QtQuick.Controls
import Tournel.Clients

// The clients panel alone on its own route, with the sidebar counted as visible.
Page {
    ClientsListContent {
        anchors.fill: parent
        isSidebarVisible: true
    }
}
