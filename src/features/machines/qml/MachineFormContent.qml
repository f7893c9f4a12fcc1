import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Machines

// The machine form: the switch "I know the serial number", the serial field or the temporary
// identifier, the duplicate warning, the scheduled serial change, the type, client and location
// drop-downs, then "Cancel" and "Create" or "Update". Used in the machines list's side panel
// (given `savedAction` and `closeAction`), as the frame's page for index 15 (given only the
// machine), and inside `MachineFormScreen` (`pageMode`).
Pane {
    id: root

    /// The machine to edit (its JSON keys), or null to create one.
    property var machine: null
    /// Serial numbers against which duplicates are detected.
    property var existingSerials: []
    /// `onSaved`: called after a successful save; null when not given.
    property var savedAction: null
    /// `onClose`: called to leave the form; null when not given.
    property var closeAction: null
    /// Inside `MachineFormScreen`: the page shows the title; the serial numbers are loaded here.
    property bool pageMode: false

    readonly property alias formState: form
    // The dashboard page (no `onSaved` given) has a bar with a back arrow and the title.
    readonly property bool _showsBar: !pageMode && typeof savedAction !== "function"

    padding: 0

    MachineFormContentState {
        id: form
        loadsExistingSerials: root.pageMode
        machine: root.machine
        existingSerials: root.pageMode ? [] : root.existingSerials
        onSaved: {
            if (typeof root.savedAction === "function")
                root.savedAction()
            else
                root._goBack()
        }
    }

    function _goBack() {
        if (typeof root.closeAction === "function")
            root.closeAction()
        else
            PanelNavigation.finish(root)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The frame's page: back arrow, title, thin line.
        RowLayout {
            visible: root._showsBar
            Layout.fillWidth: true
            Layout.margins: Theme.spacingS
            spacing: Theme.spacingS
            ToolButton {
                icon.source: Theme.icon("arrow_back")
                ToolTip.visible: hovered
                ToolTip.text: SharedStrings.cancel
                Accessible.name: SharedStrings.cancel
                onClicked: root._goBack()
            }
            Label {
                Layout.fillWidth: true
                text: form.title
                font.pixelSize: Theme.fontHeadline
                elide: Text.ElideRight
            }
        }
        Rectangle {
            visible: root._showsBar
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: form.loading
                running: visible
            }

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.spacingXl, 480)
                visible: !form.loading && form.loadError.length > 0
                spacing: Theme.spacingM
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    iconName: "error_outline"
                    size: 64
                    color: Theme.error
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: SharedStrings.error
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.Bold
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: form.loadError
                }
                RaisedButton {
                    Layout.alignment: Qt.AlignHCenter
                    icon.source: Theme.icon("refresh")
                    text: SharedStrings.retry
                    onClicked: form.reload()
                }
            }

            ScrollView {
                id: scroller
                anchors.fill: parent
                visible: !form.loading && form.loadError.length === 0
                contentWidth: availableWidth
                contentHeight: formCard.implicitHeight + 2 * Theme.spacingL
                clip: true

                Card {
                    id: formCard
                    x: Math.max(Theme.spacingL, (scroller.availableWidth - width) / 2)
                    y: Theme.spacingL
                    width: Math.min(600, scroller.availableWidth - 2 * Theme.spacingL)

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.spacingL

                        // Title row of the panel (side panel and frame page).
                        RowLayout {
                            visible: !root.pageMode
                            Layout.fillWidth: true
                            Label {
                                Layout.fillWidth: true
                                text: form.title
                                font.pixelSize: Theme.fontTitle
                                font.weight: Font.Bold
                                elide: Text.ElideRight
                            }
                            ToolButton {
                                icon.source: Theme.icon("close")
                                ToolTip.visible: hovered
                                ToolTip.text: qsTr("Close")
                                Accessible.name: qsTr("Close")
                                onClicked: root._goBack()
                            }
                        }

                        // "I know the serial number".
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacingM
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    Layout.fillWidth: true
                                    text: qsTr("I know the serial number")
                                    wrapMode: Text.Wrap
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: qsTr("Disable to let the system generate a temporary identifier")
                                    font.pixelSize: Theme.fontSmall
                                    color: Theme.textSecondary
                                    wrapMode: Text.Wrap
                                }
                            }
                            Switch {
                                id: knowsSwitch
                                checked: form.knowsSerial
                                onToggled: form.knowsSerial = checked
                                Accessible.name: qsTr("I know the serial number")
                                // Drawn here: the style's handle needs a shader effect that the
                                // software renderer leaves out.
                                indicator: Rectangle {
                                    implicitWidth: 44
                                    implicitHeight: 24
                                    x: knowsSwitch.leftPadding
                                    y: (knowsSwitch.height - height) / 2
                                    radius: height / 2
                                    color: knowsSwitch.checked ? Theme.accent : Theme.fieldBorder
                                    Rectangle {
                                        width: 18
                                        height: 18
                                        radius: 9
                                        y: 3
                                        x: knowsSwitch.checked ? parent.width - width - 3 : 3
                                        color: "#FFFFFF"
                                        Behavior on x {
                                            NumberAnimation { duration: 120 }
                                        }
                                    }
                                }
                            }
                        }

                        // The serial number, typed or generated.
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacingXs
                            Label {
                                text: qsTr("Serial Number *")
                                font.pixelSize: Theme.fontSmall
                                color: Theme.textSecondary
                            }
                            AppTextField {
                                id: serialField
                                Layout.fillWidth: true
                                visible: form.knowsSerial
                                text: form.serialText
                                onTextEdited: form.serialText = text
                                onAccepted: form.save()
                                Accessible.name: qsTr("Serial Number *")
                            }
                            AppTextField {
                                Layout.fillWidth: true
                                visible: !form.knowsSerial
                                enabled: false
                                readOnly: true
                                text: form.shownUid
                            }
                            Label {
                                visible: form.knowsSerial && form.serialError.length > 0
                                text: form.serialError
                                color: Theme.error
                                font.pixelSize: Theme.fontSmall
                            }
                            Label {
                                visible: !form.knowsSerial
                                text: qsTr("Generated automatically by the server")
                                color: Theme.textSecondary
                                font.pixelSize: Theme.fontSmall
                            }
                        }

                        // Another machine has this serial number (French in both languages).
                        Rectangle {
                            visible: form.duplicateSerial.length > 0
                            Layout.fillWidth: true
                            implicitHeight: duplicateRow.implicitHeight + 2 * Theme.spacingM
                            radius: Theme.fieldRadius
                            color: Theme.dark ? Qt.rgba(1, 0.757, 0.027, 0.15) : "#FFF8E1"
                            border.width: 1
                            border.color: "#FFB300"
                            RowLayout {
                                id: duplicateRow
                                anchors.fill: parent
                                anchors.margins: Theme.spacingM
                                spacing: Theme.spacingS
                                AppIcon {
                                    iconName: "warning"
                                    size: 20
                                    color: Theme.dark ? "#FFD54F" : "#FF8F00"
                                }
                                Label {
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    text: "Ce numéro de série existe déjà. Un suffixe sera ajouté automatiquement."
                                    color: Theme.dark ? "#FFE082" : "#6D4C00"
                                }
                            }
                        }

                        // A scheduled serial-number change (French in both languages).
                        Rectangle {
                            visible: form.isEditMode && form.pendingSerial.length > 0
                            Layout.fillWidth: true
                            implicitHeight: pendingRow.implicitHeight + 2 * Theme.spacingM
                            radius: Theme.fieldRadius
                            color: Theme.dark ? Qt.rgba(1, 0.596, 0, 0.15) : "#FFF3E0"
                            border.width: 1
                            border.color: "#FB8C00"
                            RowLayout {
                                id: pendingRow
                                anchors.fill: parent
                                anchors.margins: Theme.spacingM
                                spacing: Theme.spacingS
                                AppIcon {
                                    Layout.alignment: Qt.AlignTop
                                    source: Theme.featureIcon("Machines", "schedule")
                                    size: 20
                                    color: Theme.dark ? "#FFB74D" : "#E65100"
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Label {
                                        Layout.fillWidth: true
                                        text: "Changement de serial programmé"
                                        font.weight: Font.Bold
                                        wrapMode: Text.Wrap
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: "Nouveau serial : " + form.pendingSerial
                                        wrapMode: Text.Wrap
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        visible: form.pendingSince.length > 0
                                        text: "Programmé le : " + form.pendingSince
                                        wrapMode: Text.Wrap
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: "Sera appliqué à la prochaine initialisation de semaine."
                                        font.italic: true
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacingXs
                            Label {
                                text: qsTr("Machine Type *")
                                font.pixelSize: Theme.fontSmall
                                color: Theme.textSecondary
                            }
                            MachineChoiceBox {
                                model: form.typeOptions
                                currentIndex: form.typeIndex
                                onActivated: index => form.typeIndex = index
                                Accessible.name: qsTr("Machine Type *")
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacingXs
                            Label {
                                text: "Client"  // the same word in both languages
                                font.pixelSize: Theme.fontSmall
                                color: Theme.textSecondary
                            }
                            MachineChoiceBox {
                                model: form.clientOptions
                                currentIndex: form.clientIndex
                                onActivated: index => form.clientIndex = index
                                Accessible.name: "Client"
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacingXs
                            Label {
                                text: qsTr("Location")
                                font.pixelSize: Theme.fontSmall
                                color: Theme.textSecondary
                            }
                            MachineChoiceBox {
                                enabled: form.locationEnabled
                                model: form.locationOptions
                                currentIndex: form.locationIndex
                                onActivated: index => form.locationIndex = index
                                Accessible.name: qsTr("Location")
                            }
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: Theme.spacingS
                            spacing: Theme.spacingM
                            Item { Layout.fillWidth: true }
                            Button {
                                flat: true
                                font.capitalization: Font.MixedCase
                                text: SharedStrings.cancel
                                enabled: !form.saving
                                onClicked: root._goBack()
                            }
                            RaisedButton {
                                text: form.saveText
                                enabled: !form.saving && !OfflineService.offline
                                onClicked: form.save()

                                OfflineHint {}
                                BusyIndicator {
                                    anchors.centerIn: parent
                                    width: 24
                                    height: 24
                                    visible: form.saving
                                    running: visible
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
