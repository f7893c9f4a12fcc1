import QtQuick
import QtQuick.Controls
import Tournel.Machines

// The machines panel alone on its own route, with the sidebar counted as visible.
Page {
    MachinesListContent {
        anchors.fill: parent
        isSidebarVisible: true
    }
}
