#pragma once

// The stored document of a weekly refill summary written straight from the records into one
// reused buffer, without building a JSON tree first: a synchronisation stores hundreds of
// weeks of about 100 kB each, and the tree (one allocation per key and value) cost twenty
// times the SQLite write. The text is the one `RefillsDatabase::_summaryToJson(summary).dump()`
// gives: the same keys in the same order, "clients" null when the day has no list, the same
// escapes and number forms.

#include "model/RefillSummary.h"

#include <string>

namespace tournel::RefillsDocument {

/// Replaces `out` with the compact JSON text of the summary (its capacity is kept).
void write(const DailySummaryResponse& summary, std::string& out);

/// The compact JSON text of the summary.
std::string text(const DailySummaryResponse& summary);

} // namespace tournel::RefillsDocument
