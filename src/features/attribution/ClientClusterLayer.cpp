/*
 * Draws the model's clusters for the current zoom level as cached pictures, and tracks a cluster
 * chosen by the keyboard. Model signals mark the layer dirty through _outdated, which schedules
 * both a polish and a repaint. _refresh, called lazily by every reader, recomputes the level and
 * the indices of the clusters in the viewport area, and drops the current cluster if it is no
 * longer drawn. updatePolish then reports changed counts and a lost current cluster, picking a new
 * one while keepCurrent is set. Painting asks the node for a texture by textureKey, so pictures
 * with equal keys share one texture.
 */
#include "ClientClusterLayer.h"

#include "ClientMapModel.h"
#include "ClientMarkerLayer.h"
#include "PictureLayerNode.h"
#include "WebMercator.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace tournel::attribution {

namespace {

// Pictures of a single client are the marker layer's, 40 pixels wide.
constexpr qreal markerSide = 40;
// Kinds of pictures kept at most; past it, every picture is made again at the next frame.
constexpr qsizetype maxTextures = 1024;

// The key holds whatever shapes the picture. A single client sets the top bit and packs the
// marker's rgba above bit 0 and the multi-operator star in bit 0. A cluster packs count, assigned
// and other into three 20-bit fields from bit 40 down and never sets the top bit, so the two kinds
// of key stay apart.
quint64 textureKey(const Cluster& c, const ClientMapModel::Row& row) {
    if (c.count == 1)
        return (quint64(1) << 63) | (quint64(row.colour.rgba()) << 1) | quint64(row.multiOperator);
    return (quint64(quint32(c.count) & 0xfffff) << 40) | (quint64(quint32(c.assigned()) & 0xfffff) << 20)
        | quint64(quint32(c.other()) & 0xfffff);
}

} // namespace

ClientClusterLayer::ClientClusterLayer(QQuickItem* parent) : MapPictureLayer(parent) {}

QList<QMetaObject::Connection> ClientClusterLayer::_connectModel(ClientMapModel* model) {
    // Shared handler for signals that only invalidate the drawn set.
    const auto outdated = [this] { _outdated(); };
    return {connect(model, &ClientMapModel::clustersChanged, this,
                    [this] {
                        // Another set of clusters: an index into the old one means nothing.
                        if (_current >= 0) {
                            // The flag makes the next polish tell QML that the current cluster is
                            // gone.
                            _current = -1;
                            _currentLost = true;
                        }
                        _outdated();
                    }),
            connect(model, &ClientMapModel::clusteredChanged, this, outdated),
            connect(model, &ClientMapModel::viewportChanged, this, outdated),
            connect(model, &ClientMapModel::zoomChanged, this,
                    [this] {
                        // Zooming within one level keeps the same clusters, so only a level change
                        // invalidates.
                        if (ClientClusters::levelOf(_model->zoom()) != _level)
                            _outdated();
                    }),
            connect(model, &QAbstractItemModel::dataChanged, this, [this](auto, auto, const QList<int>& roles) {
                // A single client's picture follows its marker's colour and star.
                if (roles.isEmpty() || roles.contains(ClientMapModel::MarkerColorRole))
                    update();
            })};
}

void ClientClusterLayer::_worldMoved() {
    // Pictures move with the world, and the current rect moves with them.
    update();
    if (_current >= 0)
        emit currentRectChanged();
}

void ClientClusterLayer::_outdated() {
    // The polish lets updatePolish report counts and a lost cluster; update repaints.
    _dirty = true;
    polish();
    update();
}

void ClientClusterLayer::_refresh() const {
    if (!_dirty)
        return;
    // The method is const but fills the mutable cache, so painting and property reads share one
    // result per change.
    _dirty = false;
    const int before = _level;
    _drawn.clear();
    // When the model is not clustered, nothing is drawn.
    if (_model && _model->isClustered()) {
        _level = ClientClusters::levelOf(_model->zoom());
        // Without a viewport, the area is the 0..1 square.
        _drawn = _model->clusters().inArea(_level, _model->viewport().value_or(QRectF(0, 0, 1, 1)));
    }
    // The keyboard's cluster goes with its level and with the area it was drawn in.
    if (_current >= 0 && (_level != before || !_drawn.contains(_current))) {
        _current = -1;
        _currentLost = true;
    }
}

