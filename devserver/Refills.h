#pragma once

// Weekly refill summaries, derived deterministically from the routes of a week (or, for the
// weeks older than the kept routes, from the refill archive): which clients each operator had on
// each day, which machines were visited and what went into them.

#include "Store.h"

#include <QDate>

namespace tournel::devserver {

/// Monday of ISO week (year, week).
QDate isoWeekMonday(int year, int week);

/// The summary of one ISO week as of `today` (days after today have no visits yet).
Json dailySummary(Store& store, int year, int week, QDate today);

/// Every week with routes or archived refills strictly before the current one and after the given first week
/// (fromYear/fromWeek <= 0 mean "not given"), oldest first, as `{"weeks": [...]}`.
Json dailySummaryBatch(Store& store, int fromYear, int fromWeek, QDate today);

} // namespace tournel::devserver
