import QtQuick
import QtQuick.Controls
import Tournel.About

// The about panel alone on its own route, with the sidebar counted as visible.
Page {
    AboutContent {
        anchors.fill: parent
        isSidebarVisible: true
    }
}
