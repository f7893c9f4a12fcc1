#include "SnapshotChanges.h"

namespace tournel::attribution {

bool sameListsAndRoutes(const PlanningState& a, const PlanningState& b) {
    // The lists are shared between copies of one snapshot, so their addresses tell.
    return &a.operators() == &b.operators() && &a.clients() == &b.clients() &&
           &a.machines() == &b.machines() && &a.routes() == &b.routes();
}

QSet<QString> changedSerials(const PendingChanges& before, const PendingChanges& after) {
    QSet<QString> out;
    for (const auto& [serial, operatorId] : after.entries()) {
        const QString* old = before.find(serial);
        if (!old || *old != operatorId)
            out.insert(serial);
    }
    for (const auto& [serial, operatorId] : before.entries()) {
        if (!after.contains(serial))
            out.insert(serial);
    }
    return out;
}

} // namespace tournel::attribution
