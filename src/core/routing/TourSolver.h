#pragma once

// Orders the stops of a round: a closed tour from a depot and back, or an open path from a
// fixed start (or with both ends free). Greedy-edge construction, then local search with 3-opt
// (2-opt among its moves) and Or-opt over candidate lists (14 nearest points and the minimum
// spanning tree's edges, which reach across clusters) with don't-look bits, then an iterated
// local search: local double-bridge kicks, each followed by a re-optimisation of the points it
// touched, keeping a kick only when the tour is no longer than before. Rounds of at most twelve
// points (eleven for a path) are solved exactly.
//
// The search is deterministic for a seed as long as the kick limit, not the clock, ends it.

#include "DistanceMatrix.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace tournel::routing {

enum class TourShape {
    /// Leaves `start` and comes back to it.
    ClosedTour,
    /// Leaves `start`, ends wherever it is shortest.
    PathFromStart,
    /// An open path whose two ends are free; it begins with the end that comes first in the
    /// input.
    FreePath,
};

struct SolveOptions {
    TourShape shape = TourShape::ClosedTour;
    /// The depot of a closed tour or the first point of a path from a start.
    int start = 0;
    /// Wall-clock budget of the whole call; zero keeps the construction alone. The local search
    /// that follows the construction always ends, so a tiny budget may be overrun by it.
    std::chrono::microseconds budget{std::chrono::milliseconds(100)};
    /// Upper bound on the number of kicks (negative: none). With a bound the clock rarely
    /// decides, so the answer for a seed is the same on every machine.
    long long maxKicks = -1;
    std::uint64_t seed = 1;
    /// Set from another thread to end the search early (the best order so far is returned).
    const std::atomic<bool>* cancel = nullptr;
};

struct SolveResult {
    /// Every point once. A closed tour and a path from a start begin with `start`.
    std::vector<int> order;
    /// Length of the order in the matrix's unit (a closed tour includes the way back).
    double length = 0;
    long long kicks = 0;
    /// True when the order is known to be optimal (small rounds).
    bool exact = false;
};

SolveResult solveTour(const DistanceMatrix& distances, const SolveOptions& options = {});

/// Length of `order`; a closed order adds the leg from its last point back to its first.
double orderLength(const DistanceMatrix& distances, const std::vector<int>& order, bool closed);

} // namespace tournel::routing
