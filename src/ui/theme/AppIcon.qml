import QtQuick
import Tournel.Ui
import QtQuick.Controls.impl

// A bundled monochrome icon tinted with `color`. Decorative: assistive technology skips it (the
// control or text beside it carries the meaning).
IconImage {
    /// Name of the bundled icon ("menu", "delete", ...).
    property string iconName
    property int size: 24

    source: iconName ? Theme.icon(iconName) : ""
    sourceSize.width: size
    sourceSize.height: size
    width: size
    height: size
    Accessible.ignored: true
}
