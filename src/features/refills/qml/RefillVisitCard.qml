import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// One machine visit of the selected client: "{type} — {serial}" with the visit time, the
// location, and the refilled items grouped by category (a handful per visit).
Card {
    id: root

    required property string title
    required property string time
    required property string location
    /// [{icon, name, items: [{name, quantity}]}], in display order.
    required property var groups

    padding: Theme.spacingL

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: Theme.spacingS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingS
            AppIcon {
                source: Theme.featureIcon("Refills", "coffee_maker")
                size: 20
                color: Theme.accent
            }
            Label {
                Layout.fillWidth: true
                text: root.title
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Label {
                visible: root.time !== ""
                text: root.time
                font.family: "monospace"
                color: Theme.textSecondary
            }
        }
        Label {
            Layout.fillWidth: true
            visible: root.location !== ""
            text: root.location
            color: Theme.textSecondary
            font.pixelSize: Theme.fontSmall
            wrapMode: Text.Wrap
        }

        Repeater {
            model: root.groups
            delegate: ColumnLayout {
                id: group
                required property var modelData
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacingXs
                spacing: Theme.spacingXs

                RowLayout {
                    spacing: Theme.spacingXs
                    Label {
                        visible: group.modelData.icon !== ""
                        text: EmojiPlatform.displayText(group.modelData.icon)
                        font.family: EmojiPlatform.fontFamily
                        font.pixelSize: 18
                    }
                    Label {
                        text: group.modelData.name
                        font.weight: Font.DemiBold
                        color: Theme.textSecondary
                    }
                }
                Repeater {
                    model: group.modelData.items
                    delegate: RowLayout {
                        id: item
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.spacingL
                        spacing: Theme.spacingS
                        Label {
                            Layout.fillWidth: true
                            text: item.modelData.name
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            implicitWidth: quantity.implicitWidth + 16
                            implicitHeight: quantity.implicitHeight + 4
                            radius: height / 2
                            color: Theme.countPill
                            Label {
                                id: quantity
                                anchors.centerIn: parent
                                text: item.modelData.quantity
                                font.pixelSize: Theme.fontSmall
                                font.weight: Font.DemiBold
                                color: Theme.countPillText
                            }
                        }
                    }
                }
            }
        }
    }
}
