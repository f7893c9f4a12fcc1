/*
 * Draws the client map's markers as pictures in a single scene-graph node, and chooses which
 * markers are also shown as full items. Every model change ends in `_changed`, which marks the
 * drawn count dirty and asks for a polish and a repaint. `updatePolish` then recounts once, and
 * `updatePaintNode` walks the rows and places one texture per marker, keyed by colour and star.
 * Hit tests (`clientAt`, `discCentre`, `contains`) use the same `_drawn` and `_centre` as drawing,
 * so a tap finds exactly the discs on screen. `FullMarkersModel` filters the same source rows,
 * batching its refilters into one queued call.
 */
#include "ClientMarkerLayer.h"

#include "ClientMapModel.h"
#include "PictureLayerNode.h"

#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace tournel::attribution {

namespace {

constexpr qreal imageSize = 40;

// Reads the SVG at the requested pixel side, so it is rendered at that size rather than scaled
// afterwards; a failed read gives a null image.
QImage icon(const QString& name, qreal side) {
    QImageReader reader(QStringLiteral(":/qt/qml/Tournel/Attribution/icons/%1.svg").arg(name));
    reader.setScaledSize(QSize(qRound(side), qRound(side)));
    return reader.read();
}

} // namespace

ClientMarkerLayer::ClientMarkerLayer(QQuickItem* parent) : MapPictureLayer(parent) {}

// Every structural change and every data change of the model leads to the same `_changed`; the
// connections are returned so the caller can drop them when the model is replaced.
QList<QMetaObject::Connection> ClientMarkerLayer::_connectModel(ClientMapModel* model) {
    const auto changed = [this] { _changed(); };
    return {connect(model, &QAbstractItemModel::modelReset, this, changed),
            connect(model, &QAbstractItemModel::rowsInserted, this, changed),
            connect(model, &QAbstractItemModel::rowsRemoved, this, changed),
            connect(model, &QAbstractItemModel::rowsMoved, this, changed),
            connect(model, &QAbstractItemModel::layoutChanged, this, changed),
            connect(model, &QAbstractItemModel::dataChanged, this, changed)};
}

void ClientMarkerLayer::setActive(bool active) {
    if (_active == active)
        return;
    _active = active;
    _changed();
    emit activeChanged();
}

// A row is drawn when it is in the viewport and not selected, because the selected marker is drawn
// in full above the layer. The row must be within the model's rows.
bool ClientMarkerLayer::_drawn(int row) const {
    const ClientMapModel::Row& r = _model->rows()[row];
    return r.inView && !r.selected;
}

// The disc's centre lies `discLift` above the marker's point: a point placed at (100, 200) gives a
// centre at (100, 189).
QPointF ClientMarkerLayer::_centre(int row) const {
    const ClientMapModel::Row& r = _model->rows()[row];
    return _place(r.x, r.y) - QPointF(0, discLift);
}

// Many row ranges in one frame only set the flag again, so the count is redone once at the next
// polish.
void ClientMarkerLayer::_changed() {
    _countDirty = true;
    polish();
    update();
}

int ClientMarkerLayer::_count() const {
    int drawn = 0;
    if (_active && _model)
        for (int row = 0; row < _model->rows().size(); ++row)
            drawn += _drawn(row);
    return drawn;
}

int ClientMarkerLayer::drawnCount() const {
    // While the flag is set, the count is made on demand, so a reader sees the current value
    // before the polish runs.
    return _countDirty ? _count() : _drawnCount;
}

void ClientMarkerLayer::updatePolish() {
    if (!_countDirty)
        return;
    _countDirty = false;
    const int drawn = _count();
    // The signal is emitted only when the count differs from the one last reported.
    if (drawn != _drawnCount) {
        _drawnCount = drawn;
        emit drawnCountChanged();
    }
}

QString ClientMarkerLayer::clientAt(qreal x, qreal y) const {
    if (!_active || !_model)
        return {};
    // Half the disc plus one pixel is 15. A press 10 right and 10 below a centre gives 200 ≤ 225
    // and hits, so no square root is needed.
    constexpr qreal reach = discSize / 2 + 1;
    // Later rows are drawn on top.
    for (int row = int(_model->rows().size()) - 1; row >= 0; --row) {
        if (!_drawn(row))
            continue;
        const QPointF c = _centre(row);
        const qreal dx = x - c.x(), dy = y - c.y();
        if (dx * dx + dy * dy <= reach * reach)
            return _model->rows()[row].id;
    }
    return {};
}

// Returns a null point when the layer is inactive, the client is not shown, or its marker is
// selected or out of view.
QPointF ClientMarkerLayer::discCentre(const QString& clientId) const {
    if (!_active || !_model)
        return {};
    const int row = _model->rowOf(clientId);
    if (row < 0 || !_drawn(row))
        return {};
    return _centre(row);
}

// Only points on a drawn disc count, so a tap handler on this sizeless item gets only presses on
// markers.
bool ClientMarkerLayer::contains(const QPointF& point) const {
    return !clientAt(point.x(), point.y()).isEmpty();
}

