#pragma once

#include "PlanningState.h"

#include <QSet>
#include <QString>

namespace tournel::attribution {

/// Both snapshots share their operators, clients, machines and routes: only their pending
/// changes may differ (snapshots from one load and `withPendingChanges`).
bool sameListsAndRoutes(const PlanningState& a, const PlanningState& b);

/// The serials whose pending value differs between the two maps: added, removed or changed.
QSet<QString> changedSerials(const PendingChanges& before, const PendingChanges& after);

} // namespace tournel::attribution
