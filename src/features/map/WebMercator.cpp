/*
 * Maps coordinates to and from normalised Web-Mercator positions and world pixels, and picks the
 * tiles and zoom that cover or fit a region. Every pixel conversion goes through `project` or
 * `unproject` scaled by `worldSize`, so all functions share the one normalised space.
 */
#include "WebMercator.h"

#include <algorithm>
#include <cmath>

namespace tournel::map {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

double worldSize(double zoom) { return kTileSize * std::exp2(zoom); }

QPointF project(const GeoPoint& point) {
    // Latitude is clamped before the log-tan formula, which would otherwise grow without bound
    // near the poles; at the limit y lands on 0 or 1.
    const double lat = std::clamp(point.latitude, -kMaxLatitude, kMaxLatitude) * kPi / 180.0;
    const double x = (point.longitude + 180.0) / 360.0;
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / kPi) / 2.0;
    return {x, y};
}

GeoPoint unproject(const QPointF& normalised) {
    const double y = std::clamp(normalised.y(), 0.0, 1.0);
    // The inverse of `project`: y = 0.5 gives sinh(0) = 0, so latitude 0.
    const double lat = std::atan(std::sinh(kPi * (1.0 - 2.0 * y))) * 180.0 / kPi;
    return {lat, normalised.x() * 360.0 - 180.0};
}

QPointF toWorldPixels(const GeoPoint& point, double zoom) { return project(point) * worldSize(zoom); }

GeoPoint fromWorldPixels(const QPointF& pixels, double zoom) { return unproject(pixels / worldSize(zoom)); }

int TileId::wrappedX() const {
    const int n = 1 << z;
    // Plain % keeps the sign of x, so n is added once more. At z = 2, n = 4, x = -1 gives (-1 + 4)
    // % 4 = 3, and x = 5 gives 1.
    return ((x % n) + n) % n;
}

std::uint64_t TileId::key() const {
    // z < 32, x within ±2^27, y < 2^28.
    return (std::uint64_t(z) << 58) | (std::uint64_t(std::uint32_t(x + (1 << 28)) & 0x3fffffff) << 28) |
           std::uint64_t(y & 0x0fffffff);
}

TileRange tilesCovering(const QRectF& worldPixels, int z) {
    TileRange r;
    r.z = z;
    if (worldPixels.isEmpty())
        return r;
    const int n = 1 << z;
    r.firstX = int(std::floor(worldPixels.left() / kTileSize));
    // ceil minus one leaves out a column the rectangle only touches: right = 700 gives ceil(2.73)
    // - 1 = 2, right = 512 gives 1.
    r.lastX = int(std::ceil(worldPixels.right() / kTileSize)) - 1;
    r.firstY = std::max(0, int(std::floor(worldPixels.top() / kTileSize)));
    r.lastY = std::min(n - 1, int(std::ceil(worldPixels.bottom() / kTileSize)) - 1);
    return r;
}

double fitZoom(const GeoPoint& southWest, const GeoPoint& northEast, const QSizeF& viewport,
               double margin, double minZoom, double maxZoom) {
    const QPointF a = project(southWest), b = project(northEast);
    const double dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
    const double w = std::max(1.0, viewport.width() - 2 * margin);
    const double h = std::max(1.0, viewport.height() - 2 * margin);
    double zoom = maxZoom;
    if (dx > 0)
        zoom = std::min(zoom, std::log2(w / (dx * kTileSize)));
    if (dy > 0)
        zoom = std::min(zoom, std::log2(h / (dy * kTileSize)));
    return std::clamp(zoom, minZoom, maxZoom);
}

QPointF boxCentre(const GeoPoint& southWest, const GeoPoint& northEast) {
    return (project(southWest) + project(northEast)) / 2.0;
}

} // namespace tournel::map
