import QtQuick
import QtQuick.Controls

// A scroll bar named for assistive technology by its direction (it offers the increase and
// decrease actions).
ScrollBar {
    Accessible.name: orientation === Qt.Vertical ? qsTr("Vertical scroll bar") : qsTr("Horizontal scroll bar")
}
