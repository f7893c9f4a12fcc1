import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Machines

// The machine form on its own route ("/machines/new", "/machines/edit"): a title bar, then the
// form, which loads the existing serial numbers itself. The machine to edit comes with the
// route; saving and "Cancel" go back along the route.
Page {
    id: root

    /// `_existingMachine`: the route's machine, or null for a new one.
    property var _existingMachine: Navigator.currentArguments()

    header: ToolBar {
        Label {
            anchors.fill: parent
            leftPadding: Theme.spacingL
            verticalAlignment: Text.AlignVCenter
            text: content.formState.title
            font.pixelSize: Theme.fontTitle
            elide: Text.ElideRight
        }
    }

    MachineFormContent {
        id: content
        anchors.fill: parent
        pageMode: true
        machine: root._existingMachine
        closeAction: () => Navigator.back()
        savedAction: () => Navigator.back()
    }
}
