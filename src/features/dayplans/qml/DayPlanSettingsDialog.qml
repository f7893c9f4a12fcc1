import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Tournel.Ui
import Tournel.DayPlans

// The workstation's settings of the day plans: the depot (name and coordinates, numbers with a
// point for decimals) and the start time, average speed and service time per machine. Save
// checks everything in C++; a refusal is shown under the fields and what was typed stays.
Dialog {
    id: root

    property DayPlansScreenContentState panelState: null
    property string _error: ""

    /// Opens with the stored values.
    function openWith(state) {
        panelState = state
        nameField.text = state.depotName
        latitudeField.text = state.depotLatitudeText
        longitudeField.text = state.depotLongitudeText
        startField.text = state.startTimeText
        speedField.text = state.speedText
        serviceField.text = state.serviceText
        _error = ""
        open()
        nameField.forceActiveFocus()
    }

    function _save() {
        const hasCoordinates = latitudeField.text.trim() !== "" || longitudeField.text.trim() !== ""
        let refusal = ""
        if (hasCoordinates)
            refusal = panelState.saveDepot(nameField.text, latitudeField.text, longitudeField.text)
        else if (panelState.hasDepot)
            panelState.clearDepot()
        if (refusal === "")
            refusal = panelState.saveTiming(startField.text, speedField.text, serviceField.text)
        _error = refusal
        if (refusal === "")
            close()
    }

    title: qsTr("Depot and times")
    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(480, parent ? parent.width - 2 * Theme.spacingXl : 480)
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        radius: Theme.fieldRadius
        color: root.Material.dialogColor
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect { elevation: 24 }
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacingS
        Keys.onReturnPressed: root._save()
        Keys.onEnterPressed: root._save()

        Label {
            text: qsTr("Depot (where the vans start and come back)")
            font.bold: true
        }
        LabeledTextField {
            id: nameField
            Layout.fillWidth: true
            label: qsTr("Name")
            hint: qsTr("Warehouse")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingS
            LabeledTextField {
                id: latitudeField
                Layout.fillWidth: true
                label: qsTr("Latitude")
                hint: "45.764043"
                field.inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            LabeledTextField {
                id: longitudeField
                Layout.fillWidth: true
                label: qsTr("Longitude")
                hint: "4.835659"
                field.inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontSmall
            color: Theme.textSecondary
            text: qsTr("Leave both coordinates empty for no depot; the map's context menu also offers \"Set depot here\".")
        }
        Label {
            Layout.topMargin: Theme.spacingS
            text: qsTr("Times")
            font.bold: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingS
            LabeledTextField {
                id: startField
                Layout.fillWidth: true
                label: qsTr("Start time")
                hint: "08:00"
            }
            LabeledTextField {
                id: speedField
                Layout.fillWidth: true
                label: qsTr("Speed (km/h)")
                hint: "30"
                field.inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            LabeledTextField {
                id: serviceField
                Layout.fillWidth: true
                label: qsTr("Minutes per machine")
                hint: "10"
                field.inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
        }
        Label {
            Layout.fillWidth: true
            visible: root._error !== ""
            wrapMode: Text.Wrap
            color: Theme.error
            text: root._error
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }

    // Plain buttons: a box's accept role would close the dialog even when Save is refused.
    footer: Pane {
        background: null
        RowLayout {
            anchors.right: parent.right
            spacing: Theme.spacingS
            Button {
                text: SharedStrings.cancel
                flat: true
                Accessible.name: text
                onClicked: root.close()
            }
            Button {
                text: qsTr("Save")
                flat: true
                Accessible.name: text
                onClicked: root._save()
            }
        }
    }
}
