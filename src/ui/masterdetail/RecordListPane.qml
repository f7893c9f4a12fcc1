import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// The list pane of a reference-data panel: a heading and the records, or a centred grey text
// when there are none. `model` is a list model; `delegate` draws one record (a RecordCard).
Item {
    id: root

    property string heading
    property string emptyText
    property var model
    property Component delegate
    /// Extra rows above the heading (a filter, for example).
    property alias header: headerColumn.data
    readonly property int count: list.count

    /// Gives the focus to the next (or previous) card of the list after the focused item.
    function _step(forward) {
        let item = list.Window.activeFocusItem
        for (let i = 0; item && i < 100; ++i) {
            item = item.nextItemInFocusChain(forward)
            if (!item || !_inList(item))
                return
            if (item.recordName !== undefined) {
                item.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                return
            }
        }
    }
    function _inList(item) {
        for (let p = item; p; p = p.parent) {
            if (p === list)
                return true
        }
        return false
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacingL
        spacing: Theme.spacingM

        ColumnLayout {
            id: headerColumn
            Layout.fillWidth: true
            visible: children.length > 0
        }
        Label {
            Layout.fillWidth: true
            text: root.heading
            font.pixelSize: Theme.fontTitle - 2
            font.weight: Font.DemiBold
        }
        ListView {
            id: list
            objectName: "recordList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacingS
            model: root.model
            delegate: root.delegate
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}
            // Up and Down move from card to card (Tab also stops on each card's buttons).
            Keys.onUpPressed: root._step(false)
            Keys.onDownPressed: root._step(true)

            Label {
                anchors.centerIn: parent
                visible: list.count === 0
                text: root.emptyText
                color: Theme.textSecondary
            }
        }
    }
}
