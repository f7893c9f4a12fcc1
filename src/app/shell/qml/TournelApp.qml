import QtQuick
import Tournel.App
import QtQuick.Controls
import QtQuick.Controls.Material
import Tournel.Ui

// The application window: title, themes, the route stack and the notices.
ApplicationWindow {
    id: window

    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 600
    visible: true
    title: "Tournel"

    Material.primary: Theme.primary
    Material.accent: Theme.accent

    Binding {
        target: Theme
        property: "dark"
        value: window.Material.theme === Material.Dark
    }

    StackView {
        id: stack
        anchors.fill: parent
        focus: true
    }

    Connections {
        target: Navigator
        function onPushed(name) {
            stack.push(RouteTable.pageUrl(name), window._pageProperties(name))
        }
        function onReplacedAll(name) {
            stack.replace(null, RouteTable.pageUrl(name), window._pageProperties(name))
        }
        function onPopped() {
            stack.pop()
        }
    }

    // A page is named by its route's title for assistive technology; the main frame names
    // itself after the panel it shows.
    function _pageProperties(name) {
        return name === "/dashboard" ? {} : { title: RouteTable.routeTitle(name) }
    }

    // Closing the window with unsaved input in the shown panel asks first: pages that hold such
    // a panel have `confirmLeave(proceed)`.
    property bool _leaveAgreed: false
    onClosing: close => {
        const page = stack.currentItem
        if (window._leaveAgreed || !page || typeof page.confirmLeave !== "function")
            return
        let asked = false
        let agreed = false
        page.confirmLeave(() => {
            agreed = true
            if (asked) {
                window._leaveAgreed = true
                window.close()
            }
        })
        asked = true
        close.accepted = agreed
    }

    SnackBarHost {
        parent: Overlay.overlay
    }

    // The application's keys, on every page.
    KeyboardShortcutsDialog {
        id: shortcutsDialog
        parent: Overlay.overlay
    }
    Shortcut {
        sequences: KeyboardShortcuts.helpSequences
        context: Qt.ApplicationShortcut
        onActivated: shortcutsDialog.opened ? shortcutsDialog.close() : shortcutsDialog.open()
    }

    // The keyboard's focus, drawn around whatever control has it.
    FocusRing {
        parent: Overlay.overlay
        window: window
    }

    Component.onCompleted: {
        // The start-up chose the first route (the splash screen, or the screenshot's route).
        if (Navigator.depth === 0)
            Navigator.replaceAll("/")
        else
            stack.push(RouteTable.pageUrl(Navigator.currentRoute), _pageProperties(Navigator.currentRoute),
                       StackView.Immediate)
    }
}
