import QtQuick
import Tournel.Ui
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

// The application's modal dialog: centred, the window dimmed behind it in both themes, closed
// by Escape or a press outside, named by its title for assistive technology (by the controls). When it closes,
// the focus goes back to the control that had it before it opened.
Dialog {
    id: root

    /// The widest the dialog gets; 0 leaves it at the width of its content.
    property real maximumWidth: 0

    modal: true
    focus: true
    anchors.centerIn: parent
    width: maximumWidth > 0 ? Math.min(maximumWidth, parent ? parent.width - 2 * Theme.spacingXl : maximumWidth)
                            : implicitWidth
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // A popup is no item: the controls name the dialog by its title themselves.

    // The style's own background is drawn through a layer, which the software renderer
    // (screenshots) cannot draw: a plain one there.
    background: Rectangle {
        radius: Theme.fieldRadius
        color: root.Material.dialogColor
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect {
            elevation: 24
        }
    }
    // Dims the window behind in both themes (the dark style's own veil lightens it).
    Overlay.modal: Rectangle {
        color: Theme.scrim
    }

    readonly property FocusReturn _focusReturn: FocusReturn { popup: root }
}
