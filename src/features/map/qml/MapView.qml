import QtQuick
import Tournel.Map

// A slippy map: raster tiles under the camera, dragged (with fling), zoomed with the wheel
// around the pointer, by double click, and by pinch where the platform sends it.
//
// Overlays, above the tiles, come in two kinds:
// - children of the map (`overlays`) are in viewport pixels and place themselves with
//   `camera` (toScreen, or mercatorX/Y with worldSize and originX/Y): for a few items;
// - children of `worldOverlays` sit in a layer that moves with the map, so that a pan moves
//   one item instead of every marker. A child at normalised Mercator (mx, my) — computed once
//   with camera.mercatorX/Y — binds `x: mx * map.camera.worldSize - map.worldOriginX` (and y
//   alike); both change only with the zoom. Thousands of markers stay cheap to pan.
Item {
    id: root

    /// The view: centre, zoom, fitBounds, zoomBy, coordinate ↔ screen.
    readonly property MapCamera camera: mapCamera
    readonly property TileLayer tileLayer: tiles
    /// Drag, wheel, double click and pinch move the view.
    property bool interactive: true
    /// The tile server's required attribution; hidden only for the company's own tiles.
    property bool showAttribution: !MapTiles.ownTiles
    /// Behind the tiles, seen where the world ends.
    property color backgroundColor: "#E0E0E0"
    /// Colour of a tile while it loads.
    property alias placeholderColor: tiles.placeholderColor
    default property alias overlays: overlayLayer.data
    property alias worldOverlays: worldLayer.data
    /// World pixel (at the current zoom) of `worldOverlays`' own (0, 0); follows the zoom only.
    readonly property alias worldOriginX: worldLayer.originX
    readonly property alias worldOriginY: worldLayer.originY

    /// The user moved or zoomed the view (not emitted for changes made through `camera`).
    signal userInteracted()

    /// Shows the box with `margin` pixels free on each side (waits for a size when it has none).
    function fitBounds(south, west, north, east, margin) {
        zoomAnimation.stop()
        mapCamera.fitBounds(south, west, north, east, margin)
    }
    /// One level in or out around the centre, animated (the zoom buttons).
    function zoomIn() { animateZoom(1, width / 2, height / 2) }
    function zoomOut() { animateZoom(-1, width / 2, height / 2) }
    /// Zooms by `delta` levels around viewport pixel (x, y) in a short animation; a second
    /// call during the animation adds to where the first was going.
    function animateZoom(delta, x, y) {
        const from = mapCamera.zoom
        const base = zoomAnimation.running ? zoomAnimation.to : from
        zoomAnimation.stop()
        const to = Math.max(mapCamera.minimumZoom, Math.min(mapCamera.maximumZoom, base + delta))
        if (to === from)
            return
        zoomAnimation.anchorX = x
        zoomAnimation.anchorY = y
        zoomAnimation.from = from
        zoomAnimation.to = to
        zoomAnimation.start()
    }

    clip: true
    activeFocusOnTab: true

    // Arrows pan by 100 pixels, + and - zoom by one level around the centre.
    Keys.enabled: root.interactive
    Keys.onPressed: (event) => {
        const step = 100
        switch (event.key) {
        case Qt.Key_Left: mapCamera.panBy(step, 0); break
        case Qt.Key_Right: mapCamera.panBy(-step, 0); break
        case Qt.Key_Up: mapCamera.panBy(0, step); break
        case Qt.Key_Down: mapCamera.panBy(0, -step); break
        case Qt.Key_Plus:
        case Qt.Key_Equal: root.zoomIn(); break
        case Qt.Key_Minus: root.zoomOut(); break
        default: return
        }
        event.accepted = true
        root.userInteracted()
    }

    // Drives the camera while it runs; a press, a wheel turn or another animated zoom stops it.
    NumberAnimation {
        id: zoomAnimation
        property real anchorX
        property real anchorY
        property real value
        target: zoomAnimation
        property: "value"
        duration: 180
        easing.type: Easing.OutCubic
        onValueChanged: if (running) mapCamera.zoomBy(value - mapCamera.zoom, anchorX, anchorY)
    }

    MapCamera {
        id: mapCamera
        viewportWidth: root.width
        viewportHeight: root.height
    }

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
    }

    TileLayer {
        id: tiles
        anchors.fill: parent
        camera: mapCamera
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        enabled: root.interactive
        acceptedButtons: Qt.LeftButton
        cursorShape: pressed ? Qt.ClosedHandCursor : Qt.ArrowCursor

        property point last
        property var samples: []

        function sample(mouse) {
            const now = Date.now()
            samples.push({ x: mouse.x, y: mouse.y, t: now })
            while (samples.length > 2 && now - samples[0].t > 100)
                samples.shift()
        }

        onPressed: (mouse) => {
            root.forceActiveFocus()
            zoomAnimation.stop()
            fling.stop()
            last = Qt.point(mouse.x, mouse.y)
            samples = []
            sample(mouse)
        }
        onPositionChanged: (mouse) => {
            mapCamera.panBy(mouse.x - last.x, mouse.y - last.y)
            last = Qt.point(mouse.x, mouse.y)
            sample(mouse)
            root.userInteracted()
        }
        onReleased: (mouse) => {
            sample(mouse)
            const first = samples[0], end = samples[samples.length - 1]
            const dt = end.t - first.t
            if (dt > 0 && Date.now() - end.t < 50)
                fling.begin((end.x - first.x) / dt, (end.y - first.y) / dt)
        }
        onDoubleClicked: (mouse) => {
            fling.stop()
            root.animateZoom(1, mouse.x, mouse.y)
            root.userInteracted()
        }
        onWheel: (wheel) => {
            fling.stop()
            zoomAnimation.stop()
            const steps = wheel.angleDelta.y !== 0 ? wheel.angleDelta.y / 120 : wheel.pixelDelta.y / 50
            if (steps !== 0) {
                mapCamera.zoomBy(steps / 2, wheel.x, wheel.y)
                root.userInteracted()
            }
            wheel.accepted = true
        }
    }

    // Keeps moving after a quick drag, slowing down (velocity in pixels per millisecond).
    Timer {
        id: fling
        interval: 16
        repeat: true
        property real vx: 0
        property real vy: 0
        function begin(x, y) {
            vx = x
            vy = y
            if (Math.hypot(vx, vy) > 0.3)
                start()
        }
        onTriggered: {
            mapCamera.panBy(vx * interval, vy * interval)
            vx *= 0.9
            vy *= 0.9
            if (Math.hypot(vx, vy) < 0.02)
                stop()
        }
    }

    PinchHandler {
        target: null
        enabled: root.interactive
        minimumScale: 1e-6
        maximumScale: 1e6
        property real previous: 1
        onActiveChanged: previous = 1
        onActiveScaleChanged: {
            if (!active || activeScale <= 0)
                return
            mapCamera.zoomBy(Math.log2(activeScale / previous), centroid.position.x, centroid.position.y)
            previous = activeScale
            root.userInteracted()
        }
    }

    // Kept near the view's origin (re-based at every zoom change) so that its offset stays
    // small: the scene graph's single-precision transforms would shake at high zooms.
    Item {
        id: worldLayer
        property real originX: 0
        property real originY: 0
        property real zoom: -1
        x: originX - mapCamera.originX
        y: originY - mapCamera.originY
        width: 0
        height: 0

        function rebase() {
            if (zoom === mapCamera.zoom && Math.abs(x) < 1e6 && Math.abs(y) < 1e6)
                return
            zoom = mapCamera.zoom
            originX = mapCamera.originX
            originY = mapCamera.originY
        }
        Component.onCompleted: rebase()
        Connections {
            target: mapCamera
            function onViewChanged() { worldLayer.rebase() }
        }
    }

    Item {
        id: overlayLayer
        anchors.fill: parent
    }

    Rectangle {
        id: attribution
        visible: root.showAttribution
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: attributionText.implicitWidth + 8
        height: attributionText.implicitHeight + 4
        color: Qt.rgba(1, 1, 1, 0.8)
        Text {
            id: attributionText
            anchors.centerIn: parent
            text: MapTiles.attribution
            font.pixelSize: 11
            color: "#333333"
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: Qt.openUrlExternally(MapTiles.attributionUrl)
        }
    }
}
