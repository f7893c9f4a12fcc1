#pragma once

#include "MapCamera.h"
#include "WebMercator.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tournel::map {

class TileLoader;

/// Draws the raster tiles that cover its camera's view: the nearest whole zoom level, scaled
/// to the camera's zoom. A tile still loading shows a coarser tile already in memory, or its
/// four finer tiles, when there are some, else the placeholder colour; a tile that failed
/// shows an error tile.
/// Tiles that leave the view are released (queued requests dropped, running ones aborted).
class TileLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tournel::map::MapCamera* camera READ camera WRITE setCamera NOTIFY cameraChanged)
    /// Colour of a tile while it loads.
    Q_PROPERTY(QColor placeholderColor READ placeholderColor WRITE setPlaceholderColor NOTIFY placeholderColorChanged)
    /// Number of tiles of the view, and how many of them are shown from a loaded image.
    Q_PROPERTY(int tileCount READ tileCount NOTIFY tilesChanged)
    Q_PROPERTY(int readyCount READ readyCount NOTIFY tilesChanged)
public:
    /// The highest zoom level that tile servers serve; the camera may go further (scaled).
    static constexpr int kMaxTileZoom = 19;

    explicit TileLayer(QQuickItem* parent = nullptr);
    ~TileLayer() override;

    MapCamera* camera() const { return _camera; }
    void setCamera(MapCamera* camera);
    QColor placeholderColor() const { return _placeholder; }
    void setPlaceholderColor(const QColor& colour);
    int tileCount() const { return int(_tiles.size()); }
    int readyCount() const;

    /// Uses another loader than the program's one (tests).
    void setLoader(TileLoader* loader);
    /// The tiles of the view, nearest the centre first.
    const std::vector<TileId>& tiles() const { return _tiles; }

signals:
    void cameraChanged();
    void placeholderColorChanged();
    void tilesChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    TileLoader* _loaderOrDefault();
    void _updateTiles();
    void _releaseAll();
    void _onTileArrived(int z, int x, int y);

    QPointer<MapCamera> _camera;
    QPointer<TileLoader> _loader;
    QColor _placeholder{0xEB, 0xEB, 0xEB};
    std::vector<TileId> _tiles;
    TileRange _range;
};

} // namespace tournel::map
