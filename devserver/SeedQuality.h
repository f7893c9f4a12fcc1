#pragma once

// Demo records that show every completeness badge and serial-number problem at least once.

#include "Store.h"

#include <QDateTime>

namespace tournel::devserver {

/// Clients the data-quality cases add to the regular demo or scale data.
inline constexpr int kQualityClientCount = 7;

/// Adds the data-quality cases to a seeded store (after the regular demo data: it reuses the
/// first live zone, visit definition and machine types).
void seedQualityCases(Store& store, const QDateTime& now);

} // namespace tournel::devserver
