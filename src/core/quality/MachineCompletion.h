#pragma once

// How complete a machine's data is, and what is wrong with its serial number. Pure functions
// of one machine record; labels come from the installed translators (context
// "CompletionRules", English source).

#include "model/Machine.h"
#include "quality/CompletionBadges.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tournel {

/// What the text of a serial number says about it.
enum class SerialIssue {
    none,       ///< a real manufacturer serial number
    duplicate,  ///< the server added a ":" suffix to keep it unique
    temporary,  ///< a generated identifier beginning with "uid:"
};

/// `temporary` when the serial begins with "uid:", else `duplicate` when it contains ":",
/// else `none`. Case-sensitive: "UID:123" is a duplicate.
SerialIssue getSerialIssue(QStringView serialNumber);

/// The text before the first ":" (the whole serial when it has none): duplicates of one
/// serial number share it.
QStringView serialBase(QStringView serialNumber);

/// "Machine Type *" when the machine has no type at all; an empty type id counts as present.
QStringList getMachineComfortIssues(const Machine& machine);

/// In order: "Client" when the client id is absent or empty, "Location" when the location id
/// is.
QStringList getMachineFrictionIssues(const Machine& machine);

/// The critical tooltip of a serial issue: "Apply actual serial number" (temporary),
/// "Duplicate: identify correct serial" (duplicate), empty for none.
QString serialIssueText(SerialIssue issue);

/// The badge group of a machine row (`MachineCompletionBadges`): critical 1 for a serial
/// issue, friction = missing client and location, comfort = missing type.
CompletionBadges machineCompletionBadges(const Machine& machine);

} // namespace tournel
