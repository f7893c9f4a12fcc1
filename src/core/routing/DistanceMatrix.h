#pragma once

// Symmetric distances between the points of one ordering problem. The solver reads nothing
// else: great-circle distances between clients today, a routing engine's table of road
// distances (or driving times) tomorrow, without a change to the solver.

#include <cstddef>
#include <vector>

namespace tournel::routing {

class DistanceMatrix {
public:
    DistanceMatrix() = default;
    /// n points, every distance 0.
    explicit DistanceMatrix(int n);

    /// The matrix of `distance(i, j)` for i < j, mirrored; the diagonal is 0. `distance` is
    /// called once per pair, so an expensive function (or a table lookup) costs n(n-1)/2 calls.
    template <class Distance>
    static DistanceMatrix build(int n, Distance&& distance) {
        DistanceMatrix m(n);
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                m.set(i, j, static_cast<double>(distance(i, j)));
        return m;
    }

    int size() const { return _n; }
    double operator()(int i, int j) const { return _d[static_cast<std::size_t>(i) * _n + j]; }
    /// Sets both d(i, j) and d(j, i). Negative or non-finite values are the caller's mistake
    /// and are stored as 0.
    void set(int i, int j, double d);
    /// The largest distance of the matrix (0 for fewer than two points).
    double maxDistance() const;

private:
    int _n = 0;
    std::vector<double> _d;
};

/// The great-circle distance in kilometres between two points given in degrees (haversine
/// formula, mean Earth radius 6371.0088 km).
double haversineKm(double lat1, double lon1, double lat2, double lon2);

} // namespace tournel::routing
