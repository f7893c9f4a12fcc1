import QtQuick
import Tournel.Ui

// The keyboard's focus drawn around the control that has it, above everything (dialogs
// included): a ring in the focus colour with a thin halo of the background colour outside it,
// so that it stands out on the pages, the cards and the sidebar's dark brown alike. Shown only
// while the user works from the keyboard, and never around a whole page.
Item {
    id: root

    /// The window whose focus is followed.
    property Window window: null
    readonly property Item target: window ? window.activeFocusItem : null

    anchors.fill: parent
    z: 1000000
    enabled: false

    readonly property bool _shown: KeyboardFocus.active && target !== null && target.visible
                                   && target !== window.contentItem && target.width > 0 && target.height > 0
                                   && target.width * target.height < 0.5 * window.width * window.height

    function _place() {
        if (!_shown)
            return
        const p = target.mapToItem(root, 0, 0)
        ring.x = p.x - ring.border.width - 1
        ring.y = p.y - ring.border.width - 1
        ring.width = target.width + 2 * (ring.border.width + 1)
        ring.height = target.height + 2 * (ring.border.width + 1)
    }
    onTargetChanged: _place()
    on_ShownChanged: _place()

    // Lists scroll and panels move under the focus: follow it at each frame while it shows.
    Connections {
        target: root._shown ? root.window : null
        function onAfterAnimating() {
            root._place()
        }
    }
    Connections {
        target: root._shown ? root.target : null
        function onXChanged() { root._place() }
        function onYChanged() { root._place() }
        function onWidthChanged() { root._place() }
        function onHeightChanged() { root._place() }
    }

    Rectangle {
        id: halo
        visible: root._shown
        anchors.fill: ring
        anchors.margins: -1
        radius: ring.radius + 1
        color: "transparent"
        border.width: 1
        border.color: Theme.focusHalo
    }
    Rectangle {
        id: ring
        visible: root._shown
        radius: 6
        color: "transparent"
        border.width: 2
        border.color: Theme.focusRing
    }
}
