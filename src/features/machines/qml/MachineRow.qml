import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// One machine of the list: the blue coffee-machine icon; the type and the serial number; the
// client and the location; the scheduled serial change when there is one; then the
// completeness badges and the red delete button.
RecordCard {
    id: card

    required property string serialNumber
    required property string typeName
    required property int typeState
    required property string clientName
    required property int clientState
    required property string locationText
    required property int locationState
    required property string pendingSerialText
    required property var badges
    /// Drawn with a focus ring while the list has the keyboard on this row.
    property bool keyboardCurrent: false

    recordName: serialNumber
    deleteTakesFocus: false
    // The completeness badges are read as the row's description.
    Accessible.description: Theme.badgesText(badges)

    AppIcon {
        source: Theme.featureIcon("Machines", "coffee_maker")
        color: Theme.dark ? "#64B5F6" : "#1976D2"
        Layout.alignment: Qt.AlignVCenter
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2

        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            DependencyLabel {
                Layout.maximumWidth: implicitWidth
                Layout.fillWidth: true
                text: card.typeName
                dependencyState: card.typeState
                color: Theme.textStrong
                font.weight: Font.Medium
            }
            Label {
                Layout.fillWidth: true
                text: " – " + card.serialNumber
                font.weight: Font.Medium
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            DependencyLabel {
                Layout.maximumWidth: implicitWidth
                Layout.fillWidth: true
                text: card.clientName
                dependencyState: card.clientState
                color: Theme.textSecondary
                font.pixelSize: Theme.fontSmall
            }
            Label {
                text: " • "
                color: Theme.textSecondary
                font.pixelSize: Theme.fontSmall
            }
            DependencyLabel {
                Layout.fillWidth: true
                text: card.locationText
                dependencyState: card.locationState
                color: Theme.textSecondary
                font.pixelSize: Theme.fontSmall
            }
        }
        // A serial-number change scheduled by the server: shown in French in both languages.
        Rectangle {
            visible: card.pendingSerialText.length > 0
            Layout.topMargin: 2
            implicitWidth: chipRow.implicitWidth + 2 * Theme.spacingS
            implicitHeight: chipRow.implicitHeight + 4
            Layout.maximumWidth: parent.width
            radius: 4
            color: Theme.dark ? Qt.rgba(1, 0.596, 0, 0.18) : "#FFF3E0"
            border.width: 1
            border.color: "#FB8C00"

            RowLayout {
                id: chipRow
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 2 * Theme.spacingS)
                spacing: Theme.spacingXs
                AppIcon {
                    source: Theme.featureIcon("Machines", "schedule")
                    size: 12
                    color: Theme.dark ? "#FFB74D" : "#E65100"
                }
                Label {
                    Layout.fillWidth: true
                    text: card.pendingSerialText
                    font.pixelSize: 11
                    color: Theme.dark ? "#FFB74D" : "#E65100"
                    elide: Text.ElideRight
                }
            }
        }
    }
    MachineCompletionBadges {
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
