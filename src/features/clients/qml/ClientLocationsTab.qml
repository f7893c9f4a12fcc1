import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Clients

// The panel's "Locations" tab: the add row, one card per location whose description is edited
// in place, and "Cancel" / "Update". Every change is sent at once by the form state.
Item {
    id: root

    required property ClientFormContentState formState

    signal cancelled()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacingXl
        anchors.topMargin: Theme.spacingL
        spacing: Theme.spacingM

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingM
            ClientTextField {
                id: addField
                Layout.fillWidth: true
                label: qsTr("Add location")
                hint: qsTr("E.g.: 1st Floor, Main Office")
                text: root.formState.addLocationText
                onEdited: text => root.formState.addLocationText = text
            }
            Connections {
                target: addField.input
                function onAccepted() { root.formState.addLocationFromField() }
            }
            RaisedButton {
                Layout.alignment: Qt.AlignBottom
                text: qsTr("Add")
                enabled: !root.formState.locationBusy && !OfflineService.offline
                onClicked: root.formState.addLocationFromField()

                OfflineHint {}
            }
        }

        ListView {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacingS
            model: root.formState.locations
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: Card {
                id: card
                required property int index
                required property string locationId
                required property string description

                width: ListView.view.width
                padding: Theme.spacingS
                leftPadding: Theme.spacingL

                // Filled from the description only while it is not being typed in.
                onDescriptionChanged: if (!field.activeFocus) field.text = description

                function _commit() {
                    const t = field.text.trim()
                    if (t.length === 0 || t === description) {
                        field.text = description
                        return
                    }
                    root.formState.renameLocation(index, field.text)
                }

                Connections {
                    target: root.formState
                    function onLocationRenameFailed(id) {
                        if (id === card.locationId && !field.activeFocus)
                            field.text = card.description
                    }
                }

                RowLayout {
                    anchors.fill: parent
                    spacing: Theme.spacingS
                    TextField {
                        id: field
                        objectName: "locationField"
                        Layout.fillWidth: true
                        background: null
                        selectByMouse: true
                        color: Theme.textStrong
                        // Renaming is sent at once: not while offline.
                        readOnly: OfflineService.offline
                        Accessible.name: qsTr("Location")
                        Component.onCompleted: text = card.description
                        onAccepted: card._commit()
                        onActiveFocusChanged: {
                            if (!activeFocus && !root.formState.locationBusy)
                                card._commit()
                        }
                    }
                    ToolButton {
                        icon.source: Theme.icon("delete")
                        icon.color: Theme.error
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Delete")
                        Accessible.name: qsTr("Delete")
                        enabled: !root.formState.locationBusy && !OfflineService.offline
                        onClicked: root.formState.removeLocation(card.index)

                        OfflineHint {}
                    }
                }
            }

            Label {
                anchors.centerIn: parent
                visible: list.count === 0
                text: qsTr("Locations")
                color: Theme.textSecondary
            }
        }

        FormButtons {
            Layout.fillWidth: true
            submitText: root.formState.submitText
            busy: root.formState.saving
            onCancelled: root.cancelled()
            onSubmitted: root.formState.save()
        }
    }
}
