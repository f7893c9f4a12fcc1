import QtQuick
import QtQuick.Controls
import Tournel.Planning

// The van stock panel alone on its own route: the sidebar counted as visible, no frame actions;
// the back button leaves the page.
Page {
    /// The window asks before closing.
    function confirmLeave(proceed) {
        content.confirmLeave(proceed)
    }

    VanStockScreenContent {
        id: content
        anchors.fill: parent
        isSidebarVisible: true
    }
}
