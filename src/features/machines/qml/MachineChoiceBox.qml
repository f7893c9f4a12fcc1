import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// A drop-down of the machine form whose entries are {text, state}: a deleted record is struck
// through in grey, one that is not loaded is in grey italics.
ComboBox {
    id: box
    readonly property var current: currentIndex >= 0 && currentIndex < count ? model[currentIndex] : null
    textRole: "text"
    Layout.fillWidth: true
    contentItem: Label {
        leftPadding: Theme.spacingM
        rightPadding: box.indicator ? box.indicator.width : 0
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: box.displayText
        font.strikeout: box.current !== null && box.current.state === DependencyState.Deleted
        font.italic: box.current !== null && box.current.state === DependencyState.Unset
        color: !box.enabled ? Theme.textDisabled
             : box.current !== null && box.current.state !== DependencyState.Active ? Theme.textSecondary
             : Theme.textStrong
    }
    delegate: ItemDelegate {
        required property var modelData
        required property int index
        width: ListView.view ? ListView.view.width : implicitWidth
        highlighted: box.highlightedIndex === index
        contentItem: Label {
            text: modelData.text
            elide: Text.ElideRight
            font.strikeout: modelData.state === DependencyState.Deleted
            font.italic: modelData.state === DependencyState.Unset
            color: modelData.state === DependencyState.Active ? Theme.textStrong : Theme.textSecondary
        }
    }
}
