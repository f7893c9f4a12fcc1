import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Tournel.Ui
import Tournel.Trends
import "TrendsAxis.js" as TrendsAxis

// Quantities refilled per week in the shown unit, stacked by item category ("Uncategorized"
// last, in grey). Gap weeks have no bar and are shaded by the overlay.
ColumnLayout {
    id: root

    required property TrendsContentState trends

    spacing: Theme.spacingS

    /// Category colours, by the category's place among all categories by name; grey for the
    /// items without a known category.
    readonly property var palette: Theme.dark
        ? ["#BCAAA4", "#FFD54F", "#9FA8DA", "#80CBC4", "#F48FB1", "#AED581", "#81D4FA", "#CE93D8", "#FFAB91", "#B0BEC5"]
        : ["#8D6E63", "#FFB300", "#5C6BC0", "#26A69A", "#EC407A", "#7CB342", "#29B6F6", "#AB47BC", "#FF7043", "#78909C"]
    function colorOf(index) {
        return index < 0 ? Theme.iconMuted : palette[index % palette.length]
    }

    function rebuild() {
        chart.removeAllSeries()
        TrendsAxis.fillWeekAxis(axisX, trends.weekLabels, trends.labelStep)
        axisY.max = Math.max(1, trends.quantityMax)
        axisY.applyNiceNumbers()
        axisY.min = 0
        const sets = trends.quantitySets
        const entries = []
        if (sets.length > 0) {
            const series = chart.createSeries(ChartView.SeriesTypeStackedBar, "", axisX, axisY)
            series.barWidth = 0.7
            for (const s of sets) {
                const set = series.append(s.name, s.values)
                set.color = colorOf(s.colorIndex)
                set.borderColor = set.color
                entries.push({ name: s.name, icon: s.icon, color: set.color, bold: false })
            }
        }
        legend.entries = entries
    }

    Connections {
        target: root.trends
        function onQuantitiesChanged() { root.rebuild() }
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
                color: Theme.divider
                titleText: qsTr("ISO week")
                titleFont.pixelSize: 11
                titleBrush: Theme.textSecondary
            }
            ValueAxis {
                id: axisY
                min: 0
                max: 1
                labelFormat: "%g"
                labelsColor: Theme.textSecondary
                labelsFont.pixelSize: 11
                gridLineColor: Theme.divider
                color: Theme.divider
                titleText: root.trends.quantityUnit
                titleFont.pixelSize: 11
                titleBrush: Theme.textSecondary
            }
        }

        WeekChartOverlay {
            objectName: "quantitiesOverlay"
            anchors.fill: parent
            chart: chart
            count: root.trends.weekLabels.length
            gaps: root.trends.gaps
            name: qsTr("Quantities refilled per week")
            readout: index => (Retranslation.revision, root.trends.quantityUnit, root.trends.quantitiesReadout(index))
        }

        Label {
            anchors.centerIn: parent
            visible: root.trends.quantitySets.length === 0
            text: qsTr("No refills in these weeks")
            color: Theme.textSecondary
        }
    }

    TrendsLegend {
        id: legend
        Layout.fillWidth: true
    }
}
