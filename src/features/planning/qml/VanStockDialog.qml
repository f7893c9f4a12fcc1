import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Planning

// The van stock dialog: after attributions were saved, the planner ticks the operators who went
// to the warehouse and enters what they loaded (prefilled with last week's load, or with this
// week's stock when already recorded). Confirm writes every listed operator's stock in one batch
// through the controller and reloads the week.
//
// Hook for the attribution screen, after a successful save:
//     VanStockDialog { id: vanStockDialog; parent: Overlay.overlay }
//     ...
//     vanStockDialog.show()          // the answer comes with finished(confirmed)
Dialog {
    id: root

    /// The dialog's state (tests drive it directly).
    property alias dialogState: dialogState

    /// Closed: `confirmed` is true after a successful Confirm, false after Skip.
    signal finished(bool confirmed)

    /// Opens the dialog afresh for the displayed week.
    function show() {
        dialogState.open()
        root.open()
    }

    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: parent ? Math.min(800, parent.width * 0.9) : 800
    height: parent ? Math.min(implicitHeight, parent.height * 0.8) : implicitHeight
    padding: Theme.spacingXl
    onRejected: root.finished(false)

    VanStockDialogState {
        id: dialogState
        controller: RoutePlanningController
        onFinished: confirmed => {
            root.close()
            root.finished(confirmed)
        }
    }

    header: ColumnLayout {
        spacing: Theme.spacingXs
        Label {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingXl
            Layout.leftMargin: Theme.spacingXl
            Layout.rightMargin: Theme.spacingXl
            text: qsTr("Van Stock", "dialog title")
            font.pixelSize: Theme.fontTitle
            font.bold: true
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingXl
            Layout.rightMargin: Theme.spacingXl
            wrapMode: Text.Wrap
            text: qsTr("Check the operators who visited the warehouse and enter the stock loaded in their van.")
            color: Theme.textSecondary
        }
    }

    contentItem: Flickable {
        id: scroller
        implicitHeight: Math.max(120, content.implicitHeight)
        clip: true
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            width: scroller.width
            spacing: Theme.spacingM

            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                visible: dialogState.isLoadingData
                running: visible
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: !dialogState.isLoadingData && dialogState.loadError !== ""
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.error
                    text: SharedStrings.error + ": " + dialogState.loadError
                }
                RaisedButton {
                    Layout.alignment: Qt.AlignHCenter
                    text: SharedStrings.retry
                    icon.source: Theme.icon("refresh")
                    onClicked: dialogState.retry()
                }
            }
            Repeater {
                model: !dialogState.isLoadingData && dialogState.loadError === "" ? dialogState.operators : []
                delegate: Card {
                    id: card
                    required property var modelData
                    Layout.fillWidth: true
                    padding: Theme.spacingM
                    clip: true

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.spacingS
                        RowLayout {
                            spacing: Theme.spacingS
                            CheckBox {
                                checked: card.modelData.ticked
                                enabled: !card.modelData.prefilling && !dialogState.isConfirming
                                onClicked: {
                                    const wanted = checked
                                    checked = Qt.binding(() => card.modelData.ticked)
                                    dialogState.setTicked(card.modelData.operatorId, wanted)
                                }
                                Accessible.name: card.modelData.name
                            }
                            Rectangle { implicitWidth: 10; implicitHeight: 10; radius: 5; color: card.modelData.color }
                            ColumnLayout {
                                spacing: 0
                                Label { text: card.modelData.name; font.bold: true }
                                Label { text: qsTr("Visited warehouse"); color: Theme.textSecondary; font.pixelSize: Theme.fontSmall }
                            }
                            BusyIndicator {
                                visible: card.modelData.prefilling
                                running: visible
                                implicitWidth: 24
                                implicitHeight: 24
                            }
                        }
                        Item {
                            Layout.fillWidth: true
                            implicitHeight: card.modelData.ticked ? form.implicitHeight : 0
                            clip: true
                            Behavior on implicitHeight { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                            VanStockForm {
                                id: form
                                width: parent.width
                                visible: card.modelData.ticked
                                dialogMode: true
                                provider: dialogState
                                operatorId: card.modelData.operatorId
                                sectionList: card.modelData.ticked ? (dialogState.formRevision, dialogState.sections(card.modelData.operatorId)) : []
                                keptList: card.modelData.ticked ? (dialogState.formRevision, dialogState.keptRows(card.modelData.operatorId)) : []
                            }
                        }
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            text: qsTr("Skip")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            text: qsTr("Confirm")
            enabled: !dialogState.isConfirming && !dialogState.isLoadingData
            // Not an accept role: the dialog closes only once the write succeeded.
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialogState.confirm()
        }
    }
}
