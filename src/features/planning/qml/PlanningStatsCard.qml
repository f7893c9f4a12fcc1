import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// One figure of the planning dashboard: an icon in a tinted square, the value in the card's
// colour, the title and a subtitle. The surface answers the pointer but has no action.
Card {
    id: root

    property string title
    property string value
    property string subtitle
    /// Icon URL.
    property url icon
    property color color: Theme.primary

    padding: 20
    // Two children (the pointer tint and the column): the size comes from the column.
    contentWidth: column.implicitWidth
    contentHeight: column.implicitHeight

    HoverHandler {
        id: hover
    }
    // The whole card, under the content.
    Rectangle {
        x: -root.leftPadding
        y: -root.topPadding
        width: root.width
        height: root.height
        radius: Theme.cardRadius
        color: hover.hovered ? Theme.hoverTint : "transparent"
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: Theme.fieldRadius
            color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.1)
            AppIcon {
                anchors.centerIn: parent
                source: root.icon
                size: 24
                color: root.color
            }
        }
        Label {
            Layout.topMargin: Theme.spacingL
            Layout.fillWidth: true
            text: root.value
            font.pixelSize: 32
            font.weight: Font.Bold
            color: root.color
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            text: root.title
            font.pixelSize: 16
            font.weight: Font.Medium
            opacity: 0.7
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            text: root.subtitle
            font.pixelSize: Theme.fontSmall
            opacity: 0.5
            elide: Text.ElideRight
        }
    }
}
