import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Trends

// The trends panel: the range (4, 13, 26 or 52 weeks ending with the current week) and the
// operator over four cards: visits done against planned, quantities by category, the machines
// refilled most and the machines of the current routes not visited for the longest time. A
// note over the cards says which weeks or lists are missing. It draws TrendsContentState.
Pane {
    id: root

    /// From the frame: whether the sidebar is shown (true on stand-alone routes).
    property bool isSidebarVisible: true
    /// From the frame: the function that toggles the sidebar, or null.
    property var toggleSidebar: null
    /// The panel's state (tests and galleries drive it).
    readonly property alias panelState: trendsState

    // TrendsContentState.Chart, in its order.
    readonly property int visitsChart: 0
    readonly property int quantitiesChart: 1
    readonly property int topMachinesChart: 2
    readonly property int staleMachinesTable: 3

    padding: 0

    /// Writes a chart's figures to a file URL as CSV.
    function exportCsv(chart, fileUrl) {
        return trendsState.exportCsvTo(chart, fileUrl)
    }
    /// Grabs a chart's card (title, note and chart) and writes it to a file URL as PNG; the
    /// outcome arrives as a notice once the grab is done.
    function saveImage(chart, fileUrl) {
        const card = [visitsCard, quantitiesCard, topCard, staleCard][chart]
        const started = card.exportArea.grabToImage(result => trendsState.saveImageTo(result.image, fileUrl))
        if (!started)
            trendsState.saveImageTo(undefined, fileUrl)
        return started
    }
    function askFile(chart, image) {
        saveDialog.chart = chart
        saveDialog.image = image
        saveDialog.selectedFile = saveDialog.currentFolder + "/" + trendsState.suggestedFileName(chart, image ? "png" : "csv")
        saveDialog.open()
    }

    TrendsContentState {
        id: trendsState
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            title: qsTr("Trends")
            isSidebarVisible: root.isSidebarVisible
            toggleSidebar: root.toggleSidebar

            titleExtras: [
                BusyIndicator {
                    visible: trendsState.syncing || (trendsState.loading && body.area === body.contentArea)
                    running: visible
                    implicitWidth: 28
                    implicitHeight: 28
                    padding: 2
                },
                // A failed synchronisation alone is not fatal: a discreet line, the reason on hover.
                RowLayout {
                    visible: trendsState.syncFailed && !trendsState.syncing && !trendsState.noticeShown
                             && body.area === body.contentArea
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
                    ToolTip.text: trendsState.syncMessage
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Sync failed") + ": " + trendsState.syncMessage
                }
            ]

            ToolButton {
                icon.source: Theme.icon("refresh")
                ToolTip.visible: hovered || visualFocus
                ToolTip.text: qsTr("Refresh")
                Accessible.name: qsTr("Refresh")
                onClicked: trendsState.refresh()
            }
        }

        // Filter bar: the range and the operator.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingL
            Layout.rightMargin: Theme.spacingL
            Layout.bottomMargin: Theme.spacingS
            spacing: Theme.spacingM

            Label {
                text: qsTr("Range")
                color: Theme.textSecondary
            }
            RangeSelector {
                options: trendsState.rangeOptions
                weeks: trendsState.rangeWeeks
                onChosen: weeks => trendsState.rangeWeeks = weeks
            }
            Item { implicitWidth: Theme.spacingS }
            Label {
                text: qsTr("Operator")
                color: Theme.textSecondary
            }
            ComboBox {
                id: operatorBox
                objectName: "operatorFilter"
                Layout.fillWidth: true
                Layout.minimumWidth: 160
                Layout.maximumWidth: 360
                // "All" (no value), then the operators of the range.
                readonly property var options: [{ text: qsTr("All"), value: "", color: "transparent" }].concat(trendsState.operatorOptions)
                readonly property int filterIndex: options.findIndex(o => o.value === trendsState.operatorFilter)
                textRole: "text"
                valueRole: "value"
                model: options
                currentIndex: Math.max(0, filterIndex)
                // A filter kept through a range without that operator.
                displayText: filterIndex < 0 ? trendsState.operatorFilter : currentText
                onActivated: index => trendsState.operatorFilter = valueAt(index)
                Accessible.name: qsTr("Operator")
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    highlighted: operatorBox.highlightedIndex === index
                    contentItem: RowLayout {
                        spacing: Theme.spacingS
                        Rectangle {
                            implicitWidth: 10
                            implicitHeight: 10
                            radius: 5
                            color: modelData.color
                            visible: modelData.value !== ""
                        }
                        Label {
                            Layout.fillWidth: true
                            text: modelData.text
                            elide: Text.ElideRight
                        }
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            // TrendsContentState.MainArea, in its order.
            readonly property int loadingArea: 0
            readonly property int connectionErrorArea: 1
            readonly property int errorArea: 2
            readonly property int contentArea: 3
            readonly property int area: trendsState.mainArea

            BusyIndicator {
                anchors.centerIn: parent
                visible: body.area === body.loadingArea
                running: visible
            }
            ConnectionErrorView {
                anchors.fill: parent
                visible: body.area === body.connectionErrorArea
                errorType: trendsState.connectionErrorType
                onRetry: trendsState.refresh()
            }
            PanelErrorView {
                anchors.fill: parent
                visible: body.area === body.errorArea
                message: SharedStrings.error + ": " + trendsState.errorText
                onRetry: trendsState.refresh()
            }

            Flickable {
                id: scroller
                objectName: "trendsScroller"
                anchors.fill: parent
                visible: body.area === body.contentArea
                contentHeight: cards.implicitHeight + 2 * Theme.spacingL
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: AppScrollBar {}

                ColumnLayout {
                    id: cards
                    x: Theme.spacingL
                    y: Theme.spacingL
                    width: scroller.width - 2 * Theme.spacingL
                    spacing: Theme.spacingL

                    // What is missing, and why: the usual connection-error words.
                    Rectangle {
                        Layout.fillWidth: true
                        visible: trendsState.noticeShown
                        implicitHeight: notice.implicitHeight + 2 * Theme.spacingM
                        radius: Theme.fieldRadius
                        color: Theme.warningTint
                        border.color: Theme.warningBorder
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: trendsState.noticeTitle + ". " + trendsState.noticeText

                        RowLayout {
                            id: notice
                            // Not filling the band: its height follows the wrapped text.
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: Theme.spacingM
                            spacing: Theme.spacingM
                            AppIcon {
                                Layout.alignment: Qt.AlignTop
                                iconName: !trendsState.noticeIsConnection ? "error_outline"
                                          : trendsState.connectionErrorType === ConnectionErrorType.NoNetwork ? "wifi_off" : "cloud_off"
                                size: 28
                                color: Theme.warning
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    Layout.fillWidth: true
                                    text: trendsState.noticeTitle
                                    font.weight: Font.Bold
                                    wrapMode: Text.Wrap
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: trendsState.noticeText
                                    wrapMode: Text.Wrap
                                    color: Theme.textSecondary
                                }
                            }
                            Button {
                                flat: true
                                font.capitalization: Font.MixedCase
                                icon.source: Theme.icon("refresh")
                                text: SharedStrings.retry
                                onClicked: trendsState.refresh()
                            }
                        }
                    }

                    TrendsCard {
                        id: visitsCard
                        Layout.fillWidth: true
                        Layout.preferredHeight: 400
                        title: qsTr("Visits done against planned")
                        note: qsTr("Visited machines in percent of the planned ones, per ISO week.")
                        onSaveImageRequested: root.askFile(root.visitsChart, true)
                        onSaveCsvRequested: root.askFile(root.visitsChart, false)
                        VisitsChart {
                            anchors.fill: parent
                            trends: trendsState
                        }
                    }

                    TrendsCard {
                        id: quantitiesCard
                        Layout.fillWidth: true
                        Layout.preferredHeight: 420
                        title: qsTr("Quantities refilled per week")
                        note: trendsState.quantityUnit === ""
                              ? qsTr("Each item is counted in its own unit.")
                              : qsTr("Shown in %1, by item category. Each refill is counted in its item's unit, converted with the item's conversion factor where the units differ; grams are shown as kilograms and millilitres as litres.").arg(trendsState.quantityUnit)
                        onSaveImageRequested: root.askFile(root.quantitiesChart, true)
                        onSaveCsvRequested: root.askFile(root.quantitiesChart, false)
                        headerExtras: [
                            Label {
                                visible: trendsState.quantityUnits.length > 1
                                text: qsTr("Unit")
                                color: Theme.textSecondary
                            },
                            ComboBox {
                                objectName: "unitChoice"
                                visible: trendsState.quantityUnits.length > 1
                                implicitWidth: 110
                                model: trendsState.quantityUnits
                                currentIndex: trendsState.quantityUnits.indexOf(trendsState.quantityUnit)
                                onActivated: index => trendsState.quantityUnit = trendsState.quantityUnits[index]
                                Accessible.name: qsTr("Unit")
                            }
                        ]
                        QuantitiesChart {
                            anchors.fill: parent
                            trends: trendsState
                        }
                    }

                    GridLayout {
                        Layout.fillWidth: true
                        columns: cards.width >= 960 ? 2 : 1
                        columnSpacing: Theme.spacingL
                        rowSpacing: Theme.spacingL

                        TrendsCard {
                            id: topCard
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.preferredHeight: 420
                            title: qsTr("Machines refilled most")
                            note: qsTr("The ten machines with the most refilling visits in these weeks.")
                            onSaveImageRequested: root.askFile(root.topMachinesChart, true)
                            onSaveCsvRequested: root.askFile(root.topMachinesChart, false)
                            TopMachinesChart {
                                objectName: "topMachinesChart"
                                anchors.fill: parent
                                trends: trendsState
                            }
                        }
                        TrendsCard {
                            id: staleCard
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.preferredHeight: 420
                            title: qsTr("Not visited for the longest time")
                            note: qsTr("The machines of this week's routes, by weeks since their last visit in these weeks.")
                            savesImage: false
                            onSaveCsvRequested: root.askFile(root.staleMachinesTable, false)
                            StaleMachinesTable {
                                anchors.fill: parent
                                trends: trendsState
                            }
                        }
                    }
                }
            }
        }
    }

    FileDialog {
        id: saveDialog
        property int chart: 0
        property bool image: false
        title: image ? qsTr("Save the chart as PNG") : qsTr("Save the figures as CSV")
        fileMode: FileDialog.SaveFile
        defaultSuffix: image ? "png" : "csv"
        nameFilters: image ? [qsTr("PNG images (*.png)")] : [qsTr("CSV files (*.csv)")]
        onAccepted: image ? root.saveImage(chart, selectedFile) : root.exportCsv(chart, selectedFile)
    }
}
