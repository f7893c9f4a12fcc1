import QtQuick
import QtQuick.Controls
import Tournel.Attribution

// The attribution panel alone on its own route: the sidebar counted as visible, no frame
// actions. The back button, the system back (Alt+Left, the mouse's back button) and closing
// the window ask first while changes are not saved.
Page {
    id: page

    /// The window asks before closing.
    function confirmLeave(proceed) {
        content.confirmLeave(proceed)
    }

    AttributionScreenContent {
        id: content
        anchors.fill: parent
        isSidebarVisible: true
    }

    Shortcut {
        sequences: [StandardKey.Back]
        onActivated: content._back()
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: content._back()
    }
}
