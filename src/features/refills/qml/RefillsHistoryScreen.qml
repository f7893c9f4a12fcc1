import QtQuick
import QtQuick.Controls
import Tournel.Refills

// The refills history panel alone on its own route, with the sidebar counted as visible.
Page {
    RefillsHistoryContent {
        anchors.fill: parent
        isSidebarVisible: true
    }
}
