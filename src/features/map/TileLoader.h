#pragma once

#include "WebMercator.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <deque>

class QJSEngine;
class QNetworkAccessManager;
class QNetworkReply;
class QQmlEngine;

namespace tournel {
class EnvFile;
}

namespace tournel::map {

/// The public OpenStreetMap tile server, used unless the environment file names another.
inline constexpr char kDefaultTileBaseUrl[] = "https://tile.openstreetmap.org";
/// Environment file keys: the tile server's base address ("…/{z}/{x}/{y}.png" is appended),
/// and "true" when the tiles are the company's own (no OpenStreetMap attribution then).
inline constexpr char kTileUrlKey[] = "TOURNEL_TILE_URL";
inline constexpr char kOwnTilesKey[] = "TOURNEL_TILES_OWN";

/// "Tournel/1.0 (<bundle id>)", the bundle id being the application id (`appId`).
QByteArray tileUserAgent();

/// Fetches map tiles: one network access manager of its own with a disk cache (which honours
/// the server's caching headers), a memory cache of decoded tiles, at most `maxConcurrent`
/// requests on the wire and the rest queued in request order.
///
/// Views `request` the tiles they show and `release` them when they stop showing them: a
/// released tile still queued is never sent, one on the wire is aborted. A tile asked for
/// by several views is fetched once. Results come as `tileReady` / `tileFailed` with the
/// tile's wrapped column; the image is then in `cached`.
///
/// QML sees the program's instance as the singleton `MapTiles` (for the settings).
class TileLoader : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MapTiles)
    QML_SINGLETON
    /// The tile server's base address.
    Q_PROPERTY(QString baseUrl READ baseUrl WRITE setBaseUrl NOTIFY settingsChanged)
    /// True when the tiles are the company's own: the OpenStreetMap attribution is then hidden.
    Q_PROPERTY(bool ownTiles READ ownTiles WRITE setOwnTiles NOTIFY settingsChanged)
    /// The attribution that the tile server's usage policy requires, and where it links to.
    Q_PROPERTY(QString attribution READ attribution CONSTANT)
    Q_PROPERTY(QString attributionUrl READ attributionUrl CONSTANT)
public:
    /// `cacheDirectory` holds the disk cache; empty: "tiles" in the application's cache folder.
    explicit TileLoader(const QString& cacheDirectory, QObject* parent = nullptr);
    ~TileLoader() override;

    /// The program's loader, its disk cache in the application's cache folder. Created on
    /// first use (after the application object), destroyed with the application.
    static TileLoader& instance();
    static TileLoader* create(QQmlEngine*, QJSEngine*);
    /// Reads the tile settings of the environment file into the program's loader.
    static void configure(const EnvFile& environment);

    QString baseUrl() const { return _baseUrl; }
    void setBaseUrl(const QString& baseUrl);
    bool ownTiles() const { return _ownTiles; }
    void setOwnTiles(bool own);
    QString attribution() const;
    QString attributionUrl() const;
    int maxConcurrent() const { return _maxConcurrent; }
    void setMaxConcurrent(int count);

    /// How many decoded tiles the memory cache keeps besides those in use (192 by default).
    void setMemoryTiles(int count) { _memory.setMaxCost(std::max(1, count)); }

    /// BASE/{z}/{x}/{y}.png, the column wrapped into the world.
    QUrl tileUrl(const TileId& tile) const;

    /// The decoded tile, or null when it is not in memory.
    const QImage* cached(const TileId& tile) const;
    /// True when the last fetch of this tile failed (until it is requested again).
    bool failed(const TileId& tile) const;

    void request(const TileId& tile);
    void release(const TileId& tile);

    /// Counters for diagnostics and tests.
    struct Stats {
        int sent = 0;           // requests handed to the network access manager
        int fromDiskCache = 0;  // answers served by the disk cache
        int cancelled = 0;      // requests aborted on the wire
        int failed = 0;
    };
    Stats stats() const { return _stats; }
    int inFlight() const { return int(_inFlight.size()); }
    int queued() const { return int(_queue.size()); }

signals:
    void settingsChanged();
    void tileReady(int z, int x, int y);
    void tileFailed(int z, int x, int y);

private:
    struct Entry {
        TileId tile;
        int users = 0;
        QNetworkReply* reply = nullptr;
        QImage image;  // kept while the tile has users, whatever the memory cache drops
    };
    static TileId _wrapped(const TileId& tile);
    void _pump();
    void _schedulePump();
    void _ensureCache();
    void _finished(quint64 key, QNetworkReply* reply);
    void _reset();

    QNetworkAccessManager* _network;
    QString _cacheDirectory;
    QString _baseUrl = QString::fromLatin1(kDefaultTileBaseUrl);
    bool _ownTiles = false;
    int _maxConcurrent = 4;
    bool _holdPump = false;
    bool _pumpScheduled = false;
    QHash<quint64, Entry> _entries;
    std::deque<quint64> _queue;
    QSet<QNetworkReply*> _inFlight;
    QCache<quint64, QImage> _memory{192};
    QSet<quint64> _failed;
    Stats _stats;
};

} // namespace tournel::map
