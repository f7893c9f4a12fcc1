import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// One record of the bin: its name with the pill of the devices that still hold it, the parent,
// the deletion date, the live records that still refer to it, the records deleted with it, and
// "Restore" and "Delete permanently".
Card {
    id: root

    required property string itemId
    required property string name
    required property string parentName
    required property string deletedText
    required property int blockingCount
    required property string blockingText
    required property string referenceHeading
    required property string referenceColor
    required property url referenceIcon
    /// Line models (names) of the active references and of the cascaded items.
    required property var references
    required property var cascadedItems
    required property bool restoreEnabled
    required property bool purgeEnabled

    signal restoreRequested()
    signal purgeRequested()

    readonly property color _referenceTone: _tone(referenceColor)
    readonly property color _cascadedTone: _tone("purple")

    function _tone(name) {
        const shade = Theme.dark ? Material.Shade300 : Material.Shade700
        switch (name) {
        case "blue": return Material.color(Material.Blue, shade)
        case "green": return Material.color(Material.Green, shade)
        case "indigo": return Material.color(Material.Indigo, Theme.dark ? Material.Shade200 : shade)
        case "teal": return Material.color(Material.Teal, shade)
        case "purple": return Material.color(Material.Purple, Theme.dark ? Material.Shade200 : shade)
        default: return Material.color(Material.Orange, Theme.dark ? Material.Shade300 : Material.Shade800)
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacingXs

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingS

            Label {
                Layout.fillWidth: true
                text: root.name
                font.weight: Font.Bold
                font.pixelSize: Theme.fontBody + 2
                elide: Text.ElideRight
            }
            // The devices that have not synchronised since the deletion.
            Rectangle {
                id: blockingPill
                visible: root.blockingCount > 0
                implicitWidth: pillRow.implicitWidth + 2 * Theme.spacingS
                implicitHeight: pillRow.implicitHeight + Theme.spacingXs
                radius: height / 2
                color: Theme.warning

                ToolTip.visible: pillHover.hovered
                ToolTip.text: root.blockingText
                Accessible.name: root.blockingText

                HoverHandler {
                    id: pillHover
                }
                RowLayout {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 2
                    Label {
                        text: root.blockingCount
                        font.pixelSize: Theme.fontSmall
                        font.weight: Font.Bold
                        color: Theme.textOnStatus
                    }
                    AppIcon {
                        source: Theme.featureIcon("Bin", "sync")
                        size: 14
                        color: Theme.textOnStatus
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: root.parentName.length > 0
            text: root.parentName
            color: Theme.primary
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            text: root.deletedText
            font.pixelSize: Theme.fontSmall
            color: Theme.textSecondary
            elide: Text.ElideRight
        }

        // Live records that still refer to this one.
        BinNameLines {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingS
            visible: root.references && root.references.count > 0
            heading: root.referenceHeading
            headingIcon: root.referenceIcon
            tone: root._referenceTone
            model: root.references
        }
        // Records deleted together with this one.
        BinNameLines {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingS
            visible: root.cascadedItems && root.cascadedItems.count > 0
            heading: qsTr("Also deleted:")
            headingIcon: Theme.icon("place")
            tone: root._cascadedTone
            model: root.cascadedItems
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingS
            spacing: Theme.spacingS

            Item { Layout.fillWidth: true }
            Button {
                id: restoreButton
                text: qsTr("Restore")
                enabled: root.restoreEnabled && !OfflineService.offline
                flat: true
                font.capitalization: Font.MixedCase
                icon.source: Theme.featureIcon("Bin", "restore")
                Material.foreground: Theme.primary
                topInset: 0
                bottomInset: 0
                leftPadding: Theme.spacingL
                rightPadding: Theme.spacingL
                background: Rectangle {
                    implicitHeight: 40
                    radius: Theme.buttonRadius
                    color: restoreButton.down ? Theme.pressedTint
                         : restoreButton.hovered || restoreButton.visualFocus ? Theme.hoverTint : "transparent"
                    border.width: 1
                    border.color: restoreButton.enabled ? Theme.primary : Theme.divider
                }
                onClicked: root.restoreRequested()

                OfflineHint {}
            }
            RaisedButton {
                text: qsTr("Delete permanently")
                enabled: root.purgeEnabled && !OfflineService.offline
                highlighted: false
                icon.source: Theme.featureIcon("Bin", "delete_forever")
                leftPadding: Theme.spacingL
                rightPadding: Theme.spacingL
                Material.background: Theme.error
                Material.foreground: "#FFFFFF"
                onClicked: root.purgeRequested()

                OfflineHint {}
            }
        }
    }
}
