#pragma once

#include "ClientClusters.h"
#include "ClientMapModel.h"
#include "MapPictureLayer.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tournel::attribution {

/// The clusters of a zoomed-out map in one item, in the map's world layer as the marker layer:
/// each cluster of the model's current level whose position lies in the model's viewport area
/// is one picture, a dark disc with its client count in a ring shared out between the assigned,
/// other-operator and unassigned clients (the legend's colours), centred on the members' mean
/// position. A cluster of one client is that client's marker picture. The clusters come from
/// the model, made once per set of rows; a pan only asks which lie in the area.
///
/// The item has no size; it contains exactly the points on a drawn picture, so a tap handler on
/// it sees only presses on a cluster and the map keeps every other press.
class ClientClusterLayer : public MapPictureLayer {
    Q_OBJECT
    QML_ELEMENT
    /// How many clusters (single clients included) the layer draws.
    Q_PROPERTY(int drawnCount READ drawnCount NOTIFY drawnChanged)
    /// How many clients they hold.
    Q_PROPERTY(int drawnClients READ drawnClients NOTIFY drawnChanged)
    /// The cluster the keyboard is on (its index in the level's clusters), -1 for none. It is
    /// dropped when the clusters, the level or the drawn area change without it.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    /// The current cluster's disc in the layer's coordinates (empty without one): the keyboard
    /// focus is drawn around it.
    Q_PROPERTY(QRectF currentRect READ currentRect NOTIFY currentRectChanged)
    /// While set (the keyboard is on the clusters), a current cluster that is dropped is
    /// replaced by the one nearest the view's centre, so a zoom keeps the keyboard on the map.
    Q_PROPERTY(bool keepCurrent READ keepCurrent WRITE setKeepCurrent NOTIFY keepCurrentChanged)
    /// What a screen reader says of the current cluster.
    Q_PROPERTY(QString currentDescription READ currentDescription NOTIFY currentChanged)
public:
    explicit ClientClusterLayer(QQuickItem* parent = nullptr);

    int drawnCount() const;
    int drawnClients() const;

    /// The topmost drawn cluster under a point of the layer: {count, clientId (of a single
    /// client, else ""), latitude, longitude (its position), south, west, north, east (its
    /// members' box)}; empty when none.
    Q_INVOKABLE QVariantMap clusterAt(qreal x, qreal y) const;
    /// The drawn clusters: {x, y (centre in the layer), count, assigned, other, unassigned}.
    Q_INVOKABLE QVariantList drawnClusters() const;

    bool keepCurrent() const { return _keepCurrent; }
    void setKeepCurrent(bool keep);
    int currentIndex() const;
    QRectF currentRect() const;
    QString currentDescription() const;
    /// Without a current cluster, the one in view nearest the view's centre becomes current.
    Q_INVOKABLE void ensureCurrent();
    /// The keyboard's arrows: the nearest cluster in view in that direction (dx, dy of -1, 0
    /// or 1) becomes current; false when there is none.
    Q_INVOKABLE bool moveCurrent(int dx, int dy);
    /// The current cluster as `clusterAt` gives it; empty without one.
    Q_INVOKABLE QVariantMap currentCluster() const;

    bool contains(const QPointF& point) const override;

    /// A cluster's diameter for its count.
    static qreal clusterSize(int count);
    /// The picture of a cluster at a device pixel ratio (`clusterSize` wide and high).
    static QImage clusterImage(const Cluster& cluster, qreal devicePixelRatio);
    /// The count as the disc shows it: 1234, then 12k.
    static QString countText(int count);

signals:
    void drawnChanged();
    void currentChanged();
    void currentRectChanged();
    void keepCurrentChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void updatePolish() override;
    QList<QMetaObject::Connection> _connectModel(ClientMapModel* model) override;
    void _modelReplaced() override { _outdated(); }
    void _worldMoved() override;

private:
    void _outdated();
    void _refresh() const;
    QPointF _centre(const Cluster& cluster) const;
    qreal _size(const Cluster& cluster) const;
    QVariantMap _describe(const Cluster& cluster) const;
    /// The drawn clusters inside the view itself (the model's area is the view grown by one
    /// view on each side).
    QList<int> _inView() const;
    void _setCurrent(int index);

    mutable int _level = 0;
    // The drawn clusters of the model's level, found again only when the clusters, the level or
    // the viewport area changed.
    mutable QList<int> _drawn;
    mutable bool _dirty = true;
    mutable int _current = -1;
    mutable bool _currentLost = false;  // dropped by a refresh: told at the next polish
    bool _keepCurrent = false;
    int _reportedCount = 0;
    int _reportedClients = 0;
};

} // namespace tournel::attribution
