#pragma once

// Demo and benchmark data. The content is fixed by a constant random seed; only the weeks
// and time stamps follow the current date.

#include "Store.h"

#include <QDateTime>

#include <string>

namespace tournel::devserver {

struct SeedPlan {
    int clients = 60;
    int machines = 150;
    int zones = 8;
    int operators = 8;
    int pastWeeks = 10;  // routes for these weeks before the current one, and the current one
    int refillWeeks = 16;  // past weeks with refills: the route weeks, then an archive before them
    /// Clients spread over the cities of a whole country, dense in the city centres, instead
    /// of the island's coastal towns (the benchmark scales).
    bool country = false;
};

/// Parses "demo", "scale:N" or "none"; throws std::invalid_argument otherwise. "scale:N" holds
/// N clients, 4N machines, N/40 zones and N/100 operators (at least 50) over a whole country;
/// its badges, faults and routes keep the same proportions at every N.
/// Returns false for "none".
bool parseSeed(const std::string& text, SeedPlan& plan);

/// Fills an empty store. `now` anchors the weeks and the time stamps.
void seedStore(Store& store, const SeedPlan& plan, const QDateTime& now);

} // namespace tournel::devserver
