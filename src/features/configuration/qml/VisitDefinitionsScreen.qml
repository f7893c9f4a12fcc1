import QtQuick
import QtQuick.Controls
import Tournel.Configuration

// The panel alone on its own route, with the sidebar counted as visible.
Page {
    VisitDefinitionsContent {
        anchors.fill: parent
        isSidebarVisible: true
    }
}