int ClientClusterLayer::drawnCount() const {
    _refresh();
    return int(_drawn.size());
}

int ClientClusterLayer::drawnClients() const {
    _refresh();
    int clients = 0;
    if (_model)
        for (int i : std::as_const(_drawn))
            clients += _model->clusters().level(_level)[i].count;
    return clients;
}

void ClientClusterLayer::updatePolish() {
    // Both values are read on every polish, but drawnChanged fires only when one of them differs
    // from the last report.
    const int count = drawnCount(), clients = drawnClients();
    if (count != _reportedCount || clients != _reportedClients) {
        _reportedCount = count;
        _reportedClients = clients;
        emit drawnChanged();
    }
    if (_currentLost) {
        _currentLost = false;
        // If no cluster lies in view, ensureCurrent leaves none current.
        if (_keepCurrent)
            ensureCurrent();
        // If ensureCurrent chose a cluster, _setCurrent has already emitted, so these fire only
        // when none remains.
        if (_current < 0) {
            emit currentChanged();
            emit currentRectChanged();
        }
    }
}

void ClientClusterLayer::setKeepCurrent(bool keep) {
    if (_keepCurrent == keep)
        return;
    _keepCurrent = keep;
    emit keepCurrentChanged();
}

QPointF ClientClusterLayer::_centre(const Cluster& c) const {
    const QPointF at = _place(c.x, c.y);
    // A single client sits where its marker would: the disc just above its point.
    return c.count == 1 ? at - QPointF(0, ClientMarkerLayer::discLift) : at;
}

qreal ClientClusterLayer::_size(const Cluster& c) const {
    // A single client takes the marker disc's size, so the hit area matches its picture.
    return c.count == 1 ? ClientMarkerLayer::discSize : clusterSize(c.count);
}

QVariantMap ClientClusterLayer::clusterAt(qreal x, qreal y) const {
    _refresh();
    if (!_model)
        return {};
    const QList<Cluster>& clusters = _model->clusters().level(_level);
    // Later clusters are drawn on top.
    for (qsizetype k = _drawn.size() - 1; k >= 0; --k) {
        const Cluster& c = clusters[_drawn[k]];
        const QPointF centre = _centre(c);
        // A circular hit test with one pixel of slack: a 25-client cluster is 40 wide, so the
        // reach is 21.
        const qreal reach = _size(c) / 2 + 1;
        const qreal dx = x - centre.x(), dy = y - centre.y();
        if (dx * dx + dy * dy <= reach * reach)
            return _describe(c);
    }
    return {};
}

QVariantMap ClientClusterLayer::_describe(const Cluster& c) const {
    // World coordinates go back to latitude and longitude; left and top give the north-west
    // corner, right and bottom the south-east.
    const map::GeoPoint at = map::unproject({c.x, c.y});
    const map::GeoPoint northWest = map::unproject({c.left, c.top});
    const map::GeoPoint southEast = map::unproject({c.right, c.bottom});
    return {{QStringLiteral("count"), c.count},
            {QStringLiteral("clientId"), c.count == 1 ? _model->rows()[c.row].id : QString()},
            {QStringLiteral("latitude"), at.latitude},
            {QStringLiteral("longitude"), at.longitude},
            {QStringLiteral("south"), southEast.latitude},
            {QStringLiteral("west"), northWest.longitude},
            {QStringLiteral("north"), northWest.latitude},
            {QStringLiteral("east"), southEast.longitude}};
}

// ---- Keyboard

QList<int> ClientClusterLayer::_inView() const {
    _refresh();
    QList<int> out;
    if (!_model || _drawn.isEmpty())
        return out;
    const QRectF area = _model->viewport().value_or(QRectF(0, 0, 1, 1));
    // The drawn area is the view grown by one view on each side: its middle third.
    const QRectF view(area.x() + area.width() / 3, area.y() + area.height() / 3, area.width() / 3,
                      area.height() / 3);
    const QList<Cluster>& clusters = _model->clusters().level(_level);
    for (int i : std::as_const(_drawn))
        if (view.contains(clusters[i].x, clusters[i].y))
            out.append(i);
    return out;
}

