import QtQuick
import QtQuick.Templates as T

// Gives the focus back, when `popup` closes (Escape, a press outside or a button), to the
// control that had it when the popup opened, if that control can still take it.
QtObject {
    id: helper

    property T.Popup popup
    property Item _returnFocus: null

    readonly property Connections _follow: Connections {
        target: helper.popup
        function onAboutToShow() {
            const parent = helper.popup.parent
            helper._returnFocus = parent ? parent.Window.activeFocusItem : null
        }
        function onClosed() {
            const item = helper._returnFocus
            helper._returnFocus = null
            if (item && item.visible && item.enabled)
                item.forceActiveFocus(Qt.PopupFocusReason)
        }
    }
}
