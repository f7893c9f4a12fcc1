import QtQuick
import QtQuick.Controls
import Tournel.DayPlans

// The day plans panel alone on its own route: the sidebar counted as visible, no frame
// actions; the back button leaves the page.
Page {
    DayPlansScreenContent {
        anchors.fill: parent
        isSidebarVisible: true
    }
}
