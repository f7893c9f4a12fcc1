#pragma once

#include "MapPictureLayer.h"

#include <QColor>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

namespace tournel::attribution {

class ClientMapModel;

/// The markers of a crowded map in one item: each marker in the model's viewport (the selected
/// one left out, it is drawn in full above) is one image of its disc, building icon, shadow
/// and multi-operator star, shared by all markers of the same colour and star. Thousands of
/// markers then cost a few scene-graph nodes each instead of a tree of items, on both the
/// software and the hardware renderer. The layer sits in the map's world layer like the
/// markers it replaces: a marker's point is at `mercator * worldSize - origin`, its disc just
/// above the point (where `ClientMarker` puts it).
///
/// The item has no size; it contains exactly the points on a drawn disc, so a tap handler on
/// it sees only presses on a marker and the map keeps every other press.
class ClientMarkerLayer : public MapPictureLayer {
    Q_OBJECT
    QML_ELEMENT
    /// Draw the markers; when false the layer draws nothing and contains no point.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    /// How many markers the last frame drew.
    Q_PROPERTY(int drawnCount READ drawnCount NOTIFY drawnCountChanged)
public:
    /// The disc's diameter, and where its centre lies above the marker's point.
    static constexpr qreal discSize = 28;
    static constexpr qreal discLift = 11;

    explicit ClientMarkerLayer(QQuickItem* parent = nullptr);

    bool isActive() const { return _active; }
    void setActive(bool active);
    int drawnCount() const;

    /// The client of the topmost drawn disc under a point of the layer; "" when none.
    Q_INVOKABLE QString clientAt(qreal x, qreal y) const;
    /// The centre of a client's disc in the layer; null when the layer does not draw it.
    Q_INVOKABLE QPointF discCentre(const QString& clientId) const;

    bool contains(const QPointF& point) const override;

    /// The picture of a marker at a device pixel ratio (40 × 40 logical pixels, the disc's
    /// centre in the middle).
    static QImage markerImage(const QColor& colour, bool multiOperator, qreal devicePixelRatio);

signals:
    void activeChanged();
    void drawnCountChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void updatePolish() override;
    QList<QMetaObject::Connection> _connectModel(ClientMapModel* model) override;
    void _modelReplaced() override { _changed(); }

private:
    bool _drawn(int row) const;
    int _count() const;
    QPointF _centre(int row) const;
    void _changed();

    bool _active = true;
    // Counted once per frame however many row changes came in (a pan reports many ranges).
    int _drawnCount = 0;
    bool _countDirty = false;
};

/// The markers drawn as full items over the layer: the selected one always, and the ones in
/// the viewport while the map is neither dense nor clustered. Density is the source's, known before its rows are
/// reported, so a crowded week never makes its thousands of full markers even for a moment.
class FullMarkersModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tournel::attribution::ClientMapModel* markers READ markers WRITE setMarkers NOTIFY markersChanged)
public:
    explicit FullMarkersModel(QObject* parent = nullptr);

    ClientMapModel* markers() const;
    void setMarkers(ClientMapModel* markers);

signals:
    void markersChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    void _refilterSoon();

    // The density the rows were last filtered with: a pan changes the count in view at every
    // frame, and only a change of density calls for filtering every row again.
    bool _filteredDense = false;
    bool _refilterPending = false;
    QList<QMetaObject::Connection> _inputs;
};

} // namespace tournel::attribution
