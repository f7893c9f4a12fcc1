import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui

// The emoji picker: a category bar (the recently used emoji first), a grid of emoji, and at the
// bottom a search field and the skin-tone choice. It reports the chosen emoji and draws no
// background of its own (the host's shows through).
//
// Keyboard: the grid has the focus first; arrows move in it, Enter chooses, typing a letter
// starts a search (Down goes back to the grid), Tab goes round the grid, the search field, the
// skin-tone button and the category bar (Left/Right change the category there); Escape asks
// the host to close.
FocusScope {
    id: root

    /// Number of grid columns.
    property int columns: 7
    /// Pixel size of the emoji in the grid.
    property int emojiSize: 28
    /// Shown in the recently used tab while it is empty. The picker's own texts are English in
    /// both languages.
    property string emptyRecentText: "No recently used emoji"
    /// Hint of the search field.
    property string searchHint: "Search emoji"
    /// The shown emoji: category, search, skin tone and the recently used list.
    readonly property EmojiListModel model: emojiModel

    /// The user chose an emoji (already recorded as recently used).
    signal emojiSelected(string emoji)
    /// The user pressed Escape.
    signal cancelRequested()

    implicitWidth: 350
    implicitHeight: 400

    function _choose(row) {
        const emoji = emojiModel.choose(row)
        if (emoji !== "")
            root.emojiSelected(emoji)
    }

    function _openTones() {
        tonePopup.open()
    }

    Keys.onEscapePressed: root.cancelRequested()

    EmojiListModel {
        id: emojiModel
    }

    Connections {
        target: emojiModel
        function onModelReset() {
            grid.currentIndex = 0
            grid.positionViewAtBeginning()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Category bar.
        Item {
            id: bar
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            activeFocusOnTab: true
            Accessible.role: Accessible.PageTabList

            readonly property var tabs: emojiModel.categories
            readonly property int current: {
                for (let i = 0; i < tabs.length; ++i) {
                    if (tabs[i].category === emojiModel.category)
                        return i
                }
                return -1
            }
            function step(delta) {
                const next = (current + delta + tabs.length) % tabs.length
                emojiModel.category = tabs[next].category
            }
            Keys.onLeftPressed: step(-1)
            Keys.onRightPressed: step(1)
            Keys.onDownPressed: grid.forceActiveFocus()

            RowLayout {
                anchors.fill: parent
                spacing: 0

                Repeater {
                    model: bar.tabs

                    delegate: Item {
                        id: tab
                        required property var modelData
                        required property int index
                        readonly property bool selected: tab.index === bar.current && !emojiModel.searching

                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Accessible.role: Accessible.PageTab
                        Accessible.name: modelData.name

                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: 2
                            radius: Theme.buttonRadius
                            color: tabArea.pressed ? Theme.pressedTint
                                 : tabArea.containsMouse ? Theme.hoverTint : "transparent"
                            border.width: bar.activeFocus && tab.index === bar.current ? 2 : 0
                            border.color: Theme.accent
                        }
                        AppIcon {
                            anchors.centerIn: parent
                            visible: tab.modelData.icon === ""
                            iconName: "history"
                            size: 20
                            color: tab.selected ? Theme.primary : Theme.iconMuted
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: tab.modelData.icon !== ""
                            text: tab.modelData.icon
                            font.family: EmojiPlatform.fontFamily
                            font.pixelSize: 20
                            opacity: tab.selected ? 1 : 0.55
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: parent.width - Theme.spacingS
                            height: 2
                            radius: 1
                            color: Theme.primary
                            visible: tab.selected
                        }
                        MouseArea {
                            id: tabArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: emojiModel.category = tab.modelData.category
                        }
                        ToolTip.visible: tabArea.containsMouse
                        ToolTip.delay: 500
                        ToolTip.text: modelData.name
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.divider
            }
        }

        // The emoji.
        GridView {
            id: grid
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            focus: true
            activeFocusOnTab: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            model: emojiModel
            cellWidth: Math.floor(width / root.columns)
            // Slightly lower than wide: part of the next row shows that the grid scrolls.
            cellHeight: root.emojiSize + 18
            leftMargin: Math.floor((width - cellWidth * root.columns) / 2)
            topMargin: Theme.spacingXs
            bottomMargin: Theme.spacingXs
            highlightMoveDuration: 0
            highlightFollowsCurrentItem: true
            highlight: Rectangle {
                radius: Theme.buttonRadius
                color: Theme.primaryTint(0.14)
                border.width: 2
                border.color: Theme.accent
                visible: grid.activeFocus
            }
            Accessible.role: Accessible.List
            ScrollBar.vertical: AppScrollBar {}

            Keys.onReturnPressed: root._choose(currentIndex)
            Keys.onEnterPressed: root._choose(currentIndex)
            Keys.onSpacePressed: root._choose(currentIndex)
            Keys.onPressed: function(event) {
                // Typing starts a search.
                // Printable text only: not Tab, Backspace, Escape, Delete or a shortcut.
                if (/^[^\s\x00-\x1f\x7f]+$/.test(event.text)
                        && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))) {
                    search.forceActiveFocus()
                    search.insert(search.cursorPosition, event.text)
                    event.accepted = true
                }
            }

            delegate: Item {
                id: cell
                required property int index
                required property string display
                required property string name

                width: grid.cellWidth
                height: grid.cellHeight
                Accessible.role: Accessible.Button
                Accessible.name: name

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 2
                    radius: Theme.buttonRadius
                    color: cellArea.pressed ? Theme.pressedTint : Theme.hoverTint
                    visible: cellArea.containsMouse
                }
                Text {
                    anchors.centerIn: parent
                    text: cell.display
                    font.family: EmojiPlatform.fontFamily
                    font.pixelSize: root.emojiSize
                }
                MouseArea {
                    id: cellArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        grid.currentIndex = cell.index
                        root._choose(cell.index)
                    }
                }
                ToolTip.visible: cellArea.containsMouse
                ToolTip.delay: 700
                ToolTip.text: name
            }

            Label {
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spacingL
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                visible: emojiModel.count === 0 && !emojiModel.searching
                         && emojiModel.category === EmojiListModel.RecentCategory
                text: root.emptyRecentText
                color: Theme.textSecondary
                font.pixelSize: Theme.fontBody
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.divider
        }

        // Search and skin tone.
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spacingS
            spacing: Theme.spacingS

            AppTextField {
                id: search
                Layout.fillWidth: true
                implicitHeight: 40
                topPadding: Theme.spacingS
                bottomPadding: Theme.spacingS
                leftPadding: Theme.spacingS + 20 + Theme.spacingS
                placeholderText: root.searchHint
                text: emojiModel.searchText
                onTextEdited: emojiModel.searchText = text
                Accessible.name: root.searchHint

                Keys.onDownPressed: grid.forceActiveFocus()
                Keys.onReturnPressed: if (emojiModel.count > 0) root._choose(grid.currentIndex)
                Keys.onEnterPressed: if (emojiModel.count > 0) root._choose(grid.currentIndex)

                AppIcon {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacingS
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "search"
                    size: 20
                    color: Theme.textSecondary
                }
            }

            ToolButton {
                id: toneButton
                readonly property var tones: emojiModel.skinTones
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                text: tones.length > emojiModel.skinTone ? tones[emojiModel.skinTone].sample : ""
                font.family: EmojiPlatform.fontFamily
                font.pixelSize: 22
                Accessible.name: qsTr("Skin tone")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: qsTr("Skin tone")
                onClicked: root._openTones()
                Keys.onReturnPressed: root._openTones()
                Keys.onEnterPressed: root._openTones()
            }
        }
    }

    // The skin tones, above the button.
    Popup {
        id: tonePopup
        parent: toneButton
        x: toneButton.width - width
        y: -height - Theme.spacingXs
        padding: Theme.spacingXs
        focus: true
        onOpened: toneList.currentIndex = emojiModel.skinTone
        onClosed: toneButton.forceActiveFocus()

        // A plain surface: the software renderer draws no elevation shadow.
        background: Rectangle {
            radius: Theme.buttonRadius
            color: tonePopup.Material.dialogColor
            border.width: 1
            border.color: Theme.divider
        }

        contentItem: ListView {
            id: toneList
            implicitWidth: contentWidth
            implicitHeight: 40
            orientation: ListView.Horizontal
            focus: true
            interactive: false
            model: toneButton.tones
            highlightMoveDuration: 0
            highlight: Rectangle {
                radius: Theme.buttonRadius
                color: Theme.primaryTint(0.14)
                border.width: toneList.activeFocus ? 2 : 0
                border.color: Theme.accent
            }
            Keys.onReturnPressed: toneList.pick(currentIndex)
            Keys.onEnterPressed: toneList.pick(currentIndex)
            Keys.onSpacePressed: toneList.pick(currentIndex)
            function pick(i) {
                emojiModel.skinTone = i
                tonePopup.close()
            }

            delegate: Item {
                id: toneCell
                required property var modelData
                required property int index
                width: 40
                height: 40
                Accessible.role: Accessible.Button
                Accessible.name: modelData.name

                Text {
                    anchors.centerIn: parent
                    text: toneCell.modelData.sample
                    font.family: EmojiPlatform.fontFamily
                    font.pixelSize: 24
                }
                MouseArea {
                    id: toneArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: toneList.pick(toneCell.index)
                }
                ToolTip.visible: toneArea.containsMouse
                ToolTip.delay: 500
                ToolTip.text: modelData.name
            }
        }
    }
}
