#pragma once

// Reader of the TSPLIB files that measure the solver: symmetric instances with EUC_2D
// coordinates, whose distances are the Euclidean ones rounded to the nearest integer.

#include "DistanceMatrix.h"

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tournel::routing {

struct TsplibInstance {
    std::string name;
    std::vector<double> x, y;

    int size() const { return static_cast<int>(x.size()); }
    /// TSPLIB's EUC_2D distance: nint(sqrt(dx² + dy²)).
    int distance(int i, int j) const;
    DistanceMatrix matrix() const;
};

/// Reads a TSPLIB file; throws std::runtime_error naming what is wrong (another edge weight
/// type, a missing or short coordinate section, a malformed line).
TsplibInstance readTsplib(std::istream& in);

} // namespace tournel::routing
