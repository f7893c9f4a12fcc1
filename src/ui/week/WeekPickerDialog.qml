import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// The week picker: a year among five and a week number typed in. It starts from the shown week
// each time it opens; nothing is applied until Select, which is enabled only while the field
// holds a week of the chosen year. Enter selects, Escape closes.
AppDialog {
    id: root

    /// The shown week, taken when the dialog opens.
    property int year: 2026
    property int weekNumber: 1

    /// Select was pressed with a valid week.
    signal weekSelected(int year, int week)

    title: qsTr("Select a week")

    WeekPickerState {
        id: picker
        onSelected: (year, week) => {
            root.close()
            root.weekSelected(year, week)
        }
    }

    function _select() {
        picker.select()
    }

    onAboutToShow: {
        picker.open(root.year, root.weekNumber)
        // A choice in the list replaces the binding: follow the state again.
        yearBox.currentIndex = Qt.binding(() => picker.yearIndex)
        weekField.text = picker.weekText
        weekField.selectAll()
    }
    onOpened: weekField.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: Theme.spacingL

        GridLayout {
            columns: 2
            columnSpacing: Theme.spacingL
            rowSpacing: Theme.spacingM

            Label {
                id: yearLabel
                text: qsTr("Year:")
            }
            ComboBox {
                id: yearBox
                Layout.preferredWidth: 120
                model: picker.years
                currentIndex: picker.yearIndex
                // A year outside the five offered is still shown, and kept until one is chosen.
                displayText: String(picker.year)
                Accessible.name: yearLabel.text
                onActivated: index => picker.selectYearAt(index)
            }

            Label {
                id: weekLabel
                text: qsTr("Week:")
            }
            TextField {
                id: weekField
                Layout.preferredWidth: 80
                placeholderText: picker.weekHint
                inputMethodHints: Qt.ImhDigitsOnly
                maximumLength: 3
                Accessible.name: weekLabel.text
                selectByMouse: true
                onTextEdited: picker.weekText = text
                Keys.onReturnPressed: root._select()
                Keys.onEnterPressed: root._select()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingS
            Item { Layout.fillWidth: true }
            Button {
                text: SharedStrings.cancel
                flat: true
                font.capitalization: Font.MixedCase
                onClicked: root.reject()
            }
            Button {
                text: qsTr("Select")
                flat: true
                font.capitalization: Font.MixedCase
                enabled: picker.canSelect
                Material.foreground: Theme.accent
                onClicked: root._select()
            }
        }
    }
}