void ClientClusterLayer::_setCurrent(int index) {
    if (_current == index)
        return;
    _current = index;
    emit currentChanged();
    emit currentRectChanged();
}

int ClientClusterLayer::currentIndex() const {
    // Refreshing first drops a stale index, which the readers that index clusters through
    // currentIndex rely on.
    _refresh();
    return _current;
}

QRectF ClientClusterLayer::currentRect() const {
    if (currentIndex() < 0)
        return {};
    const Cluster& c = _model->clusters().level(_level)[_current];
    const qreal side = _size(c);
    const QPointF centre = _centre(c);
    // The square around the disc, the same size as the hit test uses.
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}

QString ClientClusterLayer::currentDescription() const {
    if (currentIndex() < 0)
        return {};
    const Cluster& c = _model->clusters().level(_level)[_current];
    if (c.count == 1)
        return tr("Client %1; Enter selects it").arg(_model->rows()[c.row].label);
    return tr("Cluster of %n client(s): %1 assigned, %2 with another operator, %3 unassigned; Enter zooms into it",
              "", c.count)
        .arg(c.assigned())
        .arg(c.other())
        .arg(c.unassigned());
}

QVariantMap ClientClusterLayer::currentCluster() const {
    if (currentIndex() < 0)
        return {};
    return _describe(_model->clusters().level(_level)[_current]);
}

void ClientClusterLayer::ensureCurrent() {
    if (currentIndex() >= 0)
        return;
    const QList<int> inView = _inView();
    if (inView.isEmpty())
        return;
    const QRectF area = _model->viewport().value_or(QRectF(0, 0, 1, 1));
    const QPointF middle = area.center();
    const QList<Cluster>& clusters = _model->clusters().level(_level);
    // The maximum start distance lets the first candidate always win its comparison.
    int best = inView.first();
    double bestDistance = std::numeric_limits<double>::max();
    for (int i : inView) {
        const double dx = clusters[i].x - middle.x(), dy = clusters[i].y - middle.y();
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = i;
        }
    }
    _setCurrent(best);
}

