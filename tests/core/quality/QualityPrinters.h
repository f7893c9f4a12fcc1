#pragma once

// Readable failure messages for the completeness values.

#include "quality/CompletionBadges.h"

#include <ostream>

namespace tournel {

inline void PrintTo(const CompletionBadge& b, std::ostream* os) {
    *os << "{level " << int(b.level) << ", " << b.count << ", \"" << b.tooltip.toStdString()
        << "\"" << (b.gapBefore ? ", gap" : "") << "}";
}

inline void PrintTo(const CompletionBadges& b, std::ostream* os) {
    *os << "{critical " << b.criticalCount << " \"" << b.criticalTooltip.toStdString()
        << "\", friction " << b.frictionCount << " \"" << b.frictionTooltip.toStdString()
        << "\", comfort " << b.comfortCount << " \"" << b.comfortTooltip.toStdString() << "\"}";
}

} // namespace tournel
