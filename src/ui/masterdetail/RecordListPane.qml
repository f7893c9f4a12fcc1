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
            ScrollBar.vertical: ScrollBar {}

            Label {
                anchors.centerIn: parent
                visible: list.count === 0
                text: root.emptyText
                color: Theme.textSecondary
            }
        }
    }
}
