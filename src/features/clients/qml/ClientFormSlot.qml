import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// The side panel's place for the client form. The form itself (tabs "Infos" and "Locations",
// its requests and validation) is not part of this module yet: until it is, this placeholder
// shows which client the side panel holds, or that a new one is being created, and closes.
// The list builds one afresh for every new identity and keeps it while the identity stays.
Pane {
    id: root

    /// The client being edited (its id and name), or none when creating.
    property string clientId
    property string clientName
    property bool creating: false

    signal closeRequested()

    padding: Theme.spacingXl

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacingL

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: root.creating ? qsTr("New client") : root.clientName
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            ToolButton {
                icon.source: Theme.icon("close")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Close")
                Accessible.name: qsTr("Close")
                onClicked: root.closeRequested()
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width, 360)
                spacing: Theme.spacingM
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    iconName: "construction"
                    size: 48
                    color: Theme.iconMuted
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("The client form is not available yet.")
                    color: Theme.textSecondary
                }
            }
        }
    }
}
