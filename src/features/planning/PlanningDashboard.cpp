/*
 * Derives the dashboard's count figures from a planning snapshot and chooses the actions a week
 * offers.
 */
#include "PlanningDashboard.h"

namespace tournel {

QString PlanningFigures::countValue(int assigned, int total) {
    // For example 3 assigned of 10 gives "3/10".
    return QString::number(assigned) + QLatin1Char('/') + QString::number(total);
}

PlanningFigures planningFigures(const PlanningState& state) {
    PlanningFigures f;
    f.assignedOperators = state.assignedOperatorsCount();
    f.totalOperators = state.operatorCount();
    f.assignedClients = state.assignedClientsCount();
    f.totalClients = state.clientCount();
    f.assignedMachines = state.assignedMachinesCount();
    f.totalMachines = state.machineCount();
    return f;
}

// A past week with routes gives viewAttribution, viewVanStock, dayPlans; a future week without
// routes gives attribution, copyPreviousWeek. Day plans appear in both branches, but only with
// routes.
QList<PlanningAction> dashboardActions(bool isPastWeek, bool hasRoutes) {
    QList<PlanningAction> actions;
    if (isPastWeek) {
        actions << PlanningAction::viewAttribution;
        if (hasRoutes)
            actions << PlanningAction::viewVanStock << PlanningAction::dayPlans;
        return actions;
    }
    actions << PlanningAction::attribution;
    if (hasRoutes)
        actions << PlanningAction::manageVanStock << PlanningAction::dayPlans;
    actions << PlanningAction::copyPreviousWeek;
    if (hasRoutes)
        actions << PlanningAction::reset;
    return actions;
}

} // namespace tournel
