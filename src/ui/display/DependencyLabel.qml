import QtQuick
import Tournel.Ui
import QtQuick.Controls
import QtQuick.Layouts

// A reference to another record: the name; the name struck through in grey after a small bin
// icon when the record is in the bin; "--" in grey italics when there is no reference.
Item {
    id: root

    property string text
    /// A DependencyState value (the name `state` is taken by Item).
    property int dependencyState: DependencyState.Active
    /// The surrounding text style; the default label font when not given.
    property font font: Qt.application.font
    property color color: Theme.textPrimary

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 4

        AppIcon {
            visible: root.dependencyState === DependencyState.Deleted
            iconName: "delete"
            size: 14
            color: Theme.textSecondary
        }
        Label {
            Layout.fillWidth: true
            elide: Text.ElideRight
            maximumLineCount: 1
            font: {
                const style = {
                    family: root.font.family,
                    weight: root.font.weight,
                    strikeout: root.dependencyState === DependencyState.Deleted,
                    italic: root.dependencyState === DependencyState.Unset
                }
                if (root.font.pixelSize > 0)
                    style.pixelSize = root.font.pixelSize
                else
                    style.pointSize = root.font.pointSize
                return Qt.font(style)
            }
            color: root.dependencyState === DependencyState.Active ? root.color : Theme.textSecondary
            text: root.dependencyState === DependencyState.Unset ? "--" : root.text
        }
    }
}
