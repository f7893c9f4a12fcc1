#pragma once

#include "PlanningState.h"

#include <QString>

namespace tournel::attribution {

/// The figures of the attribution screen's indicators row, from a snapshot holding the
/// screen's pending changes.
struct Indicators {
    /// Machines shown: the live ones in creation mode, all of them otherwise.
    int machines = 0;
    /// Of those, the ones left without operator once the pending changes are saved.
    int unassigned = 0;
    /// Machines per operator with exactly one decimal ("2.4"); "0" without operators.
    QString average;

    /// "{m} machines".
    QString machinesText() const;
    /// "moy. 2.4/op."
    QString averageText() const;
    /// "u non assignée(s)", or "tout assigné" when u is 0.
    QString unassignedText() const;
};

Indicators indicatorsOf(const PlanningState& state);

} // namespace tournel::attribution
