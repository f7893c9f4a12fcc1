import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Home

// The home panel: the header with "Refresh", then the clients, machines and routes cards with
// their warnings, the quick actions and the operators. The whole content scrolls as one; the
// operators' chips are the view's cells, so a long list stays cheap.
Pane {
    id: root

    /// From the frame: whether the sidebar is shown.
    property bool isSidebarVisible: true
    /// From the frame: the function that toggles the sidebar, or null.
    property var toggleSidebar: null
    /// From the frame: opens the planning dashboard, or null.
    property var openPlanning: null
    /// From the frame: navigates to a screen index, or null (the cards then do nothing).
    property var navigate: null

    readonly property bool _failed: homeState.failure.failed
    readonly property bool _connectionFailed: _failed && homeState.failure.isConnectionError
    readonly property bool _canNavigate: typeof navigate === "function"
    // The card icons' colours: green, orange, purple (lighter shades on the dark theme).
    readonly property color _clientsColor: Theme.dark ? "#81C784" : "#43A047"
    readonly property color _machinesColor: Theme.dark ? "#FFB74D" : "#FB8C00"
    readonly property color _routesColor: Theme.dark ? "#CE93D8" : "#8E24AA"

    padding: 0

    HomeDashboardContentState {
        id: homeState
    }

    function _openScreen(index) {
        if (_canNavigate)
            navigate(index)
    }
    // The forms open inside the frame, through its navigation.
    function _openForm(index, route) {
        const frame = PanelNavigation.find(root)
        if (frame)
            frame.navigate(index)
        else
            Navigator.pushNamed(route)
    }
    function _newRoute() {
        if (typeof openPlanning === "function")
            openPlanning()
        else
            Navigator.pushNamed("/planning")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            title: qsTr("Dashboard")
            isSidebarVisible: root.isSidebarVisible
            toggleSidebar: root.toggleSidebar

            ToolButton {
                icon.source: Theme.icon("refresh")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh")
                Accessible.name: qsTr("Refresh")
                onClicked: homeState.reload()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }
        OfflineBanner {
            Layout.fillWidth: true
            offline: homeState.offline
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: homeState.loading
                running: visible
            }
            ConnectionErrorView {
                anchors.fill: parent
                visible: !homeState.loading && root._connectionFailed
                errorType: root._failed ? homeState.failure.errorType : ConnectionErrorType.ServerUnavailable
                onRetry: homeState.reload()
            }
            HomeLoadErrorView {
                anchors.fill: parent
                visible: !homeState.loading && root._failed && !root._connectionFailed
                text: root._failed ? homeState.failure.text : ""
                onRetry: homeState.reload()
            }

            GridView {
                id: grid

                readonly property real availableWidth: width - leftMargin - rightMargin
                readonly property int columns: Math.max(1, Math.floor(availableWidth / 220))

                anchors.fill: parent
                visible: homeState.contentShown
                clip: true
                leftMargin: Theme.spacingXl
                rightMargin: Theme.spacingXl
                topMargin: Theme.spacingXl
                bottomMargin: Theme.spacingXl
                cellWidth: availableWidth / columns
                cellHeight: 36 + Theme.spacingS
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                model: homeState.operators

                header: ColumnLayout {
                    width: grid.availableWidth
                    spacing: Theme.spacingL

                    // The three cards side by side, wrapping on narrow windows.
                    Flow {
                        id: cards

                        readonly property int columns: width >= 3 * 240 + 2 * spacing ? 3
                                                     : width >= 2 * 240 + spacing ? 2 : 1
                        readonly property real cardWidth: (width - (columns - 1) * spacing) / columns

                        Layout.fillWidth: true
                        spacing: Theme.spacingL

                        HomeSummaryCard {
                            width: cards.cardWidth
                            iconName: "people"
                            iconColor: root._clientsColor
                            total: homeState.clientsTotal
                            label: "Clients"
                            badges: homeState.clientBadges
                            interactive: root._canNavigate
                            onClicked: root._openScreen(Screens.Clients)
                        }
                        HomeSummaryCard {
                            width: cards.cardWidth
                            iconName: "local_cafe"
                            iconColor: root._machinesColor
                            total: homeState.machinesTotal
                            label: "Machines"
                            badges: homeState.machineBadges
                            interactive: root._canNavigate
                            onClicked: root._openScreen(Screens.Machines)
                        }
                        HomeSummaryCard {
                            width: cards.cardWidth
                            iconName: "map"
                            iconColor: root._routesColor
                            total: homeState.routesTotal
                            label: "Routes"
                            badges: homeState.routeBadges
                            interactive: root._canNavigate
                            onClicked: root._openScreen(Screens.Planning)
                        }
                    }

                    Label {
                        Layout.topMargin: Theme.spacingS
                        text: qsTr("Quick Actions")
                        font.pixelSize: Theme.fontTitle
                        font.weight: Font.Bold
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Theme.spacingM

                        RaisedButton {
                            icon.source: Theme.icon("add")
                            text: qsTr("New client")
                            onClicked: root._openForm(Screens.ClientForm, "/clients/new")
                        }
                        RaisedButton {
                            icon.source: Theme.icon("add")
                            text: qsTr("New machine")
                            onClicked: root._openForm(Screens.MachineForm, "/machines/new")
                        }
                        RaisedButton {
                            icon.source: Theme.icon("add")
                            text: qsTr("New route")
                            onClicked: root._newRoute()
                        }
                    }

                    RowLayout {
                        Layout.topMargin: Theme.spacingS
                        spacing: Theme.spacingS
                        AppIcon {
                            iconName: "person"
                            color: Theme.textStrong
                        }
                        Label {
                            text: qsTr("Operators")
                            font.pixelSize: Theme.fontTitle
                            font.weight: Font.Bold
                        }
                        CountPill {
                            visible: grid.count > 0
                            count: grid.count
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        Layout.topMargin: -Theme.spacingS
                        wrapMode: Text.Wrap
                        text: qsTr("Operators are managed in Solvane. If an operator is missing, create them first using the Solvane mobile app.")
                        font.pixelSize: Theme.fontSmall
                        color: Theme.textSecondary
                    }
                    Label {
                        visible: grid.count === 0
                        text: qsTr("No operators")
                        color: Theme.textSecondary
                    }
                    // Room between the header and the first row of chips.
                    Item {
                        implicitHeight: 0
                    }
                }

                delegate: Item {
                    required property string name
                    required property string initial
                    width: grid.cellWidth
                    height: grid.cellHeight
                    OperatorChip {
                        name: parent.name
                        initial: parent.initial
                        width: Math.min(implicitWidth, parent.width - Theme.spacingS)
                    }
                }
            }
        }
    }
}
