import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Refills

// The refills history panel: the week selector, the operator filter and "Reset" over the
// operators pane (operators, their days and clients) and the details pane (the selected
// client's machine visits with their items by category). It draws RefillsHistoryContentState.
Pane {
    id: root

    /// From the frame: whether the sidebar is shown (true on stand-alone routes).
    property bool isSidebarVisible: true
    /// From the frame: the function that toggles the sidebar, or null.
    property var toggleSidebar: null
    /// The panel's state (tests and galleries drive it).
    readonly property alias panelState: historyState

    padding: 0

    /// Writes the shown week to a file URL as CSV (the export dialog's choice).
    function exportTo(fileUrl) {
        return historyState.exportCsvTo(fileUrl)
    }

    RefillsHistoryContentState {
        id: historyState
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            title: qsTr("Refills History")
            isSidebarVisible: root.isSidebarVisible
            toggleSidebar: root.toggleSidebar

            titleExtras: [
                BusyIndicator {
                    visible: historyState.syncing
                    running: visible
                    implicitWidth: 28
                    implicitHeight: 28
                    padding: 2
                },
                // A failed synchronisation is not fatal: a discreet line, the reason on hover.
                RowLayout {
                    id: syncFailure
                    visible: historyState.syncFailed && !historyState.syncing
                    spacing: Theme.spacingXs
                    Layout.maximumWidth: 280
                    AppIcon {
                        iconName: "cloud_off"
                        size: 16
                        color: Theme.warning
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Sync failed")
                        font.pixelSize: Theme.fontSmall
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                    HoverHandler {
                        id: syncHover
                    }
                    ToolTip.visible: syncHover.hovered
                    ToolTip.text: historyState.syncMessage
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Sync failed") + ": " + historyState.syncMessage
                }
            ]

            Button {
                flat: true
                font.capitalization: Font.MixedCase
                text: qsTr("Export CSV")
                icon.source: Theme.featureIcon("Refills", "file_download")
                enabled: body.area === body.contentArea
                onClicked: {
                    exportDialog.selectedFile = exportDialog.currentFolder + "/" + historyState.suggestedCsvName()
                    exportDialog.open()
                }
            }
            ToolButton {
                icon.source: Theme.icon("refresh")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh")
                Accessible.name: qsTr("Refresh")
                onClicked: historyState.refresh()
            }
        }

        // Filter bar: week, operator, reset.
        RowLayout {
            id: filterBar
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingL
            Layout.rightMargin: Theme.spacingL
            Layout.bottomMargin: Theme.spacingS
            spacing: Theme.spacingM

            WeekSelector {
                visible: historyState.hasSelectedWeek
                year: historyState.selectedYear
                weekNumber: historyState.selectedWeek
                onPrevious: historyState.goToPreviousWeek()
                onNext: historyState.goToNextWeek()
                onWeekSelected: (year, week) => historyState.goToWeek(year, week)
            }
            Label {
                text: qsTr("Operator")
                color: Theme.textSecondary
            }
            ComboBox {
                id: operatorBox
                objectName: "operatorFilter"
                Layout.fillWidth: true
                Layout.minimumWidth: 160
                // "All" (no value), then the week's operators.
                readonly property var options: [{ text: qsTr("All"), value: "" }].concat(historyState.operatorOptions)
                readonly property int filterIndex: options.findIndex(o => o.value === historyState.operatorFilter)
                textRole: "text"
                valueRole: "value"
                model: options
                currentIndex: Math.max(0, filterIndex)
                // A filter kept through a refresh whose week no longer has that operator.
                displayText: filterIndex < 0 ? historyState.operatorFilter : currentText
                onActivated: index => historyState.operatorFilter = valueAt(index)
                Accessible.name: qsTr("Operator")
            }
            Button {
                flat: true
                font.capitalization: Font.MixedCase
                text: qsTr("Reset")
                icon.source: Theme.icon("close")
                onClicked: historyState.resetFilters()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }
        OfflineBanner {
            Layout.fillWidth: true
            offline: historyState.offline
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            // RefillsHistoryContentState.MainArea, in its order.
            readonly property int loadingArea: 0
            readonly property int connectionErrorArea: 1
            readonly property int errorArea: 2
            readonly property int contentArea: 3
            readonly property int emptyArea: 4
            readonly property int area: historyState.mainArea

            BusyIndicator {
                anchors.centerIn: parent
                visible: body.area === body.loadingArea
                running: visible
            }
            ConnectionErrorView {
                anchors.fill: parent
                visible: body.area === body.connectionErrorArea
                errorType: historyState.connectionErrorType
                onRetry: historyState.retry()
            }
            PanelErrorView {
                anchors.fill: parent
                visible: body.area === body.errorArea
                message: SharedStrings.error + ": " + historyState.errorText
                onRetry: historyState.retry()
            }
            ColumnLayout {
                anchors.centerIn: parent
                visible: body.area === body.emptyArea
                spacing: Theme.spacingS
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    iconName: "local_shipping"
                    size: 64
                    color: Theme.iconMuted
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("No refills found")
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.DemiBold
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Change filters to see other results")
                    color: Theme.textSecondary
                }
            }

            RowLayout {
                anchors.fill: parent
                spacing: 0
                visible: body.area === body.contentArea

                ListView {
                    id: overviewList
                    objectName: "overviewList"
                    Layout.preferredWidth: 1
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    bottomMargin: Theme.spacingL
                    model: historyState.overview
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    delegate: RefillsOverviewRow {
                        required property string operatorId
                        required property string date
                        required property string clientId
                        width: overviewList.width
                        onClicked: historyState.selectClient(operatorId, date, clientId)
                    }
                }
                Rectangle {
                    Layout.fillHeight: true
                    implicitWidth: 1
                    color: Theme.divider
                }
                Item {
                    Layout.preferredWidth: 1
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    // No client selected.
                    ColumnLayout {
                        anchors.centerIn: parent
                        visible: !historyState.hasClientSelection
                        spacing: Theme.spacingS
                        AppIcon {
                            Layout.alignment: Qt.AlignHCenter
                            source: Theme.featureIcon("Refills", "touch_app")
                            size: 64
                            color: Theme.iconMuted
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: qsTr("Select a client")
                            font.pixelSize: Theme.fontTitle
                            font.weight: Font.DemiBold
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: qsTr("to see visit details")
                            color: Theme.textSecondary
                        }
                    }

                    ColumnLayout {
                        anchors.fill: parent
                        visible: historyState.hasClientSelection
                        spacing: 0

                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.margins: Theme.spacingL
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: historyState.detailDate
                                color: Theme.textSecondary
                                elide: Text.ElideRight
                            }
                            Label {
                                Layout.fillWidth: true
                                text: historyState.detailOperatorName
                                color: Theme.textSecondary
                                elide: Text.ElideRight
                            }
                            Label {
                                Layout.fillWidth: true
                                text: historyState.detailClientName
                                font.pixelSize: Theme.fontTitle
                                font.weight: Font.Bold
                                elide: Text.ElideRight
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: historyState.detailClientAddress !== ""
                                text: historyState.detailClientAddress
                                color: Theme.textSecondary
                                wrapMode: Text.Wrap
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: Theme.divider
                        }
                        ListView {
                            id: visitList
                            objectName: "visitList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            clip: true
                            topMargin: Theme.spacingL
                            bottomMargin: Theme.spacingL
                            leftMargin: Theme.spacingL
                            rightMargin: Theme.spacingL
                            spacing: Theme.spacingM
                            model: historyState.visits
                            boundsBehavior: Flickable.StopAtBounds
                            ScrollBar.vertical: ScrollBar {}
                            delegate: RefillVisitCard {
                                width: visitList.width - visitList.leftMargin - visitList.rightMargin
                            }

                            Label {
                                anchors.centerIn: parent
                                visible: visitList.count === 0
                                text: qsTr("No visits")
                                color: Theme.textSecondary
                            }
                        }
                    }
                }
            }
        }
    }

    FileDialog {
        id: exportDialog
        title: qsTr("Export the week as CSV")
        fileMode: FileDialog.SaveFile
        defaultSuffix: "csv"
        nameFilters: [qsTr("CSV files (*.csv)")]
        onAccepted: root.exportTo(selectedFile)
    }
}
