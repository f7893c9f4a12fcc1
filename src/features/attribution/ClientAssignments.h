#pragma once

#include "PlanningState.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tournel::attribution {

/// Which of a client's machines a view looks at.
enum class MachineScope {
    /// The table, the summary bar, the dialog and the indicators: machines with `deleted_at`
    /// are left out while the week has no route yet.
    Week,
    /// The map: every machine of the client, deleted ones included.
    All,
};

/// Whether a machine with `deleted_at` counts in the week under that scope.
bool machineCounts(const PlanningState& state, const Machine& machine, MachineScope scope);

/// The client's machines under the scope, each serial once, in list order.
QList<const Machine*> clientMachines(const PlanningState& state, const QString& clientId,
                                     MachineScope scope);

/// A machine left without operator once the pending changes are saved: it has a pending
/// detach, or no pending change and no route of the week holds it.
bool isUnassignedMachine(const PlanningState& state, const QString& serial);

/// Where a client's machines stand once the snapshot's pending changes are saved.
struct ClientAssignment {
    /// The effective operators of the machines, machines without one left out, each once, in
    /// machine order.
    QStringList operators;
    /// Every machine is unassigned (see `isUnassignedMachine`); true for a client without machines.
    bool unassigned = true;

    bool isMultiOperator() const { return operators.size() >= 2; }
};

/// The assignment of the client's machines under the scope (pending changes of the snapshot applied).
ClientAssignment assignmentOf(const PlanningState& state, const QString& clientId, MachineScope scope);

} // namespace tournel::attribution
