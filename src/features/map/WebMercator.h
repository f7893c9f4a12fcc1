#pragma once

// Web-Mercator projection of the slippy-map tile scheme: 256-pixel tiles, zoom z splits the
// world into 2^z × 2^z tiles. Positions are kept as "normalised" Mercator coordinates (x from
// 0 at 180° W to 1 at 180° E, y from 0 at the northern limit to 1 at the southern one); world
// pixels at a zoom are those times the world's size in pixels at that zoom.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>

namespace tournel::map {

inline constexpr int kTileSize = 256;
/// The latitude limit of the square Mercator world (atan(sinh(π)) in degrees).
inline constexpr double kMaxLatitude = 85.0511287798066;

struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
};

/// Width (and height) of the whole world in pixels at a zoom, fractional zooms included.
double worldSize(double zoom);

/// Normalised Mercator position of a coordinate; latitudes beyond the limit are clamped, and
/// longitudes are taken as given (181° lies just past the right edge, at x > 1).
QPointF project(const GeoPoint& point);
/// The coordinate of a normalised Mercator position (y clamped to the world, x not wrapped).
GeoPoint unproject(const QPointF& normalised);

/// World pixels of a coordinate at a zoom, and back.
QPointF toWorldPixels(const GeoPoint& point, double zoom);
GeoPoint fromWorldPixels(const QPointF& pixels, double zoom);

/// A tile of the z/x/y scheme. x is not wrapped here: a view across the antimeridian asks
/// for columns below 0 or at 2^z and above, which `wrappedX` brings back into the world.
struct TileId {
    int z = 0;
    int x = 0;
    int y = 0;

    int wrappedX() const;
    /// One number per tile (z, unwrapped x and y), for maps and sets.
    std::uint64_t key() const;
    friend bool operator==(const TileId&, const TileId&) = default;
};

/// The tiles of one zoom that cover a rectangle of world pixels (at that same zoom), rows
/// clipped to the world, columns not wrapped. Empty when the rectangle is empty.
struct TileRange {
    int z = 0;
    int firstX = 0, lastX = -1;
    int firstY = 0, lastY = -1;

    bool isEmpty() const { return lastX < firstX || lastY < firstY; }
    int count() const { return isEmpty() ? 0 : (lastX - firstX + 1) * (lastY - firstY + 1); }
};
TileRange tilesCovering(const QRectF& worldPixels, int z);

/// The largest zoom at which the box from `southWest` to `northEast` fits in `viewport` with
/// `margin` pixels kept free on every side, clamped to [minZoom, maxZoom]; a box of no extent
/// gives maxZoom. The box is centred by `boxCentre` (normalised Mercator).
double fitZoom(const GeoPoint& southWest, const GeoPoint& northEast, const QSizeF& viewport,
               double margin, double minZoom, double maxZoom);
QPointF boxCentre(const GeoPoint& southWest, const GeoPoint& northEast);

} // namespace tournel::map
