import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Clients

// The client form's page ("/clients/new", "/clients/edit"): the fields, then the locations,
// which are collected here and sent when the form is saved.
Page {
    id: root

    readonly property alias formState: pageState

    ClientFormScreenState {
        id: pageState
        client: Navigator.currentArguments()
        onFinished: Navigator.back()
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: "transparent"
        RowLayout {
            anchors.fill: parent
            spacing: Theme.spacingS
            ToolButton {
                icon.source: Theme.icon("arrow_back")
                ToolTip.visible: hovered
                ToolTip.text: SharedStrings.cancel
                Accessible.name: SharedStrings.cancel
                onClicked: Navigator.back()
            }
            Label {
                Layout.fillWidth: true
                text: pageState.title
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: pageState.loading
        running: visible
    }

    AppScrollView {
        id: scroll
        anchors.fill: parent
        visible: !pageState.loading
        clip: true
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroll.availableWidth - 2 * Theme.spacingXl, 600)
            x: (scroll.availableWidth - width) / 2
            spacing: Theme.spacingL

            Item { implicitHeight: Theme.spacingS }
            ClientInfoFields {
                Layout.fillWidth: true
                formState: pageState
            }

            RowLayout {
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Locations")
                    font.pixelSize: Theme.fontBody + 2
                    font.weight: Font.Medium
                }
                Button {
                    text: qsTr("Add location")
                    icon.source: Theme.icon("add")
                    flat: true
                    enabled: !pageState.saving
                    font.capitalization: Font.MixedCase
                    onClicked: root._showLocationDialog("", -1)
                }
            }
            ListView {
                Layout.fillWidth: true
                implicitHeight: contentHeight
                interactive: false
                spacing: Theme.spacingXs
                model: pageState.locations
                delegate: Card {
                    id: row
                    required property int index
                    required property string description
                    required property string label
                    required property bool placeholder

                    width: ListView.view.width
                    padding: Theme.spacingXs
                    leftPadding: Theme.spacingL

                    RowLayout {
                        anchors.fill: parent
                        spacing: Theme.spacingS
                        Label {
                            Layout.fillWidth: true
                            text: row.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.italic: row.placeholder
                            color: row.placeholder ? Theme.textSecondary : Theme.textStrong
                        }
                        ToolButton {
                            icon.source: Theme.icon("edit")
                            enabled: !pageState.saving
                            ToolTip.visible: hovered
                            ToolTip.text: qsTr("Edit")
                            Accessible.name: qsTr("Edit")
                            onClicked: root._showLocationDialog(row.description, row.index)
                        }
                        ToolButton {
                            icon.source: Theme.icon("delete")
                            icon.color: Theme.error
                            enabled: !pageState.saving
                            ToolTip.visible: hovered
                            ToolTip.text: qsTr("Delete")
                            Accessible.name: qsTr("Delete")
                            onClicked: pageState._removeLocation(row.index)
                        }
                    }
                }
            }

            FormButtons {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.spacingXl
                submitText: pageState.submitText
                busy: pageState.saving
                onCancelled: Navigator.back()
                onSubmitted: pageState.save()
            }
        }
    }

    /// Opens the location dialog: a new location when `editingIndex` is -1.
    function _showLocationDialog(initialDescription, editingIndex) {
        locationDialog.initialDescription = initialDescription
        locationDialog.editingIndex = editingIndex
        locationDialog.open()
    }

    LocationDialog {
        id: locationDialog
        parent: Overlay.overlay
        formState: pageState
        onAccepted: {
            if (editingIndex < 0)
                pageState._addLocation(resultText)
            else
                pageState._editLocation(editingIndex, resultText)
        }
    }
}
