import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Map
import Tournel.Attribution

// The clients of the displayed week on a street map, coloured by their assignment once the
// pending changes are saved, clients of one building spread around it and circled, under a
// legend band, with two zoom buttons. A click on a marker reports the client (also in past
// weeks: the screen decides). The map opens once on the clients' box; later snapshots, filters
// and selections keep the user's view.
Item {
    id: root

    /// The displayed week (PlanningState, pending changes inside).
    property var state
    property string selectedClientId
    /// Operator filter, "" for all.
    property string selectedOperatorId

    signal clientTapped(string clientId)

    readonly property ClientMapModel model: markers
    readonly property MapView mapView: map
    readonly property ClientMarkerLayer markerLayer: markerLayer
    readonly property ClientClusterLayer clusterLayer: clusterLayer
    /// Zoomed out over a crowded week: clients are gathered into clusters, a click on one
    /// zooms into it.
    readonly property bool clustered: markers.clustered
    /// The opening view has been applied.
    readonly property bool fitted: _fitCount > 0
    /// More markers near the view than can be drawn in full at a smooth frame rate: they are
    /// drawn as pictures without their names in one layer (the selected one stays whole).
    readonly property bool dense: markers.dense
    property int _fitCount: 0
    /// The user has moved the view; until then the opening view follows the map's size while
    /// the screen around it settles (panels below the map appear once the week is loaded).
    property bool _userMoved: false

    // Markers overlap when zoomed out, and a tap reaches every marker under the pointer (their
    // tap handlers let the press through so that a drag on a marker still pans the map): the
    // first one to answer is the topmost, and only it is reported.
    property string _tappedClientId
    property bool _tapPending: false
    function _markerTapped(clientId) {
        if (_tapPending)
            return
        _tapPending = true
        _tappedClientId = clientId
        Qt.callLater(_reportTap)
    }
    function _reportTap() {
        _tapPending = false
        root.clientTapped(_tappedClientId)
    }

    // A click on a cluster shows its clients: the view fits their box, at least one level
    // closer, at most where they are drawn one by one with a little room around.
    function _clusterTapped(cluster) {
        if (cluster.count === 1) {
            _markerTapped(cluster.clientId)
            return
        }
        _userMoved = true
        const cam = map.camera
        const from = cam.zoom
        map.fitBounds(cluster.south, cluster.west, cluster.north, cluster.east, 60)
        const to = Math.max(Math.floor(from) + 1, Math.min(cam.zoom, markers.clusterZoom + 2))
        cam.setCentre(cluster.latitude, cluster.longitude)
        cam.zoom = to
    }

    function _fitOnce() {
        if (markers.empty || map.width <= 0 || map.height <= 0)
            return
        if (_fitCount > 0) {
            if (!_userMoved)
                map.fitBounds(markers.south, markers.west, markers.north, markers.east, 50)
            return
        }
        _fitCount++
        map.camera.setCentre(markers.centreLatitude, markers.centreLongitude)
        map.camera.zoom = 10
        map.fitBounds(markers.south, markers.west, markers.north, markers.east, 50)
        _updateViewport()
    }

    // Only the markers near the view are drawn: the model is told the viewport grown by one
    // viewport on each side, at most every 80 ms while the view moves, so a pan never waits
    // for it and a marker is drawn before it comes into view.
    function _updateViewport() {
        const cam = map.camera
        const size = cam.worldSize
        if (size <= 0 || map.width <= 0 || map.height <= 0)
            return
        markers.setViewport((cam.originX - map.width) / size, (cam.originY - map.height) / size,
                            (cam.originX + 2 * map.width) / size, (cam.originY + 2 * map.height) / size)
    }
    Timer {
        id: viewportTimer
        interval: 80
        onTriggered: root._updateViewport()
    }
    Connections {
        target: map.camera
        function onViewChanged() {
            if (!viewportTimer.running)
                viewportTimer.start()
        }
    }

    ClientMapModel {
        id: markers
        zoom: map.camera.zoom
        selectedClientId: root.selectedClientId
        selectedOperatorId: root.selectedOperatorId
        onBoundsChanged: if (root._fitCount === 0) root._fitOnce()
    }
    Binding {
        target: markers
        property: "state"
        value: root.state
        when: root.state !== undefined && root.state !== null
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MapLegend {
            Layout.fillWidth: true
            filterName: markers.filterOperatorName
            filterColor: markers.filterOperatorColor
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // A press on a marker goes to the markers' tap handlers and no longer reaches the
            // map's own drag: a drag that starts on a marker pans the map from here. It cannot
            // take a press from the map itself, which keeps its drag and fling elsewhere.
            DragHandler {
                id: markerDrag
                target: null
                enabled: !markers.empty
                grabPermissions: PointerHandler.CanTakeOverFromHandlersOfDifferentType
                                 | PointerHandler.ApprovesTakeOverByAnything
                property vector2d last
                onActiveChanged: last = Qt.vector2d(0, 0)
                onTranslationChanged: {
                    if (!active)
                        return
                    root._userMoved = true
                    map.camera.panBy(translation.x - last.x, translation.y - last.y)
                    last = translation
                }
            }

            MapView {
                id: map
                anchors.fill: parent
                visible: !markers.empty
                backgroundColor: "#E0E0E0"
                onWidthChanged: root._fitOnce()
                onHeightChanged: root._fitOnce()
                onUserInteracted: root._userMoved = true

                worldOverlays: [
                    Repeater {
                        model: markers.clustered ? [] : markers.groups
                        delegate: Rectangle {
                            required property var modelData
                            width: 90
                            height: 90
                            radius: 45
                            x: modelData.x * map.camera.worldSize - map.worldOriginX - 45
                            y: modelData.y * map.camera.worldSize - map.worldOriginY - 45
                            color: Qt.rgba(0.129, 0.588, 0.953, 0.08)
                            border.color: Qt.rgba(0.129, 0.588, 0.953, 0.4)
                            border.width: 2
                        }
                    },
                    // Crowded: every marker but the selected one is a picture in one layer.
                    ClientMarkerLayer {
                        id: markerLayer
                        objectName: "markerLayer"
                        model: root.model
                        active: root.dense && !markers.clustered
                        worldSize: map.camera.worldSize
                        originX: map.worldOriginX
                        originY: map.worldOriginY
                        TapHandler {
                            onTapped: (point) => {
                                const id = markerLayer.clientAt(point.position.x, point.position.y)
                                if (id !== "")
                                    root._markerTapped(id)
                            }
                        }
                    },
                    // Zoomed out over a crowded week: clusters instead of markers, groups and circles.
                    ClientClusterLayer {
                        id: clusterLayer
                        objectName: "clusterLayer"
                        model: root.model
                        keepCurrent: clusterFocus.activeFocus
                        worldSize: map.camera.worldSize
                        originX: map.worldOriginX
                        originY: map.worldOriginY
                        Accessible.role: Accessible.Graphic
                        Accessible.name: qsTr("%n client(s) gathered in clusters; a click on a cluster zooms into it", "",
                                              clusterLayer.drawnClients)
                        TapHandler {
                            onTapped: (point) => {
                                const cluster = clusterLayer.clusterAt(point.position.x, point.position.y)
                                if (cluster.count !== undefined)
                                    root._clusterTapped(cluster)
                            }
                        }
                        // The keyboard's way to the clusters: Tab lands on the one nearest the
                        // view's centre, the arrows go to the next one in their direction, Enter
                        // or Space zooms into it (or selects a client alone). The focus ring is
                        // drawn around this item, laid on the current disc.
                        Item {
                            id: clusterFocus
                            objectName: "clusterFocus"
                            // Kept while it has the focus, so that a zoom past the threshold
                            // leaves the keyboard here rather than nowhere.
                            visible: clusterLayer.drawnCount > 0 || activeFocus
                            activeFocusOnTab: visible
                            x: clusterLayer.currentRect.x
                            y: clusterLayer.currentRect.y
                            width: clusterLayer.currentRect.width
                            height: clusterLayer.currentRect.height
                            Accessible.role: Accessible.Button
                            Accessible.name: clusterLayer.currentDescription !== "" ? clusterLayer.currentDescription
                                                                                    : qsTr("Clusters of clients")
                            Accessible.onPressAction: activate()
                            onActiveFocusChanged: if (activeFocus) clusterLayer.ensureCurrent()
                            function activate() {
                                const cluster = clusterLayer.currentCluster()
                                if (cluster.count !== undefined)
                                    root._clusterTapped(cluster)
                            }
                            Keys.onPressed: (event) => {
                                switch (event.key) {
                                case Qt.Key_Left: event.accepted = clusterLayer.moveCurrent(-1, 0); break
                                case Qt.Key_Right: event.accepted = clusterLayer.moveCurrent(1, 0); break
                                case Qt.Key_Up: event.accepted = clusterLayer.moveCurrent(0, -1); break
                                case Qt.Key_Down: event.accepted = clusterLayer.moveCurrent(0, 1); break
                                case Qt.Key_Return:
                                case Qt.Key_Enter:
                                case Qt.Key_Space:
                                    activate()
                                    event.accepted = true
                                    break
                                }
                            }
                        }
                    },
                    // Drawn in full: the selected marker, and the markers in view while they are few.
                    Repeater {
                        model: FullMarkersModel { markers: root.model }
                        delegate: ClientMarker {
                            worldSize: map.camera.worldSize
                            originX: map.worldOriginX
                            originY: map.worldOriginY
                            onTapped: (clientId) => root._markerTapped(clientId)
                        }
                    }
                ]

                Column {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.rightMargin: 12
                    anchors.bottomMargin: 12
                    spacing: Theme.spacingS

                    component ZoomButton: AbstractButton {
                        id: button
                        property string iconName
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        width: 36
                        height: 36
                        background: Rectangle {
                            radius: 18
                            color: button.pressed ? Qt.darker(Theme.surface, 1.1) : Theme.surface
                            border.color: Theme.divider
                        }
                        contentItem: Item {
                            IconImage {
                                anchors.centerIn: parent
                                width: 20
                                height: 20
                                sourceSize.width: 20
                                sourceSize.height: 20
                                source: Theme.featureIcon("Attribution", button.iconName)
                                color: Theme.textStrong
                            }
                        }
                    }
                    ZoomButton {
                        objectName: "zoomIn"
                        iconName: "zoom_plus"
                        text: qsTr("Zoom in")
                        onClicked: { root._userMoved = true; map.zoomIn() }
                    }
                    ZoomButton {
                        objectName: "zoomOut"
                        iconName: "zoom_minus"
                        text: qsTr("Zoom out")
                        onClicked: { root._userMoved = true; map.zoomOut() }
                    }
                }
            }

            Column {
                visible: markers.empty
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.spacingXl, 420)
                spacing: Theme.spacingS
                IconImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64
                    height: 64
                    sourceSize.width: 64
                    sourceSize.height: 64
                    source: Theme.featureIcon("Attribution", "map_outline")
                    color: Theme.iconMuted
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("No clients with GPS coordinates")
                    font.pixelSize: 16
                    color: Theme.textSecondary
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("Clients will appear here once their coordinates are set")
                    font.pixelSize: Theme.fontSmall
                    color: Theme.textSecondary
                }
            }
        }
    }

    Component.onCompleted: _fitOnce()
}
