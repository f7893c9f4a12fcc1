import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Tournel.Ui
import Tournel.Trends
import "TrendsAxis.js" as TrendsAxis

// Visits done against planned per week: one line per operator in the operator's colour and the
// company total in bold, in percent of the planned machines. A week without a ratio (a gap, or
// nothing planned) breaks the lines; the gaps are shaded by the overlay.
ColumnLayout {
    id: root

    required property TrendsContentState trends

    spacing: Theme.spacingS

    /// The legend's entries, from the state's lines.
    function legendEntries() {
        return trends.visitLines.map(l => ({ name: l.name, color: l.total ? Theme.primary : l.color, bold: l.total }))
    }

    function rebuild() {
        chart.removeAllSeries()
        const labels = trends.weekLabels
        TrendsAxis.fillWeekAxis(axisX, labels, trends.labelStep)
        axisY.max = trends.visitsMax
        axisY.tickCount = Math.round(trends.visitsMax / 20) + 1
        for (const line of trends.visitLines) {
            for (const segment of line.segments) {
                const series = chart.createSeries(ChartView.SeriesTypeLine, line.name, axisX, axisY)
                series.color = line.total ? Theme.primary : line.color
                series.width = line.total ? 4 : 2
                series.pointsVisible = true
                series.markerSize = line.total ? 7 : 5
                for (const p of segment)
                    series.append(p.x, p.y)
            }
        }
        legend.entries = legendEntries()
    }

    Connections {
        target: root.trends
        function onChartsChanged() { root.rebuild() }
    }
    Component.onCompleted: rebuild()

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        ChartView {
            id: chart
            anchors.fill: parent
            antialiasing: true
            legend.visible: false
            backgroundColor: "transparent"
            plotAreaColor: "transparent"
            animationOptions: ChartView.NoAnimation
            margins { top: 4; bottom: 0; left: 0; right: 4 }

            CategoryAxis {
                id: axisX
                min: -0.5
                max: Math.max(0.5, root.trends.weekLabels.length - 0.5)
                labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
                gridVisible: false
                labelsColor: Theme.textSecondary
                labelsFont.pixelSize: 11
                lineVisible: true
                color: Theme.divider
                titleText: qsTr("ISO week")
                titleFont.pixelSize: 11
                titleBrush: Theme.textSecondary
            }
            ValueAxis {
                id: axisY
                min: 0
                max: 100
                tickCount: 6
                labelFormat: "%d"
                labelsColor: Theme.textSecondary
                labelsFont.pixelSize: 11
                gridLineColor: Theme.divider
                color: Theme.divider
                titleText: qsTr("Visited machines (%)")
                titleFont.pixelSize: 11
                titleBrush: Theme.textSecondary
            }
        }

        WeekChartOverlay {
            objectName: "visitsOverlay"
            anchors.fill: parent
            chart: chart
            count: root.trends.weekLabels.length
            gaps: root.trends.gaps
            name: qsTr("Visits done against planned")
            readout: index => (Retranslation.revision, root.trends.visitsReadout(index))
        }

        Label {
            anchors.centerIn: parent
            visible: root.trends.visitLines.length === 0
            text: qsTr("No visits in these weeks")
            color: Theme.textSecondary
        }
    }

    TrendsLegend {
        id: legend
        Layout.fillWidth: true
    }
}
