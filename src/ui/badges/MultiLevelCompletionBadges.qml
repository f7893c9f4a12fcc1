import QtQuick
import Tournel.Ui

// The completeness badges of one record, as its list model computed them (`badges`:
// [{level, count, tooltip, gapBefore}], critical, friction, comfort, only those to draw). A
// 4-unit gap precedes a badge when the rules say so; no badge at all is a box of zero size.
Row {
    id: root

    /// The badges to draw (a row's `badges` role).
    property var badges: []

    spacing: 0

    Repeater {
        model: root.badges

        Row {
            required property var modelData
            spacing: 0

            Item {
                width: parent.modelData.gapBefore ? 4 : 0
                height: 1
            }
            LevelBadge {
                count: parent.modelData.count
                level: parent.modelData.level
                tooltip: parent.modelData.tooltip
            }
        }
    }
}