bool ClientClusterLayer::moveCurrent(int dx, int dy) {
    if (currentIndex() < 0) {
        ensureCurrent();
        // With nothing current, an arrow first selects the cluster nearest the centre and reports
        // whether there is one.
        return _current >= 0;
    }
    const QList<Cluster>& clusters = _model->clusters().level(_level);
    const Cluster& from = clusters[_current];
    // The nearest cluster ahead, a sideways step counting twice a step forward, so that the
    // arrows follow rows and columns where the clusters form them.
    int best = -1;
    double bestScore = std::numeric_limits<double>::max();
    for (int i : _inView()) {
        if (i == _current)
            continue;
        const double ox = clusters[i].x - from.x, oy = clusters[i].y - from.y;
        // ahead is the dot product with the direction and aside the cross product's size. Going
        // right, offset (3,1) scores 3+2=5 and beats (2,2) at 2+4=6.
        const double ahead = ox * dx + oy * dy;
        // Clusters behind or exactly beside the current one are never chosen.
        if (ahead <= 0)
            continue;
        const double aside = std::abs(ox * dy - oy * dx);
        const double score = ahead + 2 * aside;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    // With no candidate, the current cluster stays.
    if (best < 0)
        return false;
    _setCurrent(best);
    return true;
}

QVariantList ClientClusterLayer::drawnClusters() const {
    _refresh();
    QVariantList out;
    if (!_model)
        return out;
    const QList<Cluster>& clusters = _model->clusters().level(_level);
    for (int i : std::as_const(_drawn)) {
        const Cluster& c = clusters[i];
        // x and y are the picture's centre, so a single client sits lifted like its marker.
        const QPointF centre = _centre(c);
        out.append(QVariantMap{{QStringLiteral("x"), centre.x()},
                               {QStringLiteral("y"), centre.y()},
                               {QStringLiteral("count"), c.count},
                               {QStringLiteral("assigned"), c.assigned()},
                               {QStringLiteral("other"), c.other()},
                               {QStringLiteral("unassigned"), c.unassigned()}});
    }
    return out;
}

bool ClientClusterLayer::contains(const QPointF& point) const {
    // Presses count only when they land on a drawn picture.
    return !clusterAt(point.x(), point.y()).isEmpty();
}

qreal ClientClusterLayer::clusterSize(int count) {
    // Steps: 9 gives 34, 10 gives 40, 999 gives 46, 1000 gives 52.
    return count < 10 ? 34 : count < 100 ? 40 : count < 1000 ? 46 : 52;
}

QString ClientClusterLayer::countText(int count) {
    if (count < 10000)
        return QString::number(count);
    // Integer division truncates: 12345 reads as 12k.
    return QString::number(count / 1000) + QLatin1Char('k');
}

QImage ClientClusterLayer::clusterImage(const Cluster& cluster, qreal devicePixelRatio) {
    const qreal size = clusterSize(cluster.count);
    // Two pixels of margin each side hold the shadow: size 40 at ratio 2 makes 88 device pixels.
    const int side = qCeil((size + 4) * devicePixelRatio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    // The 2-pixel offset keeps the shadow, shifted 1.5 down, inside the image.
    const QRectF outer(2, 2, size, size);
    // A faint shadow, then the ring: the shares of assigned, other-operator and unassigned
    // clients clockwise from the top, in the legend's colours.
    p.setBrush(QColor(0, 0, 0, 56));
    p.drawEllipse(outer.translated(0, 1.5));
    const QColor colours[] = {ClientMapModel::assignedColor(), ClientMapModel::otherOperatorColor(),
                              ClientMapModel::unassignedColor()};
    // Qt angles are sixteenths of a degree; 90*16 is the top, and negative spans run clockwise.
    int start = 90 * 16;
    int drawn = 0;
    for (size_t k = 0; k < cluster.kinds.size(); ++k) {
        if (cluster.kinds[k] == 0)
            continue;
        drawn += cluster.kinds[k];
        // The last share closes the circle, whatever the rounding before it.
        const int end = 90 * 16 - int(std::lround(360.0 * 16 * drawn / std::max(cluster.count, 1)));
        p.setBrush(colours[k]);
        // A share holding every client is drawn as a whole disc instead of a full-circle pie.
        if (drawn == cluster.count && start == 90 * 16)
            p.drawEllipse(outer);
        else
            p.drawPie(outer, start, end - start);
        start = end;
    }
    // The disc with the count, white on dark: it reads on light and dark tiles alike.
    constexpr qreal ring = 5;
    // The ring is 5 pixels wide between the outer edge and the dark disc.
    const QRectF inner = outer.adjusted(ring, ring, -ring, -ring);
    p.setBrush(QColor(0x26, 0x32, 0x38));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawEllipse(inner);
    QFont font;
    font.setBold(true);
    // Four-digit counts take a smaller font to fit the disc.
    font.setPixelSize(cluster.count < 1000 ? 12 : 11);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(inner, Qt::AlignCenter, countText(cluster.count));
    p.end();
    return image;
}

QSGNode* ClientClusterLayer::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* root = static_cast<PictureLayerNode*>(old);
    if (!root)
        root = new PictureLayerNode;
    root->begin(window(), maxTextures);
    _refresh();
    if (_model && !_drawn.isEmpty()) {
        const qreal dpr = root->devicePixelRatio();
        const QList<Cluster>& clusters = _model->clusters().level(_level);
        const QList<ClientMapModel::Row>& rows = _model->rows();
        for (int i : std::as_const(_drawn)) {
            const Cluster& c = clusters[i];
            const ClientMapModel::Row& row = rows[c.row];
            QSGTexture* texture = root->texture(textureKey(c, row), [&] {
                return c.count == 1 ? ClientMarkerLayer::markerImage(row.colour, row.multiOperator, dpr)
                                    : clusterImage(c, dpr);
            });
            // Single pictures are markerSide wide; cluster pictures are clusterImage's size,
            // margin included.
            const qreal side = c.count == 1 ? markerSide : clusterSize(c.count) + 4;
            const QPointF centre = _centre(c);
            // A rounded top-left corner keeps the pictures on whole pixels.
            root->place(texture, QRectF(std::round(centre.x() - side / 2), std::round(centre.y() - side / 2), side, side));
        }
    }
    root->end();
    return root;
}

} // namespace tournel::attribution
