#include "DistanceMatrix.h"

#include <algorithm>
#include <cmath>

namespace tournel::routing {

DistanceMatrix::DistanceMatrix(int n) : _n(std::max(n, 0)), _d(static_cast<std::size_t>(_n) * _n, 0.0) {}

void DistanceMatrix::set(int i, int j, double d) {
    if (!std::isfinite(d) || d < 0)
        d = 0;
    _d[static_cast<std::size_t>(i) * _n + j] = d;
    _d[static_cast<std::size_t>(j) * _n + i] = d;
}

double DistanceMatrix::maxDistance() const {
    double m = 0;
    for (double d : _d)
        m = std::max(m, d);
    return m;
}

double haversineKm(double lat1, double lon1, double lat2, double lon2) {
    constexpr double radius = 6371.0088;
    constexpr double rad = 3.14159265358979323846 / 180.0;
    const double dLat = (lat2 - lat1) * rad;
    const double dLon = (lon2 - lon1) * rad;
    const double s1 = std::sin(dLat / 2);
    const double s2 = std::sin(dLon / 2);
    const double a = s1 * s1 + std::cos(lat1 * rad) * std::cos(lat2 * rad) * s2 * s2;
    return 2 * radius * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace tournel::routing
