import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// The legend of a chart: a mark in each series' colour and its name, wrapped on several lines
// when narrow; an entry marked bold (the company total) is drawn bold and thicker.
Flow {
    id: root

    /// [{name, color, bold, icon}]
    property var entries: []

    spacing: Theme.spacingM

    Repeater {
        model: root.entries

        delegate: RowLayout {
            required property var modelData
            spacing: Theme.spacingXs

            Rectangle {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 16
                implicitHeight: modelData.bold ? 5 : 10
                radius: modelData.bold ? 2 : 3
                color: modelData.color
            }
            Label {
                text: (modelData.icon ? modelData.icon + " " : "") + modelData.name
                font.pixelSize: Theme.fontSmall
                font.weight: modelData.bold ? Font.Bold : Font.Normal
                color: Theme.textPrimary
            }
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.name
        }
    }
}
