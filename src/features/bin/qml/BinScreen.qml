import QtQuick
import QtQuick.Controls
import Tournel.Bin

// The bin panel alone on its own route, with the sidebar counted as visible.
Page {
    BinContent {
        anchors.fill: parent
        isSidebarVisible: true
    }
}
