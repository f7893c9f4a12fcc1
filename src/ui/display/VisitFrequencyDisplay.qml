import QtQuick
import Tournel.Ui
import QtQuick.Controls

// The compact week display of a visit frequency: "-" without days; otherwise "2× " for twice a
// day, then seven marks Monday to Sunday with Wednesday and Saturday as letters.
Row {
    id: root

    /// Day numbers, 0 = Monday ... 6 = Sunday.
    property var selectedDays: []
    property bool twiceDaily: false
    property int fontSize: 12

    // dayLetters is read so the marks follow a change of language.
    readonly property var marks: SharedStrings.dayLetters, SharedStrings.visitFrequencyMarks(selectedDays)

    spacing: 2

    Label {
        visible: root.marks.length === 0
        text: "-"
        font.pixelSize: root.fontSize
        color: Theme.textSecondary
    }
    Label {
        visible: root.twiceDaily && root.marks.length > 0
        text: "2× "
        font.pixelSize: root.fontSize - 1
        font.weight: Font.Medium
        anchors.verticalCenter: parent.verticalCenter
    }
    Repeater {
        model: root.marks
        Label {
            required property var modelData
            anchors.verticalCenter: parent.verticalCenter
            text: modelData.text
            font.pixelSize: modelData.landmark ? root.fontSize + 1 : root.fontSize
            font.bold: modelData.selected
            color: modelData.selected ? Theme.textStrong : Theme.textSecondary
        }
    }
}
