import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// One type of the bin's type list: icon, label and, when the type has records in the bin,
// their number. The selected type is tinted, its label bold in the primary colour.
ItemDelegate {
    id: root

    property string label
    property url iconUrl
    property int itemCount: 0
    property bool selected: false

    leftPadding: Theme.spacingL
    rightPadding: Theme.spacingM
    topInset: 2
    bottomInset: 2
    leftInset: Theme.spacingS
    rightInset: Theme.spacingS
    Accessible.name: label

    background: Rectangle {
        radius: Theme.fieldRadius
        color: root.selected ? Theme.primaryTint(0.12)
             : root.hovered || root.visualFocus ? Theme.hoverTint : "transparent"
    }

    contentItem: RowLayout {
        spacing: Theme.spacingM

        AppIcon {
            source: root.iconUrl
            size: 20
            color: root.selected ? Theme.primary : Theme.textSecondary
        }
        Label {
            Layout.fillWidth: true
            text: root.label
            elide: Text.ElideRight
            font.weight: root.selected ? Font.Bold : Font.Normal
            color: root.selected ? Theme.primary : Theme.textStrong
        }
        CountPill {
            visible: root.itemCount > 0
            count: root.itemCount
        }
    }
}
