import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// One field of the client form: its label above, the hint inside, and the message of a refused
// save below in red. `lines` 2 makes a field of up to two lines (the address).
ColumnLayout {
    id: root

    property string label
    property string hint
    /// The value as the form holds it; typing reports `edited`.
    property string text
    property string error
    property int lines: 1
    property int inputMethodHints: Qt.ImhNone
    readonly property Item input: root.lines > 1 ? area : field

    signal edited(string text)

    spacing: Theme.spacingXs

    Label {
        text: root.label
        font.pixelSize: Theme.fontSmall
        color: root.error.length > 0 ? Theme.error : Theme.textSecondary
    }
    AppTextField {
        id: field
        visible: root.lines <= 1
        Layout.fillWidth: true
        placeholderText: root.hint
        text: root.text
        inputMethodHints: root.inputMethodHints
        Accessible.name: root.label
        onTextEdited: root.edited(text)
    }
    // Up to `lines` lines, then it scrolls; the frame is the scrolling area's, so it is whole.
    AppScrollView {
        visible: root.lines > 1
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(area.implicitHeight,
                                         area.topPadding + area.bottomPadding + root.lines * area.lineHeight + 2)
        background: Rectangle {
            implicitWidth: 200
            implicitHeight: 44
            radius: Theme.fieldRadius
            color: Theme.fieldFill
            border.width: area.activeFocus ? 2 : 1
            border.color: area.activeFocus ? Theme.accent
                        : root.error.length > 0 ? Theme.error : Theme.fieldBorder
        }
        TextArea {
            id: area
            readonly property real lineHeight: fontMetrics.lineSpacing
            placeholderText: root.hint
            placeholderTextColor: Theme.textSecondary
            text: root.text
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            leftPadding: Theme.spacingM
            rightPadding: Theme.spacingM
            topPadding: Theme.spacingM
            bottomPadding: Theme.spacingM
            color: enabled ? Theme.textStrong : Theme.textDisabled
            Accessible.name: root.label
            // Tab leaves the field as it leaves a one-line field (no tab characters in an address).
            Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            onTextChanged: if (text !== root.text) root.edited(text)
            background: null
            FontMetrics {
                id: fontMetrics
                font: area.font
            }
        }
    }
    Label {
        visible: root.error.length > 0
        Layout.fillWidth: true
        text: root.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontSmall
        color: Theme.error
    }
}
