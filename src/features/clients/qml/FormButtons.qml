import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// "Cancel" and the form's create or update button, both disabled while a save runs; the
// save button then shows a small progress indicator instead of its text. The save button is
// disabled while offline too (what is typed stays).
RowLayout {
    id: root

    property string submitText
    property bool busy: false

    signal cancelled()
    signal submitted()

    spacing: Theme.spacingS

    Item { Layout.fillWidth: true }
    Button {
        text: SharedStrings.cancel
        flat: true
        enabled: !root.busy
        font.capitalization: Font.MixedCase
        onClicked: root.cancelled()
    }
    RaisedButton {
        id: submit
        text: root.submitText
        enabled: !root.busy && !OfflineService.offline
        onClicked: root.submitted()
        contentItem: Item {
            implicitWidth: Math.max(label.implicitWidth, 20)
            implicitHeight: label.implicitHeight
            Label {
                id: label
                anchors.centerIn: parent
                visible: !root.busy
                text: submit.text
                font: submit.font
                color: submit.enabled ? submit.Material.primaryHighlightedTextColor : submit.Material.hintTextColor
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: root.busy
                running: visible
                width: 20
                height: 20
                padding: 0
            }
        }

        OfflineHint {}
    }
}
