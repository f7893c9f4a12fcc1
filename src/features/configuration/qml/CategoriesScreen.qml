import QtQuick
import QtQuick.Controls
import Tournel.Configuration

// The panel alone on its own route, with the sidebar counted as visible.
Page {
    CategoriesContent {
        anchors.fill: parent
        isSidebarVisible: true
    }
}
