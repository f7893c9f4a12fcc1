#pragma once

// More of the bin's demo data: time stamps written with a zone offset, and deletions on both
// sides of a device's last synchronisation.

#include "Store.h"

#include <QDateTime>

#include <string>
#include <vector>

namespace tournel::devserver {

/// Runs after the operators and the first deleted records are in; `now` is in UTC.
void seedBinExtras(Database& db, const QDateTime& now, const std::vector<std::string>& operatorIds);

} // namespace tournel::devserver
