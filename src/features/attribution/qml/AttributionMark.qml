import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import Tournel.Ui

// A 16-pixel flag of the attribution views with its tooltip.
Item {
    id: mark

    property alias source: icon.source
    property alias color: icon.color
    property string tip

    implicitWidth: 16
    implicitHeight: 16

    IconImage {
        id: icon
        anchors.fill: parent
        sourceSize.width: 16
        sourceSize.height: 16
    }

    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && mark.tip !== ""
    ToolTip.text: mark.tip
    ToolTip.delay: 400
}
