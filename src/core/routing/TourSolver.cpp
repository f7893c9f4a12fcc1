#include "TourSolver.h"

#include "LocalSearch.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace tournel::routing {

namespace {

constexpr int exactLimit = 12;     // closed problems of at most this many points are solved exactly
constexpr int neighbourCount = 14; // nearest candidates per point, besides its spanning-tree edges

/// The closed problem that the search works on: the input, plus for a path one extra point
/// that closes it. For a path from a start the extra point is free to reach from the start and
/// costly from every other point, so an optimal tour enters it from the start; for a free path
/// it is free from everywhere.
struct ClosedProblem {
    std::vector<double> d;
    int m = 0;
    int extra = -1; // the closing point, or -1
};

ClosedProblem closedProblem(const DistanceMatrix& in, const SolveOptions& o) {
    const int n = in.size();
    ClosedProblem p;
    p.m = o.shape == TourShape::ClosedTour ? n : n + 1;
    p.d.assign(static_cast<std::size_t>(p.m) * p.m, 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            p.d[static_cast<std::size_t>(i) * p.m + j] = in(i, j);
    if (p.m == n)
        return p;
    p.extra = n;
    const double far = o.shape == TourShape::PathFromStart ? 2 * in.maxDistance() + 1 : 0.0;
    for (int i = 0; i < n; ++i) {
        const double v = i == o.start ? 0.0 : far;
        p.d[static_cast<std::size_t>(n) * p.m + i] = v;
        p.d[static_cast<std::size_t>(i) * p.m + n] = v;
    }
    return p;
}

/// Held-Karp over all subsets: the optimal closed tour through m <= exactLimit points, from 0.
std::vector<int> exactTour(const std::vector<double>& d, int m) {
    if (m <= 3) {
        std::vector<int> t(m);
        std::iota(t.begin(), t.end(), 0);
        return t;
    }
    const int k = m - 1; // points 1..m-1 as bits 0..k-1
    const std::size_t subsets = std::size_t(1) << k;
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> best(subsets * k, inf);
    std::vector<signed char> from(subsets * k, -1);
    for (int j = 0; j < k; ++j)
        best[(std::size_t(1) << j) * k + j] = d[j + 1];
    for (std::size_t s = 1; s < subsets; ++s) {
        for (int j = 0; j < k; ++j) {
            if (!(s >> j & 1))
                continue;
            const double here = best[s * k + j];
            if (here == inf)
                continue;
            for (int x = 0; x < k; ++x) {
                if (s >> x & 1)
                    continue;
                const std::size_t t = s | (std::size_t(1) << x);
                const double v = here + d[static_cast<std::size_t>(j + 1) * m + x + 1];
                if (v < best[t * k + x]) {
                    best[t * k + x] = v;
                    from[t * k + x] = static_cast<signed char>(j);
                }
            }
        }
    }
    const std::size_t all = subsets - 1;
    int last = 0;
    double bestLength = inf;
    for (int j = 0; j < k; ++j) {
        const double v = best[all * k + j] + d[static_cast<std::size_t>(j + 1) * m];
        if (v < bestLength) {
            bestLength = v;
            last = j;
        }
    }
    std::vector<int> tour;
    std::size_t s = all;
    for (int j = last; j >= 0;) {
        tour.push_back(j + 1);
        const int prev = from[s * k + j];
        s &= ~(std::size_t(1) << j);
        j = prev;
    }
    tour.push_back(0);
    std::reverse(tour.begin(), tour.end());
    return tour;
}

/// Turns the closed tour of the working problem into the caller's order.
std::vector<int> orderFromTour(const std::vector<int>& tour, const ClosedProblem& p, const SolveOptions& o) {
    const int m = p.m;
    std::vector<int> pos(m);
    for (int i = 0; i < m; ++i)
        pos[tour[i]] = i;
    const auto at = [&](int i) { return tour[((i % m) + m) % m]; };
    std::vector<int> order;
    order.reserve(m);
    if (o.shape == TourShape::ClosedTour) {
        for (int i = 0; i < m; ++i)
            order.push_back(at(pos[o.start] + i));
        return order;
    }
    // Both paths: open the tour at the extra point.
    for (int i = 1; i < m; ++i)
        order.push_back(at(pos[p.extra] + i));
    if (o.shape == TourShape::PathFromStart) {
        if (order.back() == o.start) {
            std::reverse(order.begin(), order.end());
        } else if (order.front() != o.start) {
            // Only a construction without search can leave the start inside the path: begin
            // there and go on in the direction of the path's nearer end.
            const auto it = std::find(order.begin(), order.end(), o.start);
            std::rotate(order.begin(), it, order.end());
        }
    } else if (order.back() < order.front()) {
        std::reverse(order.begin(), order.end());
    }
    return order;
}

} // namespace

double orderLength(const DistanceMatrix& distances, const std::vector<int>& order, bool closed) {
    double total = 0;
    for (std::size_t i = 1; i < order.size(); ++i)
        total += distances(order[i - 1], order[i]);
    if (closed && order.size() > 1)
        total += distances(order.back(), order.front());
    return total;
}

SolveResult solveTour(const DistanceMatrix& distances, const SolveOptions& options) {
    const auto deadline = std::chrono::steady_clock::now() + options.budget;
    SolveResult result;
    const int n = distances.size();
    SolveOptions o = options;
    if (n == 0)
        return result;
    if (o.start < 0 || o.start >= n)
        o.start = 0;
    const bool closed = o.shape == TourShape::ClosedTour;

    const ClosedProblem p = closedProblem(distances, o);
    std::vector<int> tour;
    const bool search = o.budget.count() > 0 && o.maxKicks != 0;
    if (p.m <= 3 || (search && p.m <= exactLimit)) {
        tour = exactTour(p.d, p.m);
        result.exact = true;
    } else {
        LocalSearch ls(p.d, p.m, std::min(neighbourCount, p.m - 1), o.seed);
        ls.construct();
        if (o.budget.count() > 0) {
            ls.optimise();
            result.kicks = ls.iterate(deadline, o.maxKicks, o.cancel);
        }
        tour = ls.tour();
    }
    result.order = orderFromTour(tour, p, o);
    result.length = orderLength(distances, result.order, closed);
    return result;
}

} // namespace tournel::routing
