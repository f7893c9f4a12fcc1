import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// A chart of the trends panel on a card: the title, the note and the chart (the part a PNG
// holds), and beside the title the card's own controls and the two save buttons.
Card {
    id: card

    property string title
    /// A small grey line under the title (which unit is shown, how the figures are counted).
    property string note
    /// Whether the card can be saved as a picture (the table is saved as CSV only).
    property bool savesImage: true
    /// What the PNG holds: the title, the note and the chart on the card's colour.
    readonly property alias exportArea: exportArea
    /// Controls beside the title, before the save buttons.
    property alias headerExtras: extrasRow.data
    /// The chart or table, filling the card below the title.
    default property alias content: body.data

    signal saveImageRequested()
    signal saveCsvRequested()

    padding: 0

    Rectangle {
        id: exportArea
        anchors.fill: parent
        radius: Theme.cardRadius
        color: card.Material.dialogColor

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: Theme.spacingL
            spacing: Theme.spacingXs

            Label {
                Layout.fillWidth: true
                // Room for the controls drawn over the top right corner.
                Layout.rightMargin: headerRow.width + Theme.spacingS
                text: card.title
                font.pixelSize: 17
                font.weight: Font.Bold
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Label {
                Layout.fillWidth: true
                visible: card.note !== ""
                text: card.note
                font.pixelSize: Theme.fontSmall
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
            Item {
                id: body
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: Theme.spacingXs
            }
        }
    }

    RowLayout {
        id: headerRow
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: Theme.spacingXs
        anchors.rightMargin: Theme.spacingXs
        spacing: 0

        RowLayout {
            id: extrasRow
            spacing: Theme.spacingS
        }
        ToolButton {
            visible: card.savesImage
            icon.source: Theme.featureIcon("Trends", "image")
            ToolTip.visible: hovered || visualFocus
            ToolTip.text: qsTr("Save as PNG")
            Accessible.name: qsTr("Save as PNG") + ": " + card.title
            onClicked: card.saveImageRequested()
        }
        ToolButton {
            icon.source: Theme.featureIcon("Trends", "file_download")
            ToolTip.visible: hovered || visualFocus
            ToolTip.text: qsTr("Save the figures as CSV")
            Accessible.name: qsTr("Save the figures as CSV") + ": " + card.title
            onClicked: card.saveCsvRequested()
        }
    }
}
