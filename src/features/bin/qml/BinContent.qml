import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Bin

// The bin panel: the header with the total and "Refresh", the banner about purges, then the
// type list on the left and the selected type's cards on the right; the restore and purge
// confirmations.
Pane {
    id: root

    /// From the frame: whether the sidebar is shown (true on stand-alone routes).
    property bool isSidebarVisible: true
    /// From the frame: the function that toggles the sidebar, or null.
    property var toggleSidebar: null

    readonly property bool _failed: binState.failure.failed
    readonly property bool _connectionFailed: _failed && binState.failure.isConnectionError

    padding: 0

    BinContentState {
        id: binState
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            title: qsTr("Bin")
            count: binState.contentShown && binState.totalCount > 0 ? binState.totalCount : -1
            isSidebarVisible: root.isSidebarVisible
            toggleSidebar: root.toggleSidebar

            ToolButton {
                icon.source: Theme.icon("refresh")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh")
                Accessible.name: qsTr("Refresh")
                onClicked: binState.reload()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }

        BinInfoBanner {
            Layout.fillWidth: true
            Layout.margins: Theme.spacingL
            Layout.bottomMargin: 0
            visible: binState.contentShown
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: binState.loading
                running: visible
            }
            ConnectionErrorView {
                anchors.fill: parent
                visible: !binState.loading && root._connectionFailed
                errorType: root._failed ? binState.failure.errorType : ConnectionErrorType.ServerUnavailable
                onRetry: binState.reload()
            }
            PanelErrorView {
                anchors.fill: parent
                visible: !binState.loading && root._failed && !root._connectionFailed
                message: root._failed ? binState.failure.actionMessage : ""
                onRetry: binState.reload()
            }

            RowLayout {
                anchors.fill: parent
                spacing: 0
                visible: binState.contentShown

                ListView {
                    id: typeList
                    Layout.preferredWidth: 230
                    Layout.fillHeight: true
                    Layout.topMargin: Theme.spacingL
                    clip: true
                    model: binState.types
                    boundsBehavior: Flickable.StopAtBounds
                    delegate: BinTypeEntry {
                        required property int index
                        required label
                        required iconUrl
                        required itemCount
                        width: typeList.width
                        selected: index === binState.selectedTypeIndex
                        onClicked: binState.selectType(index)
                    }
                }
                Rectangle {
                    Layout.fillHeight: true
                    implicitWidth: 1
                    color: Theme.divider
                }
                ListView {
                    id: cardList
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    topMargin: Theme.spacingL
                    bottomMargin: Theme.spacingL
                    leftMargin: Theme.spacingL
                    rightMargin: Theme.spacingL
                    spacing: Theme.spacingM
                    model: binState.items
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: AppScrollBar {}
                    delegate: BinItemCard {
                        width: cardList.width - cardList.leftMargin - cardList.rightMargin
                        onRestoreRequested: {
                            restoreDialog.itemId = itemId
                            restoreDialog.message = binState.restoreQuestion(itemId)
                            restoreDialog.open()
                        }
                        onPurgeRequested: {
                            purgeDialog.itemId = itemId
                            purgeDialog.message = binState.purgeQuestion(itemId)
                            purgeDialog.open()
                        }
                    }

                    ColumnLayout {
                        anchors.centerIn: parent
                        visible: cardList.count === 0
                        spacing: Theme.spacingS
                        AppIcon {
                            Layout.alignment: Qt.AlignHCenter
                            iconName: "delete"
                            size: 64
                            color: Theme.iconMuted
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: qsTr("The bin is empty")
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: restoreDialog

        property string itemId

        parent: Overlay.overlay
        title: qsTr("Restore item")
        confirmText: qsTr("Restore")
        onConfirmed: binState.restore(itemId)
    }

    ConfirmDialog {
        id: purgeDialog

        property string itemId

        parent: Overlay.overlay
        title: qsTr("Permanent deletion")
        confirmText: qsTr("Delete permanently")
        destructive: true
        onConfirmed: binState.purge(itemId)
    }
}
