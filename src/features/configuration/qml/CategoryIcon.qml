import QtQuick
import Tournel.Ui

// A category's icon: its emoji drawn with the colour emoji font.
Text {
    property string icon
    property int size: 20

    text: EmojiPlatform.displayText(icon)
    font.family: EmojiPlatform.fontFamily
    font.pixelSize: size
    verticalAlignment: Text.AlignVCenter
}
