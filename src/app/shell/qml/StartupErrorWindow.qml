import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// The window shown instead of the main window when start-up stopped: why, the error's own
// text, Retry when the system keychain refused access (it may be unlocked meanwhile), and
// Quit. Closing it quits as well. A server address that is not HTTPS is named in the details.
ApplicationWindow {
    id: window

    /// The start-up (C++ `Startup`): failure ("keychain", "migration" or "insecureAddress"),
    /// details, canRetry, busy, retry(), quit().
    property QtObject startup: null

    readonly property bool keychain: startup !== null && startup.failure === "keychain"
    readonly property bool insecureAddress: startup !== null && startup.failure === "insecureAddress"

    width: 720
    height: 480
    minimumWidth: 480
    minimumHeight: 360
    visible: true
    title: "Tournel"
    color: Theme.background

    Material.primary: Theme.primary
    Material.accent: Theme.accent

    Binding {
        target: Theme
        property: "dark"
        value: window.Material.theme === Material.Dark
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: retryButton.visible && retryButton.enabled
        onActivated: window.startup.retry()
    }

    Component.onCompleted: requestActivate()

    onClosing: {
        if (window.startup)
            window.startup.quit()
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingXl, 560)
        spacing: Theme.spacingL

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            source: Theme.icon("error_outline")
            size: 64
            color: Theme.error
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontTitle
            font.weight: Font.Medium
            color: Theme.textStrong
            text: window.keychain ? qsTr("The system keychain refused access")
                  : window.insecureAddress ? qsTr("A server address is not secure")
                  : qsTr("The local data could not be updated")
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Theme.textStrong
            text: window.keychain
                  ? qsTr("Tournel keeps the API key of this computer in the system keychain, which did not let it in. Unlock the keychain or allow Tournel to use it, then try again.")
                  : window.insecureAddress
                  ? qsTr("Tournel sends the API key of this computer to its servers over HTTPS only, and this copy was built with an address that is not HTTPS. Nothing was sent. Install a package built with the company's HTTPS addresses.")
                  : qsTr("Tournel cannot start. It will try again at the next start.")
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            font.pixelSize: Theme.fontSmall
            color: Theme.textSecondary
            visible: text.length > 0
            text: window.startup && window.startup.details.length > 0
                  ? qsTr("Details: %1").arg(window.startup.details) : ""
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: running
            running: window.startup !== null && window.startup.busy
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.spacingL

            Button {
                flat: true
                font.capitalization: Font.MixedCase
                text: qsTr("Quit")
                // Without Retry, Quit is the one answer: the keyboard starts on it.
                focus: !retryButton.visible
                enabled: window.startup !== null
                onClicked: window.startup.quit()
            }
            RaisedButton {
                id: retryButton
                visible: window.startup !== null && window.startup.canRetry
                enabled: window.startup !== null && !window.startup.busy
                icon.source: Theme.icon("refresh")
                text: SharedStrings.retry
                focus: true
                onClicked: window.startup.retry()
            }
        }
    }
}
