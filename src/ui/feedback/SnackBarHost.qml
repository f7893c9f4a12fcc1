import QtQuick
import Tournel.Ui
import QtQuick.Controls
import QtQuick.Controls.Material

// Shows the notices posted to SnackBar at the bottom of the window, one after the other.
Item {
    id: root

    property var _queue: []

    anchors.fill: parent
    z: 1000

    function _showNext() {
        if (notice.visible || _queue.length === 0)
            return
        const next = _queue.shift()
        label.text = next.text
        notice.kind = next.kind
        timer.interval = next.duration
        notice.visible = true
        timer.restart()
    }

    Connections {
        target: SnackBar
        function onShown(text, kind, durationMs) {
            root._queue.push({ text: text, kind: kind, duration: durationMs })
            root._showNext()
        }
    }

    Timer {
        id: timer
        onTriggered: {
            notice.visible = false
            root._showNext()
        }
    }

    Rectangle {
        id: notice

        property int kind: SnackBar.Info

        visible: false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacingXl
        width: Math.min(label.implicitWidth + 2 * Theme.spacingXl, parent.width - 2 * Theme.spacingXl)
        height: label.implicitHeight + 2 * Theme.spacingM
        radius: 4
        color: kind === SnackBar.Success ? Theme.success
             : kind === SnackBar.Error ? Theme.error
             : kind === SnackBar.Warning ? Theme.warning
             : Theme.info

        Label {
            id: label
            anchors.fill: parent
            anchors.margins: Theme.spacingM
            anchors.leftMargin: Theme.spacingXl
            anchors.rightMargin: Theme.spacingXl
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            color: notice.kind === SnackBar.Info ? Theme.textOnInfo : "#FFFFFF"
        }

        MouseArea {
            anchors.fill: parent
            onClicked: timer.triggered()
        }
    }
}
