import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// The strip under a panel's header while it shows stored data because the server cannot be
// reached: "Offline — data of {date and time}", a line saying that changes wait for the
// server, and "Retry". Hidden otherwise.
Rectangle {
    id: root

    /// The panel's offline state (its state class's `offline`).
    property PanelOffline offline: null

    visible: offline !== null && offline.showingSnapshot
    implicitHeight: visible ? row.implicitHeight + 2 * Theme.spacingS : 0
    color: Theme.warningTint
    border.color: Theme.warningBorder
    border.width: 1

    Accessible.role: Accessible.AlertMessage
    Accessible.name: offline ? offline.bannerText : ""

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingL
        anchors.rightMargin: Theme.spacingS
        spacing: Theme.spacingM

        AppIcon {
            iconName: "cloud_off"
            size: 20
            color: Theme.warning
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                Layout.fillWidth: true
                text: root.offline ? root.offline.bannerText : ""
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Changes are disabled until the server can be reached again.")
                color: Theme.textSecondary
                font.pixelSize: Theme.fontSmall
                elide: Text.ElideRight
            }
        }
        Button {
            flat: true
            icon.source: Theme.icon("refresh")
            text: SharedStrings.retry
            font.capitalization: Font.MixedCase
            Accessible.name: SharedStrings.retry
            onClicked: root.offline.retry()
        }
    }
}
