#pragma once

#include "ClientClusters.h"
#include "ClientMapModel.h"

#include <QPointer>
#include <QQuickItem>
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
class ClientClusterLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tournel::attribution::ClientMapModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(qreal worldSize READ worldSize WRITE setWorldSize NOTIFY geometryInputsChanged)
    Q_PROPERTY(qreal originX READ originX WRITE setOriginX NOTIFY geometryInputsChanged)
    Q_PROPERTY(qreal originY READ originY WRITE setOriginY NOTIFY geometryInputsChanged)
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

    ClientMapModel* model() const { return _model; }
    void setModel(ClientMapModel* model);
    qreal worldSize() const { return _worldSize; }
    void setWorldSize(qreal size);
    qreal originX() const { return _originX; }
    void setOriginX(qreal x);
    qreal originY() const { return _originY; }
    void setOriginY(qreal y);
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
    void modelChanged();
    void geometryInputsChanged();
    void drawnChanged();
    void currentChanged();
    void currentRectChanged();
    void keepCurrentChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void updatePolish() override;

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

    QPointer<ClientMapModel> _model;
    QList<QMetaObject::Connection> _connections;
    qreal _worldSize = 256;
    qreal _originX = 0;
    qreal _originY = 0;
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
