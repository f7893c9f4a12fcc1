import QtQuick
import QtQuick.Controls
import Tournel.Ui

// Drawn over a chart whose x axis holds one slot per week: the gap weeks shaded with their
// reason, the week under the pointer (or chosen with the arrow keys) outlined, and its exact
// figures in a tooltip. Tab reaches the chart; Left, Right, Home and End move between weeks.
Item {
    id: root

    /// The chart underneath (its plot area places the slots).
    required property Item chart
    /// The number of weeks on the x axis.
    property int count: 0
    /// [{index, text}]: the weeks drawn as gaps.
    property var gaps: []
    /// The chart's name for assistive technology.
    property string name
    /// The text of a week's tooltip (the state's read-out).
    property var readout: function(index) { return "" }

    /// The week shown in the tooltip, -1 for none.
    property int selectedIndex: -1
    readonly property rect plot: chart.plotArea
    readonly property real slot: count > 0 ? plot.width / count : 0
    readonly property string readoutText: selectedIndex >= 0 ? readout(selectedIndex) : ""

    activeFocusOnTab: true
    Accessible.role: Accessible.Chart
    Accessible.name: name
    Accessible.description: readoutText

    function step(delta) {
        if (count <= 0)
            return
        const from = selectedIndex < 0 ? (delta > 0 ? -1 : count) : selectedIndex
        selectedIndex = Math.max(0, Math.min(count - 1, from + delta))
    }
    Keys.onLeftPressed: step(-1)
    Keys.onRightPressed: step(1)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Home) {
            selectedIndex = 0
            event.accepted = true
        } else if (event.key === Qt.Key_End) {
            selectedIndex = count - 1
            event.accepted = true
        } else if (event.key === Qt.Key_Escape && selectedIndex >= 0) {
            selectedIndex = -1
            event.accepted = true
        }
    }
    onActiveFocusChanged: if (activeFocus && selectedIndex < 0) selectedIndex = count - 1
    onCountChanged: if (selectedIndex >= count) selectedIndex = -1

    Repeater {
        model: root.gaps

        delegate: Rectangle {
            required property var modelData
            x: root.plot.x + modelData.index * root.slot
            y: root.plot.y
            width: root.slot
            height: root.plot.height
            color: Theme.dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.05)
            border.width: 1
            border.color: Theme.divider

            Label {
                anchors.centerIn: parent
                // Upright when the slot is wide enough, along the slot otherwise.
                rotation: parent.width < implicitWidth + 8 ? -90 : 0
                text: modelData.text
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }
    }

    Rectangle {
        visible: root.selectedIndex >= 0 && root.slot > 0 && (pointer.pointing || root.activeFocus)
        x: root.plot.x + root.selectedIndex * root.slot
        y: root.plot.y
        width: root.slot
        height: root.plot.height
        color: Theme.primaryTint(0.06)
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? Theme.accent : Theme.primaryTint(0.35)
    }

    // Whether a point of this item shows on screen: inside the nearest clipping ancestor (the
    // panel's scrolled area), not under the header above it.
    function shows(x, y) {
        for (let p = root.parent; p; p = p.parent) {
            if (p.clip) {
                const q = root.mapToItem(p, x, y)
                return q.x >= 0 && q.y >= 0 && q.x < p.width && q.y < p.height
            }
        }
        return true
    }

    MouseArea {
        id: pointer
        x: root.plot.x
        y: root.plot.y
        width: root.plot.width
        height: root.plot.height
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        property bool pointing: false
        onPositionChanged: mouse => {
            pointing = root.shows(x + mouse.x, y + mouse.y)
            if (pointing)
                root.selectedIndex = Math.min(root.count - 1, Math.floor(mouse.x / root.slot))
            else if (!root.activeFocus)
                root.selectedIndex = -1
        }
        onExited: {
            pointing = false
            if (!root.activeFocus)
                root.selectedIndex = -1
        }
    }

    ChartTip {
        visible: root.readoutText !== "" && (pointer.pointing || root.activeFocus)
        text: root.readoutText
        anchorX: root.plot.x + (root.selectedIndex + 0.5) * root.slot
        anchorY: root.plot.y + 8
    }

    // The keyboard outline of the whole chart.
    Rectangle {
        anchors.fill: parent
        visible: root.activeFocus
        color: "transparent"
        radius: 4
        border.width: 1
        border.color: Theme.accent
    }
}
