import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// One client of the list: business icon, name, address, zone and visit frequency, locations
// and machines, then the completeness badges and the red delete button.
RecordCard {
    id: card

    required property string clientId
    required property string name
    required property string address
    required property string subtitle
    required property int locationCount
    required property int machineCount
    required property var badges
    /// Drawn with a focus ring while the list has the keyboard on this row.
    property bool keyboardCurrent: false

    recordName: name
    deleteTakesFocus: false
    // The completeness badges are read as the row's description.
    Accessible.description: Theme.badgesText(badges)

    AppIcon {
        source: Theme.featureIcon("Clients", "business")
        color: Theme.dark ? "#64B5F6" : "#1976D2"
        Layout.alignment: Qt.AlignVCenter
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label {
            Layout.fillWidth: true
            text: card.name
            textFormat: Text.PlainText
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            text: card.address
            textFormat: Text.PlainText
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXs
            Label {
                Layout.fillWidth: true
                text: card.subtitle
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontSmall
                color: Theme.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppIcon {
                iconName: "place"
                size: 14
                color: Theme.textSecondary
            }
            Label {
                text: card.locationCount
                font.pixelSize: Theme.fontSmall
                color: Theme.textSecondary
            }
            Item { implicitWidth: Theme.spacingXs }
            AppIcon {
                iconName: "local_cafe"
                size: 14
                color: Theme.textSecondary
            }
            Label {
                text: card.machineCount
                font.pixelSize: Theme.fontSmall
                color: Theme.textSecondary
            }
        }
    }
    MultiLevelCompletionBadges {
        Layout.alignment: Qt.AlignVCenter
        badges: card.badges
    }

    Rectangle {
        parent: card.background
        anchors.fill: parent
        visible: card.keyboardCurrent
        color: "transparent"
        radius: Theme.cardRadius
        border.width: 2
        border.color: Theme.accent
    }
}
