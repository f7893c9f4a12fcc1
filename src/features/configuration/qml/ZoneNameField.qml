import QtQuick
import Tournel.Ui
import Tournel.Configuration

// The name field of the zones panel, shared by the add form and the edit section: it takes
// the focus when shown, and Enter submits.
LabeledTextField {
    id: root

    required property ZonesContentState panelState
    /// The field is on screen (it takes the focus when this becomes true).
    property bool shown: true

    label: qsTr("Name *")
    hint: qsTr("E.g.: Ebene, Port Louis")
    text: panelState.form.name
    onEdited: text => panelState.form.name = text
    onAccepted: panelState.submit()
    onShownChanged: if (shown) focusField()
    Component.onCompleted: if (shown) focusField()
}
