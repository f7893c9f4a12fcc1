#pragma once

#include "WebMercator.h"

#include <QObject>
#include <QPointF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tournel::map {

/// What a map shows: a centre, a zoom (fractional) and the viewport's size in pixels. It maps
/// coordinates to viewport pixels and back, for tiles and overlays alike.
///
/// Overlays bind to the cheap properties: a marker at normalised Mercator (mx, my), computed
/// once with `camera.mercatorX(longitude)` / `camera.mercatorY(latitude)`, sits at
/// `mx * camera.worldSize - camera.originX`, `my * camera.worldSize - camera.originY`.
/// `toScreen` and `toCoordinate` are the direct forms; a binding that calls them should read
/// `revision` so that it is evaluated again when the view changes.
class MapCamera : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// Latitude and longitude of the viewport's centre, in degrees.
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY viewChanged)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY viewChanged)
    /// Zoom level; tiles of the nearest whole level are scaled in between.
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY viewChanged)
    /// The facility's own limits (0 and 20 by default: the public tile servers stop at 19).
    Q_PROPERTY(double minimumZoom READ minimumZoom WRITE setMinimumZoom NOTIFY limitsChanged)
    Q_PROPERTY(double maximumZoom READ maximumZoom WRITE setMaximumZoom NOTIFY limitsChanged)
    /// Size of the viewport in pixels; the view sets it.
    Q_PROPERTY(double viewportWidth READ viewportWidth WRITE setViewportWidth NOTIFY viewChanged)
    Q_PROPERTY(double viewportHeight READ viewportHeight WRITE setViewportHeight NOTIFY viewChanged)
    /// Width of the world in pixels at the current zoom.
    Q_PROPERTY(double worldSize READ worldSizeAtZoom NOTIFY viewChanged)
    /// World pixel shown at the viewport's top-left corner.
    Q_PROPERTY(double originX READ originX NOTIFY viewChanged)
    Q_PROPERTY(double originY READ originY NOTIFY viewChanged)
    /// Counts the changes of the view, for bindings that call functions.
    Q_PROPERTY(int revision READ revision NOTIFY viewChanged)
public:
    explicit MapCamera(QObject* parent = nullptr);

    double latitude() const;
    double longitude() const;
    double zoom() const { return _zoom; }
    double minimumZoom() const { return _minZoom; }
    double maximumZoom() const { return _maxZoom; }
    double viewportWidth() const { return _width; }
    double viewportHeight() const { return _height; }
    double worldSizeAtZoom() const { return worldSize(_zoom); }
    double originX() const;
    double originY() const;
    int revision() const { return _revision; }
    /// The centre in normalised Mercator coordinates (x in [0, 1)).
    QPointF centreNormalised() const { return _centre; }

    void setLatitude(double latitude);
    void setLongitude(double longitude);
    void setZoom(double zoom);
    void setMinimumZoom(double zoom);
    void setMaximumZoom(double zoom);
    void setViewportWidth(double width);
    void setViewportHeight(double height);
    void setViewportSize(double width, double height);

    /// Moves the centre to a coordinate, keeping the zoom.
    Q_INVOKABLE void setCentre(double latitude, double longitude);
    /// Centres the box and picks the largest zoom at which it fits with `margin` pixels free
    /// on each side. Before the viewport has a size the fit waits for it.
    Q_INVOKABLE void fitBounds(double south, double west, double north, double east, double margin);
    /// Changes the zoom by `delta` levels keeping the coordinate under viewport pixel (x, y)
    /// where it is.
    Q_INVOKABLE void zoomBy(double delta, double x, double y);
    /// The same around the viewport's centre.
    Q_INVOKABLE void zoomBy(double delta);
    /// Moves the view by a drag of (dx, dy) pixels: the map follows the pointer.
    Q_INVOKABLE void panBy(double dx, double dy);

    /// Viewport pixel of a coordinate.
    Q_INVOKABLE QPointF toScreen(double latitude, double longitude) const;
    /// Coordinate under a viewport pixel: {latitude, longitude}.
    Q_INVOKABLE QVariantMap toCoordinate(double x, double y) const;
    GeoPoint coordinateAt(const QPointF& screen) const;
    /// Normalised Mercator coordinates, to be computed once per marker.
    Q_INVOKABLE static double mercatorX(double longitude);
    Q_INVOKABLE static double mercatorY(double latitude);

signals:
    void viewChanged();
    void limitsChanged();

private:
    void _setView(QPointF centre, double zoom);
    void _applyPendingFit();

    QPointF _centre{0.5, 0.5};
    double _zoom = 2;
    double _minZoom = 0;
    double _maxZoom = 20;
    double _width = 0;
    double _height = 0;
    int _revision = 0;
    struct Fit {
        GeoPoint southWest, northEast;
        double margin;
    };
    std::optional<Fit> _pendingFit;
};

} // namespace tournel::map
