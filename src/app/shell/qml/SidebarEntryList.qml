import QtQuick
import QtQuick.Layouts
import Tournel.App
import Tournel.Ui

// The sidebar entries of one section of the screen table, in order.
Repeater {
    id: list

    required property DashboardScreenState frame
    required property int section
    property bool indent: false

    signal selected(int index)

    // Read again when the language changes, so the labels follow it.
    model: Retranslation.revision, RouteTable.sidebarEntries(section)

    delegate: SidebarEntry {
        required property var modelData
        Layout.fillWidth: true
        indent: list.indent
        iconName: modelData.icon
        text: modelData.label
        selected: list.frame.isEntrySelected(modelData.index, list.frame.currentIndex)
        onClicked: list.selected(modelData.index)
    }
}
