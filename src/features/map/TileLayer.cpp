#include "TileLayer.h"

#include "TileLoader.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace tournel::map {

namespace {

constexpr int kMaxTiles = 1024;      // a view never needs that many; a bigger range is refused
constexpr int kAncestorLevels = 4;   // how far up a loading tile looks for a stand-in

enum class Look { placeholder, ancestor, children, image, error };

struct Shown {
    QSGNode* node = nullptr;
    Look look = Look::placeholder;
    std::uint64_t source = 0;
};

// The layer's scene-graph node remembers what each tile shows, so a pan only moves rectangles
// and a texture is made once per tile image.
// Transform nodes (identity) rather than plain nodes: the software renderer places a node added
// later from the recorded state of its parent, and it records state for transform, clip and
// opacity nodes only. Under a plain node, new tiles landed at the window's origin, unclipped.
class LayerNode : public QSGTransformNode {
public:
    std::unordered_map<std::uint64_t, Shown> shown;
    QImage errorImage;
};

QImage makeErrorImage() {
    QImage image(kTileSize, kTileSize, QImage::Format_RGB32);
    image.fill(QColor(0xD6, 0xD6, 0xD6));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xC4, 0xC4, 0xC4), 1));
    for (int i = -kTileSize; i < kTileSize; i += 16)
        p.drawLine(i, 0, i + kTileSize, kTileSize);
    // A small crossed-out square in the middle.
    const QRectF mark(kTileSize / 2.0 - 14, kTileSize / 2.0 - 14, 28, 28);
    p.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 2.5));
    p.setBrush(QColor(0xE6, 0xE6, 0xE6));
    p.drawRoundedRect(mark, 4, 4);
    p.drawLine(mark.topLeft() + QPointF(7, 7), mark.bottomRight() - QPointF(7, 7));
    p.drawLine(mark.topRight() + QPointF(-7, 7), mark.bottomLeft() + QPointF(7, -7));
    return image;
}

// Floor division for columns left of the antimeridian.
int floorShift(int v, int d) { return v >= 0 ? v >> d : -((-v - 1) >> d) - 1; }

} // namespace

