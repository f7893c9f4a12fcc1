import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// One row of the operators pane, drawn by its kind: an operator header, a day title with its
// ratio, a client card, or the "No visits" line of a day without clients.
Item {
    id: root

    // Row kinds of the overview model.
    readonly property int operatorHeaderKind: 0
    readonly property int dayKind: 1
    readonly property int clientKind: 2
    readonly property int noVisitsKind: 3

    required property int kind
    required property string title
    required property bool greyed
    required property bool showBadge
    required property string badgeText
    required property string badgeColor
    required property bool selected

    /// A client row was clicked.
    signal clicked()

    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        width: root.width
        sourceComponent: root.kind === root.operatorHeaderKind ? operatorHeader
                       : root.kind === root.dayKind ? day
                       : root.kind === root.clientKind ? client
                       : noVisits
    }

    Component {
        id: operatorHeader
        Rectangle {
            implicitHeight: headerRow.implicitHeight + 2 * Theme.spacingS
            color: Theme.primaryTint(Theme.dark ? 0.16 : 0.08)
            RowLayout {
                id: headerRow
                anchors.fill: parent
                anchors.leftMargin: Theme.spacingL
                anchors.rightMargin: Theme.spacingL
                spacing: Theme.spacingS
                AppIcon {
                    iconName: "person"
                    size: 20
                    color: Theme.primary
                }
                Label {
                    Layout.fillWidth: true
                    text: root.title
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
            }
        }
    }

    Component {
        id: day
        Item {
            implicitHeight: dayRow.implicitHeight + Theme.spacingM + Theme.spacingXs
            RowLayout {
                id: dayRow
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.spacingXs
                anchors.leftMargin: Theme.spacingL
                anchors.rightMargin: Theme.spacingL
                spacing: Theme.spacingS
                Label {
                    text: root.title
                    font.weight: Font.DemiBold
                    color: root.greyed ? Theme.textDisabled : Theme.textStrong
                    elide: Text.ElideRight
                    Layout.fillWidth: !badge.visible
                    Layout.maximumWidth: implicitWidth
                }
                RefillRatioBadge {
                    id: badge
                    visible: root.showBadge
                    text: root.badgeText
                    fill: root.badgeColor
                }
                Item { Layout.fillWidth: true }
            }
        }
    }

    Component {
        id: client
        Item {
            implicitHeight: card.implicitHeight + Theme.spacingXs * 2
            Card {
                id: card
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: Theme.spacingL
                anchors.rightMargin: Theme.spacingL
                padding: Theme.spacingM
                topPadding: Theme.spacingS
                bottomPadding: Theme.spacingS
                // Several children: the content's size is given, not guessed.
                contentWidth: clientRow.implicitWidth
                contentHeight: clientRow.implicitHeight
                Material.elevation: root.selected ? 4 : 1
                Accessible.role: Accessible.Button
                Accessible.name: root.title + " " + root.badgeText
                activeFocusOnTab: true
                Keys.onReturnPressed: root.clicked()
                Keys.onSpacePressed: root.clicked()

                Rectangle {
                    // The selection tint: the primary colour at 10 %.
                    parent: card.background
                    anchors.fill: parent
                    radius: Theme.cardRadius
                    color: root.selected ? Theme.primaryTint(0.10)
                         : area.containsMouse ? Theme.hoverTint : "transparent"
                    border.width: card.activeFocus ? 2 : 0
                    border.color: Theme.primary
                }
                RowLayout {
                    id: clientRow
                    anchors.fill: parent
                    spacing: Theme.spacingS
                    Label {
                        Layout.fillWidth: true
                        text: root.title
                        color: root.greyed ? Theme.textDisabled : Theme.textStrong
                        elide: Text.ElideRight
                    }
                    RefillRatioBadge {
                        text: root.badgeText
                        fill: root.badgeColor
                    }
                    AppIcon {
                        iconName: "chevron_right"
                        size: 20
                        color: root.selected ? Theme.primary : Theme.iconMuted
                    }
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    anchors.margins: -card.padding
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.clicked()
                }
            }
        }
    }

    Component {
        id: noVisits
        Label {
            leftPadding: Theme.spacingL + Theme.spacingXs
            topPadding: Theme.spacingXs
            bottomPadding: Theme.spacingXs
            text: qsTr("No visits")
            font.italic: true
            color: Theme.textSecondary
        }
    }
}
