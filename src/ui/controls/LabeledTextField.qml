import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// A text field with its label above it and a hint inside it. Enter emits `accepted`.
ColumnLayout {
    id: root

    property string label
    property alias hint: field.placeholderText
    property alias text: field.text
    property alias field: field

    signal accepted()
    signal edited(string text)

    spacing: Theme.spacingXs

    Label {
        text: root.label
        font.pixelSize: Theme.fontSmall
        color: Theme.textSecondary
    }
    AppTextField {
        id: field
        Layout.fillWidth: true
        Accessible.name: root.label
        Accessible.description: placeholderText
        onAccepted: root.accepted()
        onTextEdited: root.edited(text)
    }

    function focusField() {
        field.forceActiveFocus()
    }
}
