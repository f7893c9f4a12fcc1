import QtQuick
import QtQuick.Controls
import Tournel.Configuration

// The zones panel alone on its own route, with the sidebar counted as visible.
Page {
    ZonesContent {
        anchors.fill: parent
        isSidebarVisible: true
    }
}
