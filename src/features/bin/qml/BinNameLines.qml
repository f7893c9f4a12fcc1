import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// A heading with its icon in a colour, then one line per name with a small dot of that colour.
ColumnLayout {
    id: root

    property string heading
    property url headingIcon
    property color tone
    /// A list model with a `name` role.
    property var model

    spacing: 2

    RowLayout {
        spacing: Theme.spacingXs
        AppIcon {
            source: root.headingIcon
            size: 16
            color: root.tone
        }
        Label {
            text: root.heading
            font.pixelSize: Theme.fontSmall
            font.weight: Font.DemiBold
            color: root.tone
        }
    }
    Repeater {
        model: root.model
        delegate: RowLayout {
            required property string name
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingS
            spacing: Theme.spacingS
            Rectangle {
                implicitWidth: 6
                implicitHeight: 6
                radius: 3
                color: root.tone
            }
            Label {
                Layout.fillWidth: true
                text: parent.name
                font.pixelSize: Theme.fontSmall
                elide: Text.ElideRight
            }
        }
    }
}
