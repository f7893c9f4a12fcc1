import QtQuick
import Tournel.App
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// Stands in for a feature's panel until the feature provides it: its header and its title.
Pane {
    id: root

    /// The screen it stands in for; its title follows the interface language.
    property int screenIndex: 0
    readonly property string title: Retranslation.revision, RouteTable.screenTitle(screenIndex)
    property bool isSidebarVisible: true
    property var toggleSidebar: null
    // Inputs of particular panels, accepted and unused here.
    property var openPlanning: null
    property var navigate: null
    property var planningNavigate: null
    property var client
    property var machine
    property var existingSerials: []

    padding: 0

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            title: root.title
            isSidebarVisible: root.isSidebarVisible
            toggleSidebar: root.toggleSidebar
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.centerIn: parent
                spacing: Theme.spacingL
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    iconName: "construction"
                    size: 64
                    color: Theme.iconMuted
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: root.title
                    color: Theme.textSecondary
                    font.pixelSize: Theme.fontTitle
                }
            }
        }
    }
}
