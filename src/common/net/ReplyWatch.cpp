#include "net/ReplyWatch.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace tournel {

namespace {

// How far a reply reads ahead of us (of its sink, when streamed): the rest waits in the
// connection.
constexpr qint64 kStreamReadAhead = qint64(1) << 20;

// The shortest time-out the test variable may set: under it a loaded machine would time out
// requests that are merely slow.
constexpr std::chrono::milliseconds kShortest{50};

std::chrono::milliseconds clamp(qint64 ms, std::chrono::milliseconds fallback) {
    if (ms <= 0)
        return fallback;
    return std::clamp(std::chrono::milliseconds(ms), kShortest, fallback);
}

QString seconds(std::chrono::milliseconds ms) {
    if (ms.count() % 1000 == 0)
        return QStringLiteral("%1 s").arg(ms.count() / 1000);
    return QStringLiteral("%1 s").arg(double(ms.count()) / 1000.0, 0, 'g', 3);
}

} // namespace

RequestLimits RequestLimits::standard() {
    RequestLimits limits;
    const QList<QByteArray> parts = qgetenv("TOURNEL_TEST_TIMEOUTS").split(',');
    if (parts.size() == 2) {
        bool connectOk = false, totalOk = false;
        const qint64 connect = parts[0].trimmed().toLongLong(&connectOk);
        const qint64 total = parts[1].trimmed().toLongLong(&totalOk);
        if (connectOk && totalOk) {
            limits.connect = clamp(connect, limits.connect);
            limits.total = clamp(total, limits.total);
        }
    }
    return limits;
}

RequestLimits RequestLimits::longer(int factor) const {
    RequestLimits out = *this;
    out.total = total * std::max(factor, 1);
    return out;
}

QString megabytes(qint64 bytes) {
    return QStringLiteral("%1 MB").arg(bytes >> 20);
}

ReplyWatch* ReplyWatch::watch(QNetworkReply* reply, const RequestLimits& limits) {
    return new ReplyWatch(reply, limits);
}

ReplyWatch* ReplyWatch::of(const QNetworkReply* reply) {
    return reply ? reply->findChild<ReplyWatch*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

ReplyWatch::ReplyWatch(QNetworkReply* reply, const RequestLimits& limits)
    : QObject(reply), _reply(reply), _limits(limits) {
    _connectTimer.setSingleShot(true);
    _totalTimer.setSingleShot(true);
    connect(&_connectTimer, &QTimer::timeout, this, [this] { _fail(Breach::connectTimeout); });
    connect(&_totalTimer, &QTimer::timeout, this, [this] { _fail(Breach::totalTimeout); });
    // The connect time runs from the moment a connection is being made: a request waiting in
    // the manager's queue behind others to the same server is not yet connecting.
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { _connectTimer.start(_limits.connect); });
    connect(reply, &QNetworkReply::requestSent, this, &ReplyWatch::_connected);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        _connected();
        // An announced length over the limit is refused before any of it is read.
        bool known = false;
        const qint64 length = _reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        const qint64 limit = _sink && !_streaming() ? std::min(_maxKeptBytes, _limits.maxBodyBytes) : _limits.maxBodyBytes;
        if (known && length > limit)
            _fail(Breach::tooLarge, limit);
    });
    connect(reply, &QNetworkReply::readyRead, this, &ReplyWatch::_read);
    connect(reply, &QNetworkReply::finished, this, [this] {
        _connectTimer.stop();
        _totalTimer.stop();
    });
    // The manager's network thread reads ahead of us only this far: without a bound it keeps
    // reading a fast endless answer into its own buffer between two of our reads, gigabytes
    // before the limit below is ever checked.
    reply->setReadBufferSize(kStreamReadAhead);
    _totalTimer.start(_limits.total);
}

void ReplyWatch::_connected() { _connectTimer.stop(); }

void ReplyWatch::streamTo(Sink sink, qint64 maxKeptBytes) {
    _sink = std::move(sink);
    _maxKeptBytes = maxKeptBytes;
}

bool ReplyWatch::_streaming() const {
    if (!_sink || !_reply)
        return false;
    const QVariant status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
}

void ReplyWatch::_read() {
    _connected();
    if (_breach != Breach::none || !_reply)
        return;
    // Read as it arrives: the reply keeps nothing of its own, and the body never grows past
    // the limit (an answer without a length, or one that lies about it, is cut off here).
    const qint64 available = _reply->bytesAvailable();
    if (available <= 0)
        return;
    if (_received + available > _limits.maxBodyBytes) {
        _fail(Breach::tooLarge, _limits.maxBodyBytes);
        return;
    }
    const bool streaming = _streaming();
    if (_sink && !streaming && _body.size() + available > _maxKeptBytes) {
        _fail(Breach::tooLarge, _maxKeptBytes);
        return;
    }
    const QByteArray piece = _reply->read(available);
    _received += piece.size();
    if (!streaming) {
        _body += piece;
        return;
    }
    try {
        _sink(piece);
    } catch (...) {
        _readerError = std::current_exception();
        _fail(Breach::readerFailed);
    }
}

void ReplyWatch::_fail(Breach breach, qint64 limit) {
    if (_breach != Breach::none)
        return;
    _breach = breach;
    _passedLimit = limit;
    _connectTimer.stop();
    _totalTimer.stop();
    _body = QByteArray();
    if (_reply && _reply->isRunning())
        _reply->abort();
}

QByteArray ReplyWatch::takeBody() {
    if (_reply && _breach == Breach::none)
        _read();
    return std::exchange(_body, {});
}

QString ReplyWatch::timeoutText(const QString& request) const {
    if (_breach == Breach::connectTimeout)
        return QStringLiteral("Connection timed out: no connection to the server within %1 (%2)")
            .arg(seconds(_limits.connect), request);
    return QStringLiteral("Connection timed out: no complete answer to %1 within %2")
        .arg(request, seconds(_limits.total));
}

} // namespace tournel
