#include "MapPictureLayer.h"

#include "ClientMapModel.h"

namespace tournel::attribution {

MapPictureLayer::MapPictureLayer(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

void MapPictureLayer::setModel(ClientMapModel* model) {
    if (_model == model)
        return;
    for (const auto& c : std::as_const(_connections))
        disconnect(c);
    _connections.clear();
    _model = model;
    if (model)
        _connections = _connectModel(model);
    _modelReplaced();
    emit modelChanged();
}

void MapPictureLayer::_setWorld(qreal& value, qreal to) {
    if (value == to)
        return;
    value = to;
    _worldMoved();
    emit geometryInputsChanged();
}

void MapPictureLayer::setWorldSize(qreal size) { _setWorld(_worldSize, size); }
void MapPictureLayer::setOriginX(qreal x) { _setWorld(_originX, x); }
void MapPictureLayer::setOriginY(qreal y) { _setWorld(_originY, y); }

} // namespace tournel::attribution
