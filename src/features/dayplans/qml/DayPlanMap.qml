import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Tournel.Ui
import Tournel.Map
import Tournel.DayPlans

// The right side of the day plans panel: the map with the depot, the drive drawn as a line and
// a numbered marker per stop. Selecting a marker selects the stop in the list; the map's
// context menu (right click, or the Menu key) sets the depot where it was opened.
Item {
    id: root

    required property DayPlansScreenContentState panelState

    property bool _userMoved: false
    function _fit() {
        const b = root.panelState.bounds
        if (!b.valid || map.width <= 0 || map.height <= 0 || root._userMoved)
            return
        map.fitBounds(b.south, b.west, b.north, b.east, 50)
    }
    Connections {
        target: root.panelState
        // A new day (or operator, or week) shows all of its stops again.
        function onDayChanged() { root._userMoved = false; Qt.callLater(root._fit) }
        function onOrderChanged() { Qt.callLater(root._fit) }
    }

    function _wx(lon) { return map.camera.mercatorX(lon) * map.camera.worldSize - map.worldOriginX }
    function _wy(lat) { return map.camera.mercatorY(lat) * map.camera.worldSize - map.worldOriginY }

    MapView {
        id: map
        anchors.fill: parent
        onWidthChanged: root._fit()
        onHeightChanged: root._fit()
        onUserInteracted: root._userMoved = true
        Accessible.name: qsTr("Map of the day")
        Accessible.role: Accessible.Graphic

        worldOverlays: [
            Shape {
                id: line
                visible: root.panelState.path.length > 1
                // Only the zoom moves the points of the world layer.
                readonly property var points: {
                    map.camera.worldSize // re-projected when the zoom changes
                    map.worldOriginX
                    const out = []
                    for (const p of root.panelState.path)
                        out.push(Qt.point(root._wx(p.longitude), root._wy(p.latitude)))
                    return out
                }
                ShapePath {
                    strokeColor: Theme.accent
                    strokeWidth: 3
                    fillColor: "transparent"
                    joinStyle: ShapePath.RoundJoin
                    capStyle: ShapePath.RoundCap
                    PathPolyline { path: line.points }
                }
            },
            // The depot.
            Rectangle {
                visible: root.panelState.hasDepot
                width: 30
                height: 30
                radius: 6
                x: root._wx(root.panelState.depotLongitude) - 15
                y: root._wy(root.panelState.depotLatitude) - 15
                color: Theme.dark ? "#E6E1E0" : "#3B1F1C"
                border.color: "white"
                border.width: 2
                AppIcon {
                    anchors.centerIn: parent
                    size: 18
                    source: Theme.featureIcon("DayPlans", "warehouse")
                    color: Theme.dark ? "#3B1F1C" : "white"
                }
                ToolTip.visible: depotHover.hovered
                ToolTip.text: root.panelState.depotName !== "" ? root.panelState.depotName : qsTr("Depot")
                HoverHandler { id: depotHover }
            },
            Repeater {
                model: root.panelState.stops
                delegate: Item {
                    id: marker
                    required property int index
                    required property int number
                    required property string name
                    required property double latitude
                    required property double longitude
                    required property bool selected
                    readonly property int size: selected ? 34 : 26
                    x: root._wx(longitude) - size / 2
                    y: root._wy(latitude) - size / 2
                    z: selected ? 2 : 1
                    width: size
                    height: size
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: marker.selected ? "#E65100" : "#2196F3"
                        border.color: "white"
                        border.width: marker.selected ? 3 : 2
                    }
                    Label {
                        anchors.centerIn: parent
                        text: marker.number
                        color: "white"
                        font.bold: true
                        font.pixelSize: marker.selected ? 14 : 12
                    }
                    Label {
                        visible: marker.selected
                        anchors.top: parent.bottom
                        anchors.topMargin: 2
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: marker.name
                        color: "#212121"
                        font.pixelSize: 12
                        font.bold: true
                        padding: 2
                        leftPadding: 6
                        rightPadding: 6
                        background: Rectangle { color: Qt.rgba(1, 1, 1, 0.9); radius: 4 }
                    }
                    TapHandler {
                        onTapped: root.panelState.selectedStop = marker.index
                    }
                }
            }
        ]

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: (point) => depotMenu.popupAt(point.position.x, point.position.y)
        }
        Keys.onMenuPressed: depotMenu.popupAt(map.width / 2, map.height / 2)

        Column {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: 12
            anchors.bottomMargin: 24
            spacing: Theme.spacingS
            component ZoomButton: AbstractButton {
                id: button
                property string iconName
                width: 36
                height: 36
                focusPolicy: Qt.TabFocus
                background: Rectangle {
                    radius: 18
                    color: button.pressed ? Qt.darker(Theme.surface, 1.1) : Theme.surface
                    border.color: button.activeFocus ? Theme.accent : Theme.divider
                }
                contentItem: Item {
                    AppIcon {
                        anchors.centerIn: parent
                        size: 20
                        source: Theme.featureIcon("DayPlans", button.iconName)
                        color: Theme.textStrong
                    }
                }
            }
            ZoomButton {
                iconName: "zoom_plus"
                Accessible.name: qsTr("Zoom in")
                onClicked: { root._userMoved = true; map.zoomIn() }
            }
            ZoomButton {
                iconName: "zoom_minus"
                Accessible.name: qsTr("Zoom out")
                onClicked: { root._userMoved = true; map.zoomOut() }
            }
        }
    }

    Menu {
        id: depotMenu
        property var coordinate: ({})
        function popupAt(x, y) {
            coordinate = map.camera.toCoordinate(x, y)
            popup(map, x, y)
        }
        MenuItem {
            text: qsTr("Set depot here")
            onTriggered: {
                const refusal = root.panelState.setDepotHere(depotMenu.coordinate.latitude, depotMenu.coordinate.longitude)
                if (refusal !== "")
                    SnackBar.show(refusal, SnackBar.Error)
            }
        }
        MenuItem {
            text: qsTr("Show all stops")
            onTriggered: { root._userMoved = false; root._fit() }
        }
    }
}
