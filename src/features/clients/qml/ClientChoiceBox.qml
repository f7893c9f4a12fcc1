import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// A drop-down of the client form with its label above. Entries are [{text, deleted, days,
// twiceDaily}]: a deleted entry is drawn struck through after a bin icon; an entry with days
// shows its short text, two spaces and the compact week display.
ColumnLayout {
    id: root

    property string label
    property var entries: []
    property int currentIndex: -1

    signal activated(int index)

    spacing: Theme.spacingXs

    component Entry: RowLayout {
        id: entry
        property var entryData: ({})
        spacing: 0
        DependencyLabel {
            visible: entry.entryData.deleted === true
            Layout.fillWidth: true
            text: entry.entryData.text || ""
            dependencyState: DependencyState.Deleted
        }
        Label {
            visible: entry.entryData.deleted !== true
            text: entry.entryData.text || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            Layout.fillWidth: !(entry.entryData.days && entry.entryData.days.length > 0)
        }
        Label {
            visible: entry.entryData.deleted !== true && !!entry.entryData.days && entry.entryData.days.length > 0
            text: "  "
        }
        VisitFrequencyDisplay {
            visible: entry.entryData.deleted !== true && !!entry.entryData.days && entry.entryData.days.length > 0
            selectedDays: entry.entryData.days || []
            twiceDaily: entry.entryData.twiceDaily === true
            fontSize: 11
        }
        Item { Layout.fillWidth: !!entry.entryData.days && entry.entryData.days.length > 0 }
    }

    Label {
        text: root.label
        font.pixelSize: Theme.fontSmall
        color: Theme.textSecondary
    }
    ComboBox {
        id: box
        Layout.fillWidth: true
        model: root.entries
        currentIndex: root.currentIndex
        onActivated: index => root.activated(index)
        Accessible.name: root.label

        contentItem: Entry {
            entryData: box.currentIndex >= 0 && box.currentIndex < root.entries.length
                  ? root.entries[box.currentIndex] : ({})
            implicitHeight: 24
        }
        delegate: ItemDelegate {
            required property var modelData
            required property int index
            width: ListView.view ? ListView.view.width : implicitWidth
            highlighted: box.highlightedIndex === index
            contentItem: Entry {
                entryData: modelData
            }
        }
    }
}
