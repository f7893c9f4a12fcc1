import QtQuick
import QtQuick.Controls
import Tournel.Trends

// The trends panel alone on its own route, with the sidebar counted as visible.
Page {
    TrendsContent {
        anchors.fill: parent
        isSidebarVisible: true
    }
}
