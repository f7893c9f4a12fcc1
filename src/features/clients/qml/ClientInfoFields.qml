import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Clients

// The client form's fields, shared by the panel's "Infos" tab and the page: name, address,
// zone, visit frequency, phone, e-mail, then latitude and longitude side by side. The values
// live in the form state; the fields only show and report them.
ColumnLayout {
    id: root

    required property ClientFormState formState
    readonly property ClientForm form: formState.form

    spacing: Theme.spacingM

    function focusName() {
        nameField.input.forceActiveFocus()
    }

    ClientTextField {
        id: nameField
        Layout.fillWidth: true
        label: qsTr("Name *")
        hint: qsTr("E.g.: Acme Corporation")
        text: root.form.name
        error: root.form.nameError
        onEdited: text => root.form.name = text
    }
    ClientTextField {
        Layout.fillWidth: true
        label: qsTr("Address *")
        hint: qsTr("E.g.: 123 Main Street")
        lines: 2
        text: root.form.address
        error: root.form.addressError
        onEdited: text => root.form.address = text
    }
    ClientChoiceBox {
        Layout.fillWidth: true
        label: "Zone *"
        entries: root.formState.zoneItems
        currentIndex: root.formState.zoneIndex
        onActivated: index => root.formState.zoneIndex = index
    }
    ClientChoiceBox {
        Layout.fillWidth: true
        label: qsTr("Visit Frequency")
        entries: root.formState.visitItems
        currentIndex: root.formState.visitIndex
        onActivated: index => root.formState.visitIndex = index
    }
    ClientTextField {
        Layout.fillWidth: true
        label: qsTr("Phone")
        hint: qsTr("E.g.: +230 5XX XXXX")
        inputMethodHints: Qt.ImhDialableCharactersOnly
        text: root.form.phone
        onEdited: text => root.form.phone = text
    }
    ClientTextField {
        Layout.fillWidth: true
        label: "Email"
        hint: qsTr("E.g.: contact@example.com")
        inputMethodHints: Qt.ImhEmailCharactersOnly
        text: root.form.email
        onEdited: text => root.form.email = text
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingM
        ClientTextField {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            label: "Latitude"
            hint: qsTr("E.g.: -20.2471")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: root.form.latitude
            error: root.form.latitudeError
            onEdited: text => root.form.latitude = text
        }
        ClientTextField {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            label: "Longitude"
            hint: qsTr("E.g.: 57.4930")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: root.form.longitude
            error: root.form.longitudeError
            onEdited: text => root.form.longitude = text
        }
    }
}
