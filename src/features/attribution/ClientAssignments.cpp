/*
 * Decides which of a client's machines count and where they stand once pending changes are saved.
 * machineCounts filters by scope and deletion, clientMachines applies that filter and drops
 * repeated serials, and assignmentOf walks that list, combining isUnassignedMachine with each
 * machine's effective operator.
 */
#include "ClientAssignments.h"

#include <QSet>

namespace tournel::attribution {

bool machineCounts(const PlanningState& state, const Machine& machine, MachineScope scope) {
    // Deleted machines drop out only under Week scope in creation mode; All keeps every machine.
    return scope == MachineScope::All || !machine.deletedAt || !state.isCreationMode();
}

QList<const Machine*> clientMachines(const PlanningState& state, const QString& clientId,
                                     MachineScope scope) {
    QList<const Machine*> out;
    QSet<QString> seen;
    const QList<const Machine*> all = state.machinesOfClient(clientId);
    out.reserve(all.size());
    for (const Machine* machine : all) {
        if (!machineCounts(state, *machine, scope))
            continue;
        // A serial listed twice by the server counts once.
        if (all.size() > 1) {
            if (seen.contains(machine->serialNumber))
                continue;
            seen.insert(machine->serialNumber);
        }
        out.append(machine);
    }
    return out;
}

bool isUnassignedMachine(const PlanningState& state, const QString& serial) {
    // A pending change outranks the routes: an empty value reads as a detach, any other value as
    // an assignment.
    if (const QString* pending = state.pendingChanges().find(serial))
        return pending->isEmpty();
    return state.firstRouteWithMachine(serial) == nullptr;
}

ClientAssignment assignmentOf(const PlanningState& state, const QString& clientId, MachineScope scope) {
    ClientAssignment out;
    for (const Machine* machine : clientMachines(state, clientId, scope)) {
        if (!isUnassignedMachine(state, machine->serialNumber))
            out.unassigned = false;
        const std::optional<QString> op = state.effectiveOperatorOf(machine->serialNumber);
        // Each operator is listed once, so two distinct operators make the client multi-operator.
        if (op && !op->isEmpty() && !out.operators.contains(*op))
            out.operators.append(*op);
    }
    return out;
}

} // namespace tournel::attribution
