import QtQuick
import Tournel.Ui

// The completeness badges at the end of a machine row: a red 1 for a serial issue, orange for
// a missing client or location, grey for a missing type, drawn by the shared badge view. The
// list model computes them (`badges` role) from the machine and the current language.
MultiLevelCompletionBadges {
}
