#include "MapCamera.h"

#include <algorithm>
#include <cmath>

namespace tournel::map {

MapCamera::MapCamera(QObject* parent) : QObject(parent) {}

double MapCamera::latitude() const { return unproject(_centre).latitude; }
double MapCamera::longitude() const { return unproject(_centre).longitude; }
double MapCamera::originX() const { return _centre.x() * worldSizeAtZoom() - _width / 2; }
double MapCamera::originY() const { return _centre.y() * worldSizeAtZoom() - _height / 2; }

void MapCamera::setLatitude(double latitude) { setCentre(latitude, longitude()); }
void MapCamera::setLongitude(double longitude) { setCentre(latitude(), longitude); }
void MapCamera::setZoom(double zoom) { _setView(_centre, zoom); }

void MapCamera::setMinimumZoom(double zoom) {
    if (zoom == _minZoom)
        return;
    _minZoom = zoom;
    emit limitsChanged();
    _setView(_centre, _zoom);
}

void MapCamera::setMaximumZoom(double zoom) {
    if (zoom == _maxZoom)
        return;
    _maxZoom = zoom;
    emit limitsChanged();
    _setView(_centre, _zoom);
}

void MapCamera::setViewportWidth(double width) { setViewportSize(width, _height); }
void MapCamera::setViewportHeight(double height) { setViewportSize(_width, height); }

void MapCamera::setViewportSize(double width, double height) {
    width = std::max(0.0, width);
    height = std::max(0.0, height);
    if (width == _width && height == _height)
        return;
    _width = width;
    _height = height;
    ++_revision;
    emit viewChanged();
    _applyPendingFit();
}

void MapCamera::setCentre(double latitude, double longitude) {
    _setView(project({latitude, longitude}), _zoom);
}

void MapCamera::fitBounds(double south, double west, double north, double east, double margin) {
    _pendingFit = Fit{{std::min(south, north), std::min(west, east)},
                      {std::max(south, north), std::max(west, east)},
                      std::max(0.0, margin)};
    _applyPendingFit();
}

void MapCamera::_applyPendingFit() {
    if (!_pendingFit || _width <= 0 || _height <= 0)
        return;
    const Fit fit = *_pendingFit;
    _pendingFit.reset();
    const double zoom =
        fitZoom(fit.southWest, fit.northEast, {_width, _height}, fit.margin, _minZoom, _maxZoom);
    _setView(boxCentre(fit.southWest, fit.northEast), zoom);
}

void MapCamera::zoomBy(double delta, double x, double y) {
    const double zoom = std::clamp(_zoom + delta, _minZoom, _maxZoom);
    if (zoom == _zoom)
        return;
    // The normalised point under (x, y) stays under (x, y).
    const QPointF offset(x - _width / 2, y - _height / 2);
    const QPointF anchor = _centre + offset / worldSizeAtZoom();
    _setView(anchor - offset / worldSize(zoom), zoom);
}

void MapCamera::zoomBy(double delta) { zoomBy(delta, _width / 2, _height / 2); }

void MapCamera::panBy(double dx, double dy) {
    if (dx == 0 && dy == 0)
        return;
    _setView(_centre - QPointF(dx, dy) / worldSizeAtZoom(), _zoom);
}

QPointF MapCamera::toScreen(double latitude, double longitude) const {
    const double size = worldSizeAtZoom();
    QPointF p = project({latitude, longitude}) - _centre;
    // The copy of the world nearest the centre.
    p.rx() -= std::round(p.x());
    return p * size + QPointF(_width / 2, _height / 2);
}

GeoPoint MapCamera::coordinateAt(const QPointF& screen) const {
    QPointF p = _centre + (screen - QPointF(_width / 2, _height / 2)) / worldSizeAtZoom();
    p.rx() -= std::floor(p.x());
    GeoPoint g = unproject(p);
    return g;
}

QVariantMap MapCamera::toCoordinate(double x, double y) const {
    const GeoPoint g = coordinateAt({x, y});
    return {{QStringLiteral("latitude"), g.latitude}, {QStringLiteral("longitude"), g.longitude}};
}

double MapCamera::mercatorX(double longitude) { return project({0, longitude}).x(); }
double MapCamera::mercatorY(double latitude) { return project({latitude, 0}).y(); }

void MapCamera::_setView(QPointF centre, double zoom) {
    if (!std::isfinite(centre.x()) || !std::isfinite(centre.y()) || !std::isfinite(zoom))
        return;
    zoom = std::clamp(zoom, _minZoom, _maxZoom);
    centre.rx() -= std::floor(centre.x());
    centre.ry() = std::clamp(centre.y(), 0.0, 1.0);
    if (centre == _centre && zoom == _zoom)
        return;
    _centre = centre;
    _zoom = zoom;
    ++_revision;
    emit viewChanged();
}

} // namespace tournel::map
