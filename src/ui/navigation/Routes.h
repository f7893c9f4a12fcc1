/*
 * Defines each named route of the application once as a string constant, and all lists them in
 * table order; Navigator accepts only names found in that list.
 */
#pragma once

#include <QString>
#include <QStringList>

namespace tournel::routes {

// The named routes of the application, in the order of the route table.
inline const QString splash = QStringLiteral("/");
inline const QString pairing = QStringLiteral("/pairing");
inline const QString dashboard = QStringLiteral("/dashboard");
inline const QString clients = QStringLiteral("/clients");
// NavigationTest expects the new and edit routes to have the same content URL.
inline const QString clientsNew = QStringLiteral("/clients/new");
inline const QString clientsEdit = QStringLiteral("/clients/edit");
inline const QString machines = QStringLiteral("/machines");
inline const QString machinesNew = QStringLiteral("/machines/new");
inline const QString machinesEdit = QStringLiteral("/machines/edit");
inline const QString planning = QStringLiteral("/planning");
// Sub-routes of planning share its path prefix.
inline const QString planningAttribution = QStringLiteral("/planning/attribution");
inline const QString planningVanStock = QStringLiteral("/planning/van-stock");
inline const QString planningDayPlans = QStringLiteral("/planning/day-plans");
inline const QString refills = QStringLiteral("/refills");
inline const QString categories = QStringLiteral("/categories");
inline const QString items = QStringLiteral("/items");
inline const QString machineTypes = QStringLiteral("/machine-types");
inline const QString visitDefinitions = QStringLiteral("/visit-definitions");
inline const QString zones = QStringLiteral("/zones");
inline const QString bin = QStringLiteral("/bin");
inline const QString about = QStringLiteral("/about");

/// All 21 route names, in table order.
inline QStringList all() {
    // The order is relied on: NavigationTest expects 21 names, with "/" first, "/dashboard" third
    // and "/about" last. A new constant becomes a known route only once it is added here. Because
    // a fresh list is built on each call, isKnownRoute does a linear search of 21 names.
    return {splash,  pairing,  dashboard, clients, clientsNew, clientsEdit, machines,
            machinesNew, machinesEdit, planning, planningAttribution, planningVanStock,
            planningDayPlans, refills, categories, items, machineTypes, visitDefinitions, zones, bin, about};
}

} // namespace tournel::routes
