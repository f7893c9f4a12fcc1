import QtQuick
import Tournel.Ui

// One client on the map: a disc of the marker colour with a white building, an amber star when
// the client's machines go to several operators, and the name with the machine count below.
// The box (200 × 50, 60 when selected) is centred on the marker's position in the layer that
// moves with the map, so a pan moves nothing here; only a zoom moves the markers.
//
// Kept light on purpose (a few plain items, the star made only when needed). A crowded map
// draws its markers as pictures in one ClientMarkerLayer instead (the disc sits at the same
// place): only the selected marker and the markers of a sparse view are made of items.
Item {
    id: marker

    required property string clientId
    required property string label
    required property real mercatorX
    required property real mercatorY
    required property color markerColor
    required property bool multiOperator
    required property bool selected
    /// Near the viewport; markers far from it are not drawn.
    required property bool inView
    /// The map's world size and the world layer's origin (they change with the zoom only).
    property real worldSize: 256
    property real originX: 0
    property real originY: 0

    signal tapped(string clientId)

    readonly property real discSize: selected ? 36 : 28

    width: 200
    height: selected ? 60 : 50
    x: mercatorX * worldSize - originX - width / 2
    y: mercatorY * worldSize - originY - height / 2
    z: selected ? 1 : 0
    visible: inView

    // The visible marker: disc and label; a tap anywhere on it selects the client.
    Item {
        id: body
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(disc.width, tag.width)
        height: tag.y + tag.height

        // Selected: a soft glow of the marker colour; otherwise a faint shadow.
        Rectangle {
            visible: marker.selected
            anchors.centerIn: disc
            width: disc.width + 14
            height: width
            radius: width / 2
            color: Qt.rgba(marker.markerColor.r, marker.markerColor.g, marker.markerColor.b, 0.25)
        }
        Rectangle {
            visible: marker.selected
            anchors.centerIn: disc
            width: disc.width + 7
            height: width
            radius: width / 2
            color: Qt.rgba(marker.markerColor.r, marker.markerColor.g, marker.markerColor.b, 0.5)
        }
        Rectangle {
            visible: !marker.selected
            x: disc.x + 1
            y: disc.y + 2
            width: disc.width
            height: width
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.22)
        }
        Rectangle {
            id: disc
            anchors.horizontalCenter: parent.horizontalCenter
            width: marker.discSize
            height: width
            radius: width / 2
            color: marker.markerColor
            border.color: "white"
            border.width: marker.selected ? 3 : 0

            // The icon is white in its file: one shared image, no per-marker tinting.
            Image {
                anchors.centerIn: parent
                readonly property int size: marker.selected ? 18 : 14
                width: size
                height: size
                sourceSize.width: size
                sourceSize.height: size
                source: Theme.featureIcon("Attribution", "marker_business")
            }
        }
        Loader {
            active: marker.multiOperator
            x: disc.x + disc.width - width + 5
            y: disc.y - 4
            sourceComponent: Rectangle {
                width: 16
                height: 16
                radius: 8
                color: "#FFC107"
                border.color: "white"
                border.width: 1
                Image {
                    anchors.centerIn: parent
                    width: 11
                    height: 11
                    sourceSize.width: 11
                    sourceSize.height: 11
                    source: Theme.featureIcon("Attribution", "marker_star")
                }
            }
        }
        Rectangle {
            id: tag
            anchors.horizontalCenter: parent.horizontalCenter
            y: disc.height + 2
            width: name.width + 8
            height: name.implicitHeight + 2
            radius: 3
            color: Qt.rgba(1, 1, 1, 0.9)
            Text {
                id: name
                anchors.centerIn: parent
                width: Math.min(implicitWidth, marker.width - 8)
                text: marker.label
                elide: Text.ElideRight
                font.pointSize: 9
                font.bold: marker.selected
                color: "#212121"
            }
        }

        TapHandler {
            onTapped: marker.tapped(marker.clientId)
        }
    }
}
