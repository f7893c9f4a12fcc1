#pragma once

// Refill history older than the seeded routes. Past routes are not kept for ever, but what the
// operators refilled is: for every archived week the server remembers which clients each
// operator served, and the refill summaries of that week are derived from it.

#include "Seed.h"
#include "Sqlite.h"

#include <QDate>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tournel::devserver {

/// The clients one operator served in an archived week, in visiting order.
struct ArchivedRoute {
    std::string employeeId;
    std::vector<std::string> clientIds;
};

/// Fills the archive: the weeks from `plan.pastWeeks + 1` to `plan.refillWeeks` weeks before
/// the week of `today`, but the holiday week, with the operators and clients the plan allows;
/// the items that came in later (refilled only from the Monday given); and the machines of
/// this week's routes that nobody could reach for weeks.
void seedRefillHistory(Database& db, const SeedPlan& plan, QDate today);

/// The items sold only from a date on: item id → first day.
std::map<std::string, QDate> itemLaunches(Database& db);

/// The machines no operator could reach from a date on: serial number → first day.
std::map<std::string, QDate> unreachableMachines(Database& db);

/// The archived weeks, oldest first (none when the archive was never filled).
std::vector<std::pair<int, int>> archivedRefillWeeks(Database& db);

/// The archived routes of one week, operators in seeding order.
std::vector<ArchivedRoute> archivedRoutes(Database& db, int year, int week);

} // namespace tournel::devserver
