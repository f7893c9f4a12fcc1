import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Configuration

// The visit frequencies panel: the live definitions with their display name and week marks; on
// the right the frequency form (type, times per week, visit days).
MasterDetailPanel {
    id: root

    title: qsTr("Visit Frequencies")
    addTooltip: qsTr("Add")
    panelState: visitState
    listFraction: 2 / 5

    VisitDefinitionsContentState {
        id: visitState
    }

    listPane: RecordListPane {
        heading: qsTr("Existing frequencies")
        emptyText: qsTr("No visit frequencies")
        model: visitState.definitions
        delegate: RecordCard {
            id: card
            required property string visitId
            required property string displayName
            recordName: displayName
            // The red problem line is read as the card's description.
            Accessible.description: problem
            required property var selectedDays
            required property bool twiceDaily
            required property string problem

            selected: visitId === visitState.selectedId
            onClicked: visitState.toggleSelection(visitId)
            onDeleteRequested: root.askDelete(visitId)

            AppIcon {
                source: "qrc:/qt/qml/Tournel/Configuration/icons/event_repeat.svg"
                color: Material.color(Material.Blue, Theme.dark ? Material.Shade300 : Material.Shade700)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: card.displayName
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                VisitFrequencyDisplay {
                    selectedDays: card.selectedDays
                    twiceDaily: card.twiceDaily
                    fontSize: 11
                }
                // A definition the program cannot read as a frequency.
                RowLayout {
                    visible: card.problem.length > 0
                    Layout.fillWidth: true
                    spacing: Theme.spacingXs
                    AppIcon {
                        source: "qrc:/qt/qml/Tournel/Configuration/icons/warning_amber.svg"
                        size: 14
                        color: Theme.warning
                    }
                    Label {
                        Layout.fillWidth: true
                        text: card.problem
                        font.pixelSize: Theme.fontSmall
                        color: Theme.warning
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    rightPane: RecordFormPane {
        id: formPane
        readonly property VisitDefinitionForm form: visitState.form
        readonly property bool perWeek: form.frequencyType === "timesPerWeek"

        panelState: visitState
        title: visitState.addMode ? qsTr("Add a visit frequency") : qsTr("Edit visit frequency")

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXs
            Label {
                text: qsTr("Frequency type")
                font.pixelSize: Theme.fontSmall
                color: Theme.textSecondary
            }
            ComboBox {
                id: typeBox
                Layout.fillWidth: true
                textRole: "text"
                valueRole: "value"
                model: [
                    { value: "twiceDaily", text: qsTr("2× per day") },
                    { value: "timesPerWeek", text: qsTr("N× per week") }
                ]
                currentIndex: indexOfValue(formPane.form.frequencyType)
                // An unknown stored type shows as it is.
                displayText: currentIndex < 0 ? formPane.form.frequencyType : currentText
                onActivated: formPane.form.frequencyType = currentValue
            }
        }

        ColumnLayout {
            visible: formPane.perWeek
            Layout.fillWidth: true
            spacing: 0
            Label {
                text: qsTr("Times/week: %1").arg(formPane.form.timesPerWeek)
            }
            Slider {
                id: timesSlider
                Layout.fillWidth: true
                from: 1
                to: 7
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: formPane.form.timesPerWeek
                onMoved: formPane.form.timesPerWeek = Math.round(value)

                ToolTip {
                    parent: timesSlider.handle
                    visible: timesSlider.pressed
                    text: Math.round(timesSlider.value)
                }
            }
        }

        Label {
            text: qsTr("Visit days:")
            font.weight: Font.Bold
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Theme.spacingL
            rowSpacing: 0

            Repeater {
                // Seven fixed days, Monday first.
                model: SharedStrings.dayNames
                delegate: CheckBox {
                    required property string modelData
                    required property int index
                    Layout.fillWidth: true
                    text: modelData
                    topPadding: 2
                    bottomPadding: 2
                    checked: formPane.form.selectedDays.indexOf(index) >= 0
                    onToggled: {
                        formPane.form.setDayTicked(index, checked)
                        checked = Qt.binding(() => formPane.form.selectedDays.indexOf(index) >= 0)
                    }
                }
            }
        }
    }
}
