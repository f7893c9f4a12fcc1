import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// The compact week control of the planning and refills headers: previous week, the week label
// over its dates (a click opens the picker), next week. It keeps no state: the owner gives the
// week and answers the three signals.
Rectangle {
    id: root

    /// The shown week.
    property int year: 2026
    property int weekNumber: 1

    /// The previous-week button was pressed.
    signal previous()
    /// The next-week button was pressed.
    signal next()
    /// The picker's Select was pressed.
    signal weekSelected(int year, int week)

    implicitWidth: row.implicitWidth + 2 * Theme.spacingXs
    implicitHeight: row.implicitHeight + 2 * Theme.spacingXs
    radius: Theme.fieldRadius
    color: Theme.primaryTint(Theme.dark ? 0.12 : 0.06)
    border.width: 1
    border.color: Theme.primaryTint(0.15)

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 0

        ToolButton {
            icon.source: Theme.icon("chevron_left")
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Previous week")
            Accessible.name: qsTr("Previous week")
            onClicked: root.previous()
        }

        ItemDelegate {
            id: centre
            Layout.preferredWidth: 130
            Layout.fillHeight: true
            padding: 0
            Accessible.name: label.text + " " + range.text
            background: Rectangle {
                radius: Theme.fieldRadius
                color: centre.down ? Theme.pressedTint
                     : centre.hovered || centre.visualFocus ? Theme.hoverTint : "transparent"
            }
            contentItem: ColumnLayout {
                spacing: 0
                Label {
                    id: label
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    font.weight: Font.Bold
                    text: WeekText.label(root.year, root.weekNumber)
                }
                Label {
                    id: range
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Theme.fontSmall
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                    text: Retranslation.revision >= 0 ? WeekText.dateRange(root.year, root.weekNumber) : ""
                }
            }
            onClicked: picker.open()
        }

        ToolButton {
            icon.source: Theme.icon("chevron_right")
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Next week")
            Accessible.name: qsTr("Next week")
            onClicked: root.next()
        }
    }

    WeekPickerDialog {
        id: picker
        parent: Overlay.overlay
        year: root.year
        weekNumber: root.weekNumber
        onWeekSelected: (year, week) => root.weekSelected(year, week)
    }
}
