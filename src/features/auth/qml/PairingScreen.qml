import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Auth

// Device activation: shows the pairing code to give to an administrator, with its count-down,
// and follows the pairing until the credentials are stored (or the attempt fails, with Retry).
Page {
    id: root

    /// The screen's state; disposed with the page, which cancels the attempt in progress.
    readonly property alias controller: pairing
    readonly property string pairingState: pairing.state
    readonly property bool failed: pairingState === "rejected" || pairingState === "expired"
                                   || pairingState === "error"

    PairingController {
        id: pairing
    }

    PairingCountDown {
        id: countDown
        expiry: pairing.expiry
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: Theme.dark ? Theme.surface : Theme.primary
        Label {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacingL
            text: qsTr("Device Activation")
            font.pixelSize: Theme.fontTitle
            font.weight: Font.Medium
            // Text on the primary colour, as on the sidebar.
            color: Theme.dark ? Theme.textStrong : Theme.sidebarText
        }
    }

    // Starting and claiming: a spinner and what is happening.
    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingXl, 520)
        spacing: Theme.spacingL
        visible: root.pairingState === "idle" || root.pairingState === "starting"
                 || root.pairingState === "claiming"

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: parent.visible
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.pairingState === "claiming" ? qsTr("Retrieving credentials...")
                                                   : qsTr("Starting activation...")
        }
    }

    // Waiting for the administrator: the code, its count-down and an endless progress bar.
    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingXl, 520)
        spacing: Theme.spacingXl
        visible: root.pairingState === "waitingApproval"

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontBody + 2
            text: qsTr("Give this code to your administrator to activate this device.")
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: code.implicitWidth + 2 * Theme.spacingXl + 16
            implicitHeight: code.implicitHeight + 2 * Theme.spacingL
            radius: Theme.cardRadius
            color: Theme.primaryTint(0.1)
            border.color: Theme.primaryTint(0.3)

            Label {
                id: code
                anchors.centerIn: parent
                text: pairing.displayCode
                font.pixelSize: 44
                font.bold: true
                font.letterSpacing: 8
                font.family: "monospace"
                color: Theme.primary
            }
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: countDown.text
            font.pixelSize: Theme.fontTitle
            color: countDown.urgent ? Theme.error : Theme.textSecondary
        }
        ProgressBar {
            Layout.fillWidth: true
            Layout.maximumWidth: 360
            Layout.alignment: Qt.AlignHCenter
            indeterminate: parent.visible
        }
    }

    // Done: the main frame replaces this screen right after.
    ColumnLayout {
        anchors.centerIn: parent
        spacing: Theme.spacingL
        visible: root.pairingState === "completed"

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            iconName: "check_circle"
            size: 80
            color: Theme.success
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Activation successful!")
            font.pixelSize: Theme.fontTitle
        }
    }

    // Rejected, expired or failed: the reason and Retry (a whole new session with a new code).
    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingXl, 560)
        spacing: Theme.spacingL
        visible: root.failed

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            source: Theme.featureIcon("Auth", "error")
            size: 80
            color: Theme.error
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontBody + 2
            text: root.pairingState === "rejected" ? qsTr("Activation rejected by administrator.")
                : root.pairingState === "expired" ? qsTr("Activation code expired.")
                : pairing.errorMessage
        }
        RaisedButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.spacingS
            icon.source: Theme.icon("refresh")
            text: SharedStrings.retry
            onClicked: pairing.start()
        }
    }

    Component.onCompleted: pairing.start()
}
