#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tournel::attribution {

class ClientMapModel;

/// A layer of the client map drawn as pictures in the map's world layer (the crowded markers,
/// the clusters): the model it draws, and the world's size and origin that put a normalised
/// Mercator point at `mercator * worldSize - origin` in the layer. Each kind of layer says which
/// of the model's signals outdate it and what a move of the world changes besides its picture.
class MapPictureLayer : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(tournel::attribution::ClientMapModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(qreal worldSize READ worldSize WRITE setWorldSize NOTIFY geometryInputsChanged)
    Q_PROPERTY(qreal originX READ originX WRITE setOriginX NOTIFY geometryInputsChanged)
    Q_PROPERTY(qreal originY READ originY WRITE setOriginY NOTIFY geometryInputsChanged)
public:
    ClientMapModel* model() const { return _model; }
    void setModel(ClientMapModel* model);
    qreal worldSize() const { return _worldSize; }
    void setWorldSize(qreal size);
    qreal originX() const { return _originX; }
    void setOriginX(qreal x);
    qreal originY() const { return _originY; }
    void setOriginY(qreal y);

signals:
    void modelChanged();
    void geometryInputsChanged();

protected:
    explicit MapPictureLayer(QQuickItem* parent = nullptr);

    /// The connections to a new model's signals (those to the previous model are dropped).
    virtual QList<QMetaObject::Connection> _connectModel(ClientMapModel* model) = 0;
    /// The model was replaced (or removed): everything drawn is outdated.
    virtual void _modelReplaced() = 0;
    /// The world moved or was scaled: the pictures are placed again.
    virtual void _worldMoved() { update(); }
    /// A normalised Mercator point in the layer.
    QPointF _place(double x, double y) const { return {x * _worldSize - _originX, y * _worldSize - _originY}; }

    QPointer<ClientMapModel> _model;

private:
    void _setWorld(qreal& value, qreal to);

    QList<QMetaObject::Connection> _connections;
    qreal _worldSize = 256;
    qreal _originX = 0;
    qreal _originY = 0;
};

} // namespace tournel::attribution
