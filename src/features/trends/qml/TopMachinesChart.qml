import QtQuick
import QtQuick.Controls
import QtCharts
import Tournel.Ui
import Tournel.Trends

// The ten machines refilled most in the range, as horizontal bars, the most refilled at the
// top. Pointing at a bar, or choosing it with Up and Down once the chart has the focus, shows
// its figures.
Item {
    id: root

    required property TrendsContentState trends

    /// The bar shown in the tooltip (bottom bar 0), -1 for none.
    property int selectedIndex: -1
    readonly property string readoutText: selectedIndex >= 0
        ? (Retranslation.revision, trends.machineReadout(selectedIndex)) : ""
    property bool hovering: false

    activeFocusOnTab: true
    Accessible.role: Accessible.Chart
    Accessible.name: qsTr("Machines refilled most")
    Accessible.description: readoutText

    function rebuild() {
        chart.removeAllSeries()
        selectedIndex = -1
        const machines = trends.topMachines
        axisY.categories = machines.map(m => m.label)
        axisX.max = Math.max(1, trends.topMachinesMax)
        axisX.applyNiceNumbers()
        axisX.min = 0
        if (machines.length === 0)
            return
        const series = chart.createSeries(ChartView.SeriesTypeHorizontalBar, "", axisX, axisY)
        series.barWidth = 0.7
        const set = series.append(qsTr("Refills"), machines.map(m => m.refills))
        set.color = Theme.accent
        set.borderColor = Theme.accent
        series.hovered.connect((status, index) => {
            root.hovering = status
            if (status)
                root.selectedIndex = index
        })
    }
    function step(delta) {
        const n = trends.topMachines.length
        if (n === 0)
            return
        const from = selectedIndex < 0 ? (delta > 0 ? -1 : n) : selectedIndex
        selectedIndex = Math.max(0, Math.min(n - 1, from + delta))
    }
    Keys.onUpPressed: step(1)
    Keys.onDownPressed: step(-1)
    Keys.onEscapePressed: selectedIndex = -1
    onActiveFocusChanged: if (activeFocus && selectedIndex < 0) selectedIndex = trends.topMachines.length - 1

    Connections {
        target: root.trends
        function onChartsChanged() { root.rebuild() }
    }
    Component.onCompleted: rebuild()

    ChartView {
        id: chart
        anchors.fill: parent
        antialiasing: true
        legend.visible: false
        backgroundColor: "transparent"
        plotAreaColor: "transparent"
        animationOptions: ChartView.NoAnimation
        margins { top: 4; bottom: 0; left: 0; right: 4 }

        ValueAxis {
            id: axisX
            min: 0
            max: 1
            labelFormat: "%d"
            labelsColor: Theme.textSecondary
            labelsFont.pixelSize: 11
            gridLineColor: Theme.divider
            color: Theme.divider
            titleText: qsTr("Refills")
            titleFont.pixelSize: 11
            titleBrush: Theme.textSecondary
        }
        BarCategoryAxis {
            id: axisY
            labelsColor: Theme.textPrimary
            labelsFont.pixelSize: 11
            gridVisible: false
            color: Theme.divider
        }
    }

    // The chosen bar's row.
    Rectangle {
        readonly property int count: Math.max(1, root.trends.topMachines.length)
        visible: root.selectedIndex >= 0 && (root.hovering || root.activeFocus)
        x: chart.plotArea.x
        width: chart.plotArea.width
        height: chart.plotArea.height / count
        y: chart.plotArea.y + chart.plotArea.height - (root.selectedIndex + 1) * height
        color: Theme.primaryTint(0.06)
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? Theme.accent : Theme.primaryTint(0.35)
    }

    Label {
        anchors.centerIn: parent
        visible: root.trends.topMachines.length === 0
        text: qsTr("No refills in these weeks")
        color: Theme.textSecondary
    }

    ChartTip {
        visible: root.readoutText !== "" && (root.hovering || root.activeFocus)
        text: root.readoutText
        anchorX: chart.plotArea.x + chart.plotArea.width / 3
        anchorY: chart.plotArea.y + chart.plotArea.height * (1 - root.selectedIndex / Math.max(1, root.trends.topMachines.length))
    }

    Rectangle {
        anchors.fill: parent
        visible: root.activeFocus
        color: "transparent"
        radius: 4
        border.width: 1
        border.color: Theme.accent
    }
}
