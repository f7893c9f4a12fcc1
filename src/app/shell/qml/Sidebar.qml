import QtQuick
import Tournel.App
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// The sidebar of the main frame: product name, main entries, the Configuration section, the bin,
// about, the signed-in employee and logout.
Rectangle {
    id: root

    required property DashboardScreenState frame
    property string employeeName
    /// The Configuration section; starts closed and opens itself on a configuration index.
    property bool configurationOpen: false
    readonly property int currentIndex: frame.currentIndex

    signal selected(int index)
    signal hideRequested()
    signal logoutRequested()

    color: Theme.sidebarBackground
    implicitWidth: Theme.sidebarWidth

    function _openConfigurationIfNeeded() {
        if (!configurationOpen && frame.isConfigurationIndex(currentIndex))
            Qt.callLater(() => { root.configurationOpen = true })
    }
    onCurrentIndexChanged: _openConfigurationIfNeeded()
    onConfigurationOpenChanged: _openConfigurationIfNeeded()
    Component.onCompleted: _openConfigurationIfNeeded()

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: Theme.spacingS
        anchors.bottomMargin: Theme.spacingS
        spacing: 0

        ToolButton {
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: Theme.spacingXs
            icon.source: Theme.icon("menu_open")
            icon.color: Theme.sidebarText
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Hide menu")
            Accessible.name: qsTr("Hide menu")
            onClicked: root.hideRequested()
        }

        RowLayout {
            Layout.leftMargin: Theme.spacingXl
            Layout.rightMargin: Theme.spacingL
            Layout.bottomMargin: Theme.spacingL
            spacing: Theme.spacingM
            AppIcon {
                iconName: "local_shipping"
                size: 32
                color: Theme.sidebarText
            }
            Label {
                text: "Tournel"
                color: Theme.sidebarText
                font.pixelSize: 22
                font.bold: true
            }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: entries.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}

            ColumnLayout {
                id: entries
                width: parent.width
                spacing: 2

                SidebarEntryList {
                    frame: root.frame
                    section: Screens.MainSection
                    onSelected: index => root.selected(index)
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spacingL
                    Layout.rightMargin: Theme.spacingL
                    Layout.topMargin: Theme.spacingS
                    Layout.bottomMargin: Theme.spacingS
                    implicitHeight: 1
                    color: Theme.sidebarDivider
                }

                SidebarEntry {
                    iconName: "tune"
                    text: "Configuration"
                    trailingIconName: root.configurationOpen ? "expand_less" : "expand_more"
                    selected: root.frame.isConfigurationIndex(root.currentIndex)
                    onClicked: root.configurationOpen = !root.configurationOpen
                }
                ColumnLayout {
                    visible: root.configurationOpen
                    Layout.fillWidth: true
                    spacing: 2

                    SidebarEntryList {
                        frame: root.frame
                        section: Screens.ConfigurationSection
                        indent: true
                        onSelected: index => root.selected(index)
                    }
                }

                SidebarEntryList {
                    frame: root.frame
                    section: Screens.BinSection
                    onSelected: index => root.selected(index)
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingL
            Layout.rightMargin: Theme.spacingL
            Layout.bottomMargin: Theme.spacingS
            implicitHeight: 1
            color: Theme.sidebarDivider
        }
        SidebarEntryList {
            frame: root.frame
            section: Screens.BottomSection
            onSelected: index => root.selected(index)
        }
        RowLayout {
            visible: root.employeeName.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingXl
            Layout.rightMargin: Theme.spacingL
            Layout.topMargin: Theme.spacingS
            Layout.bottomMargin: Theme.spacingS
            spacing: Theme.spacingM
            AppIcon {
                iconName: "person"
                size: 20
                color: Theme.sidebarTextMuted
            }
            Label {
                Layout.fillWidth: true
                text: root.employeeName
                color: Theme.sidebarTextMuted
                elide: Text.ElideRight
            }
        }
        SidebarEntry {
            iconName: "logout"
            text: qsTr("Logout")
            onClicked: root.logoutRequested()
        }
    }
}