QImage ClientMarkerLayer::markerImage(const QColor& colour, bool multiOperator, qreal devicePixelRatio) {
    // The side is rounded up to whole device pixels: at ratio 1.5 it is 60 and at 1.25 it is 50.
    // With the ratio set on the image, the painter works in the 40-unit logical space.
    const int side = qCeil(imageSize * devicePixelRatio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    const qreal d = discSize;
    // The disc is centred: (40 − 28) / 2 = 6, so it spans 6 to 34 with its centre at 20, which
    // matches the centring in `updatePaintNode`.
    const QRectF disc((imageSize - d) / 2, (imageSize - d) / 2, d, d);
    // The faint shadow, the disc and the white building, as a marker drawn in full.
    p.setBrush(QColor(0, 0, 0, 56));
    // The shadow is offset one right and two down and painted first, so the disc covers all of it
    // but a rim.
    p.drawEllipse(disc.translated(1, 2));
    p.setBrush(colour);
    p.drawEllipse(disc);
    constexpr qreal iconSide = 14;
    const QImage building = icon(QStringLiteral("marker_business"), iconSide * devicePixelRatio);
    p.drawImage(QRectF(disc.center() - QPointF(iconSide / 2, iconSide / 2), QSizeF(iconSide, iconSide)), building);
    if (multiOperator) {
        // The amber star at the disc's top right corner.
        const QRectF star(disc.right() - 16 + 5, disc.top() - 4, 16, 16);
        p.setBrush(QColor(0xFF, 0xC1, 0x07));
        p.setPen(QPen(Qt::white, 1));
        // Inset by half a pixel so the 1-pixel white pen lies fully inside the star's square.
        p.drawEllipse(star.adjusted(0.5, 0.5, -0.5, -0.5));
        constexpr qreal starSide = 11;
        const QImage glyph = icon(QStringLiteral("marker_star"), starSide * devicePixelRatio);
        p.drawImage(QRectF(star.center() - QPointF(starSide / 2, starSide / 2), QSizeF(starSide, starSide)), glyph);
    }
    p.end();
    return image;
}

QSGNode* ClientMarkerLayer::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* root = static_cast<PictureLayerNode*>(old);
    if (!root)
        root = new PictureLayerNode;
    root->begin(window());
    if (_active && _model) {
        const qreal dpr = root->devicePixelRatio();
        const QList<ClientMapModel::Row>& rows = _model->rows();
        for (int row = 0; row < rows.size(); ++row) {
            if (!_drawn(row))
                continue;
            const ClientMapModel::Row& r = rows[row];
            // The 32-bit RGBA is shifted up one bit and the star flag fills the lowest bit, so
            // every colour-and-star pair gets its own key and markers sharing both share one
            // image.
            const quint64 key = (quint64(r.colour.rgba()) << 1) | quint64(r.multiOperator);
            QSGTexture* texture = root->texture(key, [&] { return markerImage(r.colour, r.multiOperator, dpr); });
            const QPointF c = _centre(row);
            // The top-left corner is rounded to whole logical pixels, centring the 40-unit picture
            // on the disc's centre.
            root->place(texture, QRectF(std::round(c.x() - imageSize / 2), std::round(c.y() - imageSize / 2),
                                        imageSize, imageSize));
        }
    }
    root->end();
    return root;
}

FullMarkersModel::FullMarkersModel(QObject* parent) : QSortFilterProxyModel(parent) {}

ClientMapModel* FullMarkersModel::markers() const {
    return qobject_cast<ClientMapModel*>(sourceModel());
}

void FullMarkersModel::setMarkers(ClientMapModel* markers) {
    if (sourceModel() == markers)
        return;
    for (const auto& c : std::as_const(_inputs))
        disconnect(c);
    _inputs.clear();
    setSourceModel(markers);
    // Records the density the first filtering will use, so a later `inViewCountChanged` refilters
    // only when density flips.
    _filteredDense = markers && markers->isDense();
    if (markers) {
        // A marker comes or goes when it enters or leaves the viewport or its selection changes.
        _inputs << connect(markers, &QAbstractItemModel::dataChanged, this,
                           [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                               // Empty roles means any role may have changed, so that case is
                               // treated like an in-view or selection change.
                               if (roles.isEmpty() || roles.contains(ClientMapModel::InViewRole)
                                   || roles.contains(ClientMapModel::SelectedRole))
                                   _refilterSoon();
                           })
                << connect(markers, &ClientMapModel::inViewCountChanged, this, [this, markers] {
                       // The count in view changes on every frame of a pan; only a change of
                       // density changes which rows pass.
                       if (markers->isDense() != _filteredDense)
                           _refilterSoon();
                   })
                << connect(markers, &ClientMapModel::clusteredChanged, this, [this] { _refilterSoon(); });
    }
    emit markersChanged();
}

// A pan reports the markers entering and leaving the viewport as many row ranges: the rows
// are filtered again once, after all of them.
void FullMarkersModel::_refilterSoon() {
    // A refilter is already queued and will see this change too.
    if (_refilterPending)
        return;
    _refilterPending = true;
    // The queued call runs after the signals of the current change have all been delivered. The
    // flag is cleared first, so a change during the refilter queues another.
    QMetaObject::invokeMethod(
        this,
        [this] {
            _refilterPending = false;
            if (ClientMapModel* source = markers())
                _filteredDense = source->isDense();
            invalidateRowsFilter();
        },
        Qt::QueuedConnection);
}

bool FullMarkersModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const auto* source = static_cast<const ClientMapModel*>(sourceModel());
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    // The selected marker always passes, even when the map is dense or clustered, so it stays a
    // full item.
    if (index.data(ClientMapModel::SelectedRole).toBool())
        return true;
    // Clustered, the clusters stand for every other marker.
    return !source->isDense() && !source->isClustered() && index.data(ClientMapModel::InViewRole).toBool();
}

} // namespace tournel::attribution