TileLayer::TileLayer(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

TileLayer::~TileLayer() { _releaseAll(); }

TileLoader* TileLayer::_loaderOrDefault() {
    if (!_loader)
        setLoader(&TileLoader::instance());
    return _loader;
}

void TileLayer::setLoader(TileLoader* loader) {
    if (loader == _loader)
        return;
    _releaseAll();
    if (_loader)
        disconnect(_loader, nullptr, this, nullptr);
    _loader = loader;
    if (_loader) {
        connect(_loader, &TileLoader::tileReady, this, &TileLayer::_onTileArrived);
        connect(_loader, &TileLoader::tileFailed, this, &TileLayer::_onTileArrived);
        connect(_loader, &TileLoader::settingsChanged, this, [this] {
            update();
            emit tilesChanged();
        });
    }
    _updateTiles();
}

void TileLayer::setCamera(MapCamera* camera) {
    if (camera == _camera)
        return;
    if (_camera)
        disconnect(_camera, nullptr, this, nullptr);
    _camera = camera;
    if (_camera)
        connect(_camera, &MapCamera::viewChanged, this, &TileLayer::_updateTiles);
    emit cameraChanged();
    _updateTiles();
}

void TileLayer::setPlaceholderColor(const QColor& colour) {
    if (colour == _placeholder)
        return;
    _placeholder = colour;
    emit placeholderColorChanged();
    update();
}

int TileLayer::readyCount() const {
    if (!_loader)
        return 0;
    return int(std::count_if(_tiles.begin(), _tiles.end(), [this](const TileId& t) { return _loader->cached(t); }));
}

void TileLayer::_releaseAll() {
    if (_loader)
        for (const TileId& t : _tiles)
            _loader->release(t);
    _tiles.clear();
    _range = {};
}

void TileLayer::_updateTiles() {
    TileRange range;
    if (_camera && _camera->viewportWidth() > 0 && _camera->viewportHeight() > 0) {
        const double zoom = _camera->zoom();
        range.z = std::clamp(int(std::lround(zoom)), 0, kMaxTileZoom);
        const double scale = std::exp2(zoom - range.z);
        const QRectF view(_camera->originX() / scale, _camera->originY() / scale,
                          _camera->viewportWidth() / scale, _camera->viewportHeight() / scale);
        range = tilesCovering(view, range.z);
        if (range.count() > kMaxTiles)
            range = TileRange{range.z};
    }
    const bool sameRange = range.z == _range.z && range.firstX == _range.firstX && range.lastX == _range.lastX &&
                           range.firstY == _range.firstY && range.lastY == _range.lastY;
    if (!sameRange) {
        std::vector<TileId> tiles;
        tiles.reserve(std::max(0, range.count()));
        for (int y = range.firstY; y <= range.lastY; ++y)
            for (int x = range.firstX; x <= range.lastX; ++x)
                tiles.push_back({range.z, x, y});
        // The centre of the view first.
        const double cx = (range.firstX + range.lastX) / 2.0, cy = (range.firstY + range.lastY) / 2.0;
        std::stable_sort(tiles.begin(), tiles.end(), [&](const TileId& a, const TileId& b) {
            return std::hypot(a.x - cx, a.y - cy) < std::hypot(b.x - cx, b.y - cy);
        });
        if (TileLoader* loader = _loaderOrDefault()) {
            // Tiles that stay keep their requests; those that leave are released before the
            // new ones are asked for, so that no stale tile takes a free slot.
            std::unordered_set<std::uint64_t> kept, wanted;
            for (const TileId& t : tiles)
                wanted.insert(t.key());
            for (const TileId& t : _tiles) {
                if (wanted.count(t.key()))
                    kept.insert(t.key());
                else
                    loader->release(t);
            }
            for (const TileId& t : tiles)
                if (!kept.count(t.key()))
                    loader->request(t);
        }
        _tiles = std::move(tiles);
        _range = range;
        emit tilesChanged();
    }
    update();
}

void TileLayer::_onTileArrived(int z, int, int) {
    if (z <= _range.z && z >= _range.z - kAncestorLevels) {
        update();
        emit tilesChanged();
    }
}

QSGNode* TileLayer::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* root = static_cast<LayerNode*>(old);
    if (!root)
        root = new LayerNode;
    QQuickWindow* win = window();
    if (!_camera || !win) {
        for (auto& [key, shown] : root->shown)
            delete shown.node;  // deleting a node removes it from its parent
        root->shown.clear();
        return root;
    }
    const double scale = std::exp2(_camera->zoom() - _range.z);
    const double size = kTileSize * scale;
    const double ox = _camera->originX(), oy = _camera->originY();

    std::unordered_set<std::uint64_t> visible;
    for (const TileId& tile : _tiles) {
        const std::uint64_t key = tile.key();
        visible.insert(key);

        Look look = Look::placeholder;
        std::uint64_t source = 0;
        const QImage* image = nullptr;
        QRectF sourceRect(0, 0, kTileSize, kTileSize);
        const QImage* children[4] = {};
        if (_loader && (image = _loader->cached(tile))) {
            look = Look::image;
        } else if (_loader && _loader->failed(tile)) {
            look = Look::error;
        } else if (_loader) {
            for (int d = 1; d <= kAncestorLevels && d <= tile.z; ++d) {
                const TileId up{tile.z - d, floorShift(tile.x, d), tile.y >> d};
                if ((image = _loader->cached(up))) {
                    const double part = double(kTileSize) / (1 << d);
                    sourceRect = QRectF((tile.x - up.x * (1 << d)) * part, (tile.y - up.y * (1 << d)) * part, part, part);
                    look = Look::ancestor;
                    source = up.key();
                    break;
                }
            }
            // After zooming out: the four finer tiles, when all are still in memory.
            if (look == Look::placeholder && tile.z < kMaxTileZoom) {
                bool all = true;
                for (int i = 0; i < 4 && all; ++i)
                    all = (children[i] = _loader->cached({tile.z + 1, 2 * tile.x + i % 2, 2 * tile.y + i / 2})) != nullptr;
                if (all)
                    look = Look::children;
            }
        }

        Shown& shown = root->shown[key];
        if (!shown.node || shown.look != look || shown.source != source) {
            delete shown.node;
            shown = Shown{nullptr, look, source};
            if (look == Look::placeholder) {
                QSGRectangleNode* rect = win->createRectangleNode();
                rect->setColor(_placeholder);
                shown.node = rect;
            } else if (look == Look::children) {
                shown.node = new QSGTransformNode;
                for (const QImage* child : children) {
                    QSGImageNode* node = win->createImageNode();
                    node->setTexture(win->createTextureFromImage(*child));
                    node->setOwnsTexture(true);
                    node->setFiltering(QSGTexture::Linear);
                    shown.node->appendChildNode(node);
                }
            } else {
                if (look == Look::error && root->errorImage.isNull())
                    root->errorImage = makeErrorImage();
                QSGImageNode* node = win->createImageNode();
                node->setTexture(win->createTextureFromImage(look == Look::error ? root->errorImage : *image));
                node->setOwnsTexture(true);
                node->setFiltering(QSGTexture::Linear);
                node->setSourceRect(sourceRect);
                shown.node = node;
            }
            root->appendChildNode(shown.node);
        }
        // Edges rounded on their own, so neighbouring tiles meet without seams.
        const double left = std::round(tile.x * size - ox), right = std::round((tile.x + 1) * size - ox);
        const double top = std::round(tile.y * size - oy), bottom = std::round((tile.y + 1) * size - oy);
        const QRectF rect(left, top, right - left, bottom - top);
        if (shown.look == Look::children) {
            const double midX = std::round((tile.x + 0.5) * size - ox), midY = std::round((tile.y + 0.5) * size - oy);
            int i = 0;
            for (QSGNode* n = shown.node->firstChild(); n; n = n->nextSibling(), ++i)
                static_cast<QSGImageNode*>(n)->setRect(QRectF(QPointF(i % 2 ? midX : left, i / 2 ? midY : top),
                                                              QPointF(i % 2 ? right : midX, i / 2 ? bottom : midY)));
        } else if (shown.look == Look::placeholder) {
            auto* r = static_cast<QSGRectangleNode*>(shown.node);
            r->setRect(rect);
            if (r->color() != _placeholder)
                r->setColor(_placeholder);
        } else {
            static_cast<QSGImageNode*>(shown.node)->setRect(rect);
        }
    }
    for (auto it = root->shown.begin(); it != root->shown.end();) {
        if (visible.count(it->first)) {
            ++it;
        } else {
            delete it->second.node;
            it = root->shown.erase(it);
        }
    }
    return root;
}

} // namespace tournel::map
