import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Clients

// The client form's panel: the side panel of the clients list, and the dashboard's client-form
// screen. Fields on "Infos"; while editing, a "Locations" tab whose changes are sent at once.
Pane {
    id: root

    /// The client to edit (a Client value), or undefined to create one.
    property var client
    /// From the clients list (all optional): after an update, to leave the form, and after a
    /// creation with the new client's id. Without them the form goes back by itself.
    property var savedAction: null
    property var closeAction: null
    property var clientCreatedAction: null

    readonly property bool _inList: typeof savedAction === "function"
    readonly property alias formState: panelState

    padding: 0

    ClientFormContentState {
        id: panelState
        client: root.client
        onSaved: {
            if (typeof root.savedAction === "function")
                root.savedAction()
            else
                root._goBack()
        }
        onClientCreated: clientId => {
            if (typeof root.clientCreatedAction === "function")
                root.clientCreatedAction(clientId)
        }
    }

    function _goBack() {
        if (typeof root.closeAction === "function")
            root.closeAction()
        else
            PanelNavigation.finish(root)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // In the list: the title and a close button.
        RowLayout {
            visible: root._inList
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingXl
            Layout.rightMargin: Theme.spacingS
            Layout.topMargin: Theme.spacingS
            Label {
                Layout.fillWidth: true
                text: panelState.title
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            ToolButton {
                icon.source: Theme.icon("close")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Close")
                Accessible.name: qsTr("Close")
                onClicked: root._goBack()
            }
        }
        // As a page of the dashboard: a back arrow, the title, a thin line.
        RowLayout {
            visible: !root._inList
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingS
            Layout.topMargin: Theme.spacingXs
            Layout.bottomMargin: Theme.spacingXs
            spacing: Theme.spacingS
            ToolButton {
                icon.source: Theme.icon("arrow_back")
                ToolTip.visible: hovered
                ToolTip.text: SharedStrings.cancel
                Accessible.name: SharedStrings.cancel
                onClicked: root._goBack()
            }
            Label {
                Layout.fillWidth: true
                text: panelState.title
                font.pixelSize: Theme.fontHeadline
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
        }
        Rectangle {
            visible: !root._inList
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }

        TabBar {
            id: tabs
            visible: panelState.editing
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingL
            Layout.rightMargin: Theme.spacingL
            currentIndex: panelState.currentTab
            onCurrentIndexChanged: panelState.currentTab = currentIndex
            AppTabButton {
                text: "Infos"
                font.capitalization: Font.MixedCase
            }
            AppTabButton {
                text: qsTr("Locations")
                font.capitalization: Font.MixedCase
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: panelState.loading
                running: visible
            }

            StackLayout {
                anchors.fill: parent
                visible: !panelState.loading
                currentIndex: panelState.editing ? panelState.currentTab : 0

                // Infos: the fields, at most 600 wide, centred, scrolling.
                AppScrollView {
                    id: infosScroll
                    clip: true
                    contentWidth: availableWidth

                    ColumnLayout {
                        width: Math.min(infosScroll.availableWidth - 2 * Theme.spacingXl, 600)
                        x: (infosScroll.availableWidth - width) / 2
                        spacing: Theme.spacingL

                        Item { implicitHeight: Theme.spacingS }
                        ClientInfoFields {
                            Layout.fillWidth: true
                            formState: panelState
                        }
                        FormButtons {
                            Layout.fillWidth: true
                            Layout.bottomMargin: Theme.spacingXl
                            submitText: panelState.submitText
                            busy: panelState.saving
                            onCancelled: root._goBack()
                            onSubmitted: panelState.save()
                        }
                    }
                }

                ClientLocationsTab {
                    formState: panelState
                    onCancelled: root._goBack()
                }
            }
        }
    }
}
