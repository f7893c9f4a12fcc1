import QtQuick
import QtQuick.Controls

// A tab whose press action of assistive technology selects it, as a click does (the style's
// tab offers only the focus).
TabButton {
    Accessible.onPressAction: {
        if (TabBar.tabBar)
            TabBar.tabBar.setCurrentIndex(TabBar.index)
    }
}
