import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Planning
import Tournel.DayPlans

// The day plans panel: for the displayed week, one tab per operator with a route, the days of
// the week with their number of stops, and for the chosen day the stops in the order of the
// drive (left) and on the map (right). Everything it shows and decides comes from
// DayPlansScreenContentState and the planning controller.
Pane {
    id: root

    /// From the frame: whether the sidebar is shown (true on stand-alone routes).
    property bool isSidebarVisible: true
    /// From the frame: the function that toggles the sidebar, or null.
    property var toggleSidebar: null
    /// From the frame: opens another planning panel by name, or null on the stand-alone page.
    property var planningNavigate: null

    readonly property var controller: RoutePlanningController
    property alias panelState: panelState

    padding: 0

    DayPlansScreenContentState {
        id: panelState
        controller: RoutePlanningController
        Component.onCompleted: reloadReferences()
        onPrintFinished: (path) => {
            if (path !== "")
                Qt.openUrlExternally(sheetDialog.selectedFile)
        }
    }

    function _back() {
        if (typeof root.planningNavigate === "function")
            root.planningNavigate("dashboard")
        else
            Navigator.back()
    }

    readonly property var tabs: panelState.operatorTabs
    function _syncTab() {
        for (let i = 0; i < tabs.length; ++i) {
            if (tabs[i].operatorId === panelState.selectedOperatorId) {
                if (tabBar.currentIndex !== i)
                    tabBar.currentIndex = i
                return
            }
        }
    }
    onTabsChanged: _syncTab()
    Connections {
        target: panelState
        function onDayChanged() { root._syncTab() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header: menu, back, title, week, settings, print, refresh.
        Pane {
            Layout.fillWidth: true
            padding: Theme.spacingL
            topPadding: Theme.spacingXs
            bottomPadding: Theme.spacingXs
            RowLayout {
                anchors.fill: parent
                spacing: Theme.spacingS
                Item { implicitHeight: 48 }
                ToolButton {
                    visible: !root.isSidebarVisible && typeof root.toggleSidebar === "function"
                    icon.source: Theme.icon("menu")
                    ToolTip.visible: hovered
                    ToolTip.text: SharedStrings.showMenu
                    Accessible.name: SharedStrings.showMenu
                    onClicked: root.toggleSidebar()
                }
                ToolButton {
                    icon.source: Theme.icon("arrow_back")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Back to the routes")
                    Accessible.name: qsTr("Back to the routes")
                    onClicked: root._back()
                }
                Label {
                    text: qsTr("Day plans")
                    font.pixelSize: Theme.fontHeadline
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                BusyIndicator {
                    visible: panelState.isPrinting
                    running: visible
                    implicitWidth: 32
                    implicitHeight: 32
                }
                WeekSelector {
                    year: root.controller.selectedYear
                    weekNumber: root.controller.selectedWeek
                    onPrevious: root.controller.goToPreviousWeek()
                    onNext: root.controller.goToNextWeek()
                    onWeekSelected: (year, week) => root.controller.goToWeek(year, week)
                }
                ToolButton {
                    icon.source: Theme.icon("tune")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Depot and times")
                    Accessible.name: qsTr("Depot and times")
                    onClicked: settingsDialog.openWith(panelState)
                }
                ToolButton {
                    icon.source: Theme.featureIcon("Planning", "print")
                    enabled: root.controller.hasState && !panelState.isPrinting && root.tabs.length > 0
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Print day sheets")
                    Accessible.name: qsTr("Print day sheets")
                    onClicked: {
                        sheetDialog.selectedFile = "file:///" + panelState.daySheetsFileName()
                        sheetDialog.open()
                    }
                }
                ToolButton {
                    icon.source: Theme.icon("refresh")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Refresh")
                    Accessible.name: qsTr("Refresh")
                    onClicked: {
                        root.controller.refresh()
                        panelState.reloadReferences()
                    }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.divider }

        TabBar {
            id: tabBar
            Layout.fillWidth: true
            visible: !body.busy && root.tabs.length > 0
            onCurrentIndexChanged: {
                if (currentIndex >= 0 && currentIndex < root.tabs.length)
                    panelState.selectedOperatorId = root.tabs[currentIndex].operatorId
            }
            Repeater {
                model: root.tabs
                delegate: TabButton {
                    id: tab
                    required property var modelData
                    width: implicitWidth
                    Accessible.name: modelData.name
                    contentItem: RowLayout {
                        spacing: Theme.spacingS
                        Rectangle { implicitWidth: 10; implicitHeight: 10; radius: 5; color: tab.modelData.color }
                        Label {
                            text: tab.modelData.name
                            color: tab.checked ? Theme.accent : Theme.textStrong
                            font.bold: tab.checked
                        }
                    }
                }
            }
        }

        // The days of the week, each with its number of stops.
        Flow {
            id: dayChips
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingL
            Layout.rightMargin: Theme.spacingL
            Layout.topMargin: Theme.spacingS
            Layout.bottomMargin: Theme.spacingS
            visible: tabBar.visible
            spacing: Theme.spacingS
            Repeater {
                model: panelState.dayChips
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    readonly property bool selected: panelState.selectedDay === modelData.day
                    checkable: true
                    checked: selected
                    focusPolicy: Qt.StrongFocus
                    leftPadding: Theme.spacingM
                    rightPadding: Theme.spacingM
                    topPadding: Theme.spacingXs + 2
                    bottomPadding: Theme.spacingXs + 2
                    Accessible.name: qsTr("%1: %n stop(s)", "", modelData.count).arg(modelData.name)
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: selected
                    onClicked: panelState.selectedDay = modelData.day
                    Keys.onReturnPressed: panelState.selectedDay = modelData.day
                    background: Rectangle {
                        radius: height / 2
                        color: chip.selected ? Theme.accent : chip.hovered ? Theme.hoverTint : "transparent"
                        border.color: chip.visualFocus ? Theme.accent : chip.selected ? Theme.accent : Theme.fieldBorder
                        border.width: chip.visualFocus ? 2 : 1
                    }
                    contentItem: RowLayout {
                        spacing: Theme.spacingS
                        Label {
                            text: chip.modelData.label
                            color: chip.selected ? Theme.textOnPrimary : Theme.textStrong
                            font.bold: chip.selected
                        }
                        Rectangle {
                            implicitWidth: Math.max(20, countLabel.implicitWidth + 10)
                            implicitHeight: 20
                            radius: 10
                            color: chip.selected ? Qt.rgba(1, 1, 1, 0.25) : Theme.countPill
                            Label {
                                id: countLabel
                                anchors.centerIn: parent
                                text: chip.modelData.count
                                font.pixelSize: Theme.fontSmall
                                font.bold: true
                                color: chip.selected ? Theme.textOnPrimary : Theme.countPillText
                            }
                        }
                    }
                    opacity: chip.modelData.count > 0 || chip.selected ? 1 : 0.55
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.divider; visible: tabBar.visible }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            readonly property bool busy: root.controller.isLoading || panelState.isLoadingReferences
            readonly property bool failed: !busy && root.controller.errorMessage !== ""
            readonly property bool referencesFailed: !busy && !failed && panelState.referencesError !== ""
            readonly property bool noRoute: !busy && !failed && !referencesFailed && root.tabs.length === 0

            BusyIndicator { anchors.centerIn: parent; visible: body.busy; running: visible }
            PanelErrorView {
                anchors.fill: parent
                visible: body.failed
                message: SharedStrings.error + ": " + root.controller.errorMessage
                onRetry: root.controller.refresh()
            }
            PanelErrorView {
                anchors.fill: parent
                visible: body.referencesFailed
                message: SharedStrings.error + ": " + panelState.referencesError
                onRetry: panelState.reloadReferences()
            }
            Label {
                anchors.centerIn: parent
                visible: body.noRoute
                width: Math.min(parent.width - 48, 520)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("No operator has a route this week. Attribute clients first in the Attribution screen.")
                color: Theme.textSecondary
            }

            SplitView {
                anchors.fill: parent
                visible: !body.busy && !body.failed && !body.referencesFailed && !body.noRoute
                orientation: Qt.Horizontal

                DayStopList {
                    SplitView.preferredWidth: Math.max(420, root.width * 0.45)
                    SplitView.minimumWidth: 320
                    panelState: panelState
                    onSettingsRequested: settingsDialog.openWith(panelState)
                }
                DayPlanMap {
                    SplitView.fillWidth: true
                    SplitView.minimumWidth: 240
                    panelState: panelState
                }
            }
        }
    }

    DayPlanSettingsDialog {
        id: settingsDialog
        parent: Overlay.overlay
    }

    FileDialog {
        id: sheetDialog
        title: qsTr("Save the day sheets")
        fileMode: FileDialog.SaveFile
        nameFilters: [qsTr("PDF files (*.pdf)")]
        onAccepted: panelState.printDaySheets(selectedFile.toString())
    }
}
