#pragma once

// The company size the benchmarks run at: TOURNEL_BENCH_SCALE clients (5000 when unset), four
// machines each and one operator per hundred clients (at least fifty), as the stand-in's
// "scale:N" seed has them. scripts/bench runs every program at 5000 and at 20000.

#include <QtGlobal>

#include <algorithm>
#include <string>

namespace tournel::bench {

inline int benchScale() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TOURNEL_BENCH_SCALE", &ok);
    return ok && n > 0 ? n : 5000;
}

/// The stand-in's seed of that size.
inline std::string scaleSeed() { return "scale:" + std::to_string(benchScale()); }

inline int scaleOperators() { return std::max(50, benchScale() / 100); }

} // namespace tournel::bench
