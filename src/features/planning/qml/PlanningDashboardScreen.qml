import QtQuick
import QtQuick.Controls
import Tournel.Planning

// The planning dashboard alone on its own route: the sidebar counted as visible, and the other
// planning screens opened by their routes.
Page {
    PlanningDashboardContent {
        anchors.fill: parent
        isSidebarVisible: true
    }
}
