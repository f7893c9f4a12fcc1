import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tournel.Ui

// The application's text field: filled, with an outlined border of radius 8 that takes the
// accent colour while the field has the focus.
TextField {
    id: control

    selectByMouse: true
    leftPadding: Theme.spacingM
    rightPadding: Theme.spacingM
    topPadding: Theme.spacingM
    bottomPadding: Theme.spacingM
    color: enabled ? Theme.textStrong : Theme.textDisabled
    placeholderTextColor: Theme.textSecondary
    // Named by its hint unless the form gives it its label.
    Accessible.name: placeholderText

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 44
        radius: Theme.fieldRadius
        color: Theme.fieldFill
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? Theme.accent : Theme.fieldBorder
    }
}
