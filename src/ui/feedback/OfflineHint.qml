import QtQuick
import QtQuick.Controls
import Tournel.Ui

// Put inside a write control that is disabled while offline: hovering it then says why (a
// disabled control shows no tooltip of its own).
Item {
    anchors.fill: parent

    HoverHandler {
        id: hover
    }

    ToolTip.visible: hover.hovered && OfflineService.offline
    ToolTip.text: OfflineService.writeBlockedText
    ToolTip.delay: 300
}
