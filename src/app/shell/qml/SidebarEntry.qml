import QtQuick
import Tournel.App
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// One entry of the sidebar: icon and label, bold white on a light veil when selected.
ItemDelegate {
    id: control

    property string iconName
    property string trailingIconName
    property bool selected: false
    property bool indent: false

    focusPolicy: Qt.StrongFocus
    Layout.fillWidth: true
    Layout.leftMargin: Theme.spacingS
    Layout.rightMargin: Theme.spacingS
    leftPadding: indent ? Theme.spacingXl + Theme.spacingL : Theme.spacingL
    rightPadding: Theme.spacingM
    topPadding: 10
    bottomPadding: 10

    // Read as a list item that can be pressed (the screen readers' "activate" opens the screen)
    // and that is selected while its screen is shown; Enter opens it as Space does.
    Accessible.role: Accessible.ListItem
    Accessible.name: text
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.onPressAction: control.clicked()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    background: Rectangle {
        radius: 8
        color: control.selected ? Theme.sidebarSelection
             : control.hovered ? Theme.sidebarHover : "transparent"
    }

    contentItem: RowLayout {
        spacing: Theme.spacingM
        AppIcon {
            iconName: control.iconName
            size: 20
            color: control.selected ? Theme.sidebarText : Theme.sidebarTextMuted
        }
        Label {
            Layout.fillWidth: true
            text: control.text
            elide: Text.ElideRight
            color: control.selected ? Theme.sidebarText : Theme.sidebarTextMuted
            font.bold: control.selected
        }
        AppIcon {
            visible: control.trailingIconName.length > 0
            iconName: control.trailingIconName
            size: 20
            color: Theme.sidebarTextMuted
        }
    }
}
