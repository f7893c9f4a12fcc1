#include "TileLoader.h"
#include "app/AppInfo.h"

#include "storage/AppDirs.h"
#include "storage/EnvFile.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace tournel::map {

namespace {
constexpr qint64 kDiskCacheBytes = 200LL * 1024 * 1024;
TileLoader* programLoader = nullptr;
} // namespace

QByteArray tileUserAgent() {
    return QByteArrayLiteral("Tournel/1.0 (") + appId().toLatin1() + ')';
}

TileLoader::TileLoader(const QString& cacheDirectory, QObject* parent)
    : QObject(parent), _network(new QNetworkAccessManager(this)), _cacheDirectory(cacheDirectory) {}

void TileLoader::_ensureCache() {
    if (_network->cache())
        return;
    // Made with the first request: a map that never shows a tile leaves no folder behind.
    auto* cache = new QNetworkDiskCache(_network);
    cache->setCacheDirectory(_cacheDirectory.isEmpty() ? AppDirs::cacheDir() + QStringLiteral("/tiles")
                                                       : _cacheDirectory);
    cache->setMaximumCacheSize(kDiskCacheBytes);
    _network->setCache(cache);
}

TileLoader::~TileLoader() {
    if (programLoader == this)
        programLoader = nullptr;
}

TileLoader& TileLoader::instance() {
    if (!programLoader)
        programLoader = new TileLoader(QString(), QCoreApplication::instance());
    return *programLoader;
}

TileLoader* TileLoader::create(QQmlEngine*, QJSEngine*) {
    TileLoader* loader = &instance();
    QJSEngine::setObjectOwnership(loader, QJSEngine::CppOwnership);
    return loader;
}

void TileLoader::configure(const EnvFile& environment) {
    TileLoader& loader = instance();
    const QString base = environment.value(QString::fromLatin1(kTileUrlKey)).trimmed();
    if (!base.isEmpty())
        loader.setBaseUrl(base);
    const QString own = environment.value(QString::fromLatin1(kOwnTilesKey)).trimmed().toLower();
    loader.setOwnTiles(own == QLatin1String("true") || own == QLatin1String("1"));
}

void TileLoader::setBaseUrl(const QString& baseUrl) {
    QString base = baseUrl.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base == _baseUrl)
        return;
    _baseUrl = base;
    _reset();
    emit settingsChanged();
}

void TileLoader::setOwnTiles(bool own) {
    if (own == _ownTiles)
        return;
    _ownTiles = own;
    emit settingsChanged();
}

QString TileLoader::attribution() const { return QStringLiteral("© OpenStreetMap contributors"); }
QString TileLoader::attributionUrl() const { return QStringLiteral("https://www.openstreetmap.org/copyright"); }

void TileLoader::setMaxConcurrent(int count) {
    _maxConcurrent = std::max(1, count);
    _pump();
}

QUrl TileLoader::tileUrl(const TileId& tile) const {
    const TileId t = _wrapped(tile);
    return QUrl(QStringLiteral("%1/%2/%3/%4.png").arg(_baseUrl).arg(t.z).arg(t.x).arg(t.y));
}

TileId TileLoader::_wrapped(const TileId& tile) { return {tile.z, tile.wrappedX(), tile.y}; }

const QImage* TileLoader::cached(const TileId& tile) const {
    const quint64 key = _wrapped(tile).key();
    auto it = _entries.constFind(key);
    if (it != _entries.constEnd() && !it->image.isNull())
        return &it->image;
    return _memory.object(key);
}

bool TileLoader::failed(const TileId& tile) const { return _failed.contains(_wrapped(tile).key()); }

void TileLoader::request(const TileId& tile) {
    const TileId t = _wrapped(tile);
    const quint64 key = t.key();
    Entry& entry = _entries[key];
    entry.tile = t;
    if (++entry.users > 1)
        return;
    if (const QImage* image = _memory.object(key)) {
        entry.image = *image;  // shared, not copied
        return;
    }
    _failed.remove(key);
    _queue.push_back(key);
    _pump();
}

void TileLoader::release(const TileId& tile) {
    const quint64 key = _wrapped(tile).key();
    auto it = _entries.find(key);
    if (it == _entries.end() || --it->users > 0)
        return;
    QNetworkReply* reply = it->reply;
    _entries.erase(it);
    if (reply) {
        ++_stats.cancelled;
        // _finished no longer finds the entry. The freed slot is filled later: a view that
        // moves releases all its old tiles before asking for new ones, and none of the old
        // ones still queued may take the slot meanwhile.
        _holdPump = true;
        reply->abort();
        _holdPump = false;
        _schedulePump();
    } else {
        _queue.erase(std::remove(_queue.begin(), _queue.end(), key), _queue.end());
    }
}

void TileLoader::_schedulePump() {
    if (_pumpScheduled)
        return;
    _pumpScheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        _pumpScheduled = false;
        _pump();
    }, Qt::QueuedConnection);
}

void TileLoader::_pump() {
    if (_holdPump)
        return;
    while (int(_inFlight.size()) < _maxConcurrent && !_queue.empty()) {
        const quint64 key = _queue.front();
        _queue.pop_front();
        auto it = _entries.find(key);
        if (it == _entries.end() || it->reply)
            continue;
        _ensureCache();
        QNetworkRequest request(tileUrl(it->tile));
        request.setHeader(QNetworkRequest::UserAgentHeader, tileUserAgent());
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
        QNetworkReply* reply = _network->get(request);
        it->reply = reply;
        _inFlight.insert(reply);
        ++_stats.sent;
        connect(reply, &QNetworkReply::finished, this, [this, key, reply] { _finished(key, reply); });
    }
}

void TileLoader::_finished(quint64 key, QNetworkReply* reply) {
    _inFlight.remove(reply);
    reply->deleteLater();
    auto it = _entries.find(key);
    if (it == _entries.end() || it->reply != reply) {
        _pump();  // released while on the wire
        return;
    }
    it->reply = nullptr;
    const TileId tile = it->tile;
    if (reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool())
        ++_stats.fromDiskCache;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QImage image;
    if (reply->error() == QNetworkReply::NoError && status == 200)
        image.loadFromData(reply->readAll());
    if (image.isNull()) {
        ++_stats.failed;
        _failed.insert(key);
        emit tileFailed(tile.z, tile.x, tile.y);
    } else {
        if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
            image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                  : QImage::Format_RGB32);
        it->image = image;
        _memory.insert(key, new QImage(std::move(image)));
        emit tileReady(tile.z, tile.x, tile.y);
    }
    _pump();
}

void TileLoader::_reset() {
    // Another server: nothing fetched from the old one is shown again.
    _queue.clear();
    _holdPump = true;
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (QNetworkReply* reply = it->reply) {
            it->reply = nullptr;
            reply->abort();
        }
    }
    _holdPump = false;
    _memory.clear();
    _failed.clear();
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
        it->image = QImage();
    // The users keep their entries; they fetch again from the new server.
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
        _queue.push_back(it.key());
    _pump();
}

} // namespace tournel::map
