import QtQuick
import QtQuick.Controls

// A scroll view whose scroll bars are named for assistive technology (AppScrollBar), placed
// where the style places its own.
ScrollView {
    id: control

    ScrollBar.vertical: AppScrollBar {
        parent: control
        x: control.mirrored ? 0 : control.width - width
        y: control.topPadding
        height: control.availableHeight
        active: control.ScrollBar.horizontal.active
    }
    ScrollBar.horizontal: AppScrollBar {
        parent: control
        x: control.leftPadding
        y: control.height - height
        width: control.availableWidth
        active: control.ScrollBar.vertical.active
    }
}
