import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// The right pane of a reference-data panel: a card holding the form (title, close icon, the
// fields, "Cancel" and "Create" or "Update"), scrolling when taller than the pane, and,
// optionally, more content below it that takes the rest of the height. By default the close
// icon and "Cancel" close the pane and the submit button saves; the form is disabled while a
// write runs.
Pane {
    id: root

    /// The panel's state.
    property MasterDetailState panelState: null
    property string title
    property string submitText: panelState && panelState.addMode ? qsTr("Create") : qsTr("Update")
    /// The close icon's tooltip; none when empty.
    property string closeTooltip: ""
    /// The form's fields.
    default property alias fields: form.fields
    /// Content under the card (empty by default).
    property alias below: belowColumn.data

    signal closeRequested()
    signal cancelRequested()

    onCloseRequested: panelState.closePane()
    onCancelRequested: panelState.closePane()

    padding: Theme.spacingXl

    /// There is content under the card.
    readonly property bool _hasBelow: belowColumn.children.length > 0

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacingL

        Flickable {
            id: scroller
            Layout.fillWidth: true
            // Alone, the card scrolls in the whole pane; with content under it, it takes its
            // own height.
            Layout.fillHeight: !root._hasBelow
            Layout.preferredHeight: root._hasBelow ? card.implicitHeight : -1
            contentHeight: card.implicitHeight
            contentWidth: width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}

            Card {
                id: card
                width: scroller.width

                FormSection {
                    id: form
                    anchors.left: parent.left
                    anchors.right: parent.right
                    title: root.title
                    closeTooltip: root.closeTooltip
                    submitText: root.submitText
                    enabled: root.panelState && !root.panelState.busy
                    onCloseRequested: root.closeRequested()
                    onCancelRequested: root.cancelRequested()
                    onSubmitRequested: root.panelState.submit()
                }
            }
        }
        ColumnLayout {
            id: belowColumn
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root._hasBelow
            spacing: Theme.spacingM
        }
    }
}
