#include "pairing/PairingService.h"

#include "pairing/PairingException.h"
#include "net/ReplyWatch.h"
#include "net/TransportFailure.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace tournel {

namespace {

const QString kSessionsPath = QStringLiteral("/api/v1/pairing/sessions/");

// Hands a finished reply back to its manager's event loop. The awaiting coroutine resumes
// inside the reply's `finished` signal (an abort emits it from inside abort()), so the reply
// must outlive that emission: it is deleted later, never on the spot.
struct ReplyRelease {
    QPointer<QNetworkReply> reply;
    ~ReplyRelease() {
        if (reply)
            reply->deleteLater();
    }
};

// The pairing server's answers are a few hundred bytes: a megabyte is plenty.
RequestLimits pairingLimits() {
    RequestLimits limits = RequestLimits::standard();
    limits.maxBodyBytes = qint64(1) << 20;
    return limits;
}

// The failure of a watched reply that passed a limit; nothing when none was passed.
std::exception_ptr limitFailure(const QNetworkReply& reply, const QString& request) {
    const ReplyWatch* watch = ReplyWatch::of(&reply);
    if (!watch || watch->breach() == ReplyWatch::Breach::none)
        return nullptr;
    if (watch->breach() == ReplyWatch::Breach::tooLarge)
        return std::make_exception_ptr(PairingFormatError(
            request, QStringLiteral("the answer passed the %1 limit").arg(megabytes(watch->limits().maxBodyBytes))));
    return std::make_exception_ptr(PairingNetworkError(watch->timeoutText(request)));
}

QString pathSegment(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QByteArray jsonBody(const char* key, const QString& value) {
    nlohmann::ordered_json body;
    body[key] = value.toStdString();
    return QByteArray::fromStdString(body.dump());
}

} // namespace

PairingService::PairingService(QString baseUrl, QString appSlug, QObject* parent)
    : QObject(parent), _baseUrl(std::move(baseUrl)), _appSlug(std::move(appSlug)),
      _clock([] { return QDateTime::currentDateTimeUtc(); }) {
    while (_baseUrl.endsWith(QLatin1Char('/')))
        _baseUrl.chop(1);
}

PairingService::~PairingService() {
    // A pairing still waiting is ended before its service goes away. One waiting for the
    // outcome resumes from a queued call to this object, which would be dropped with it:
    // that call is delivered now, so the caller still receives "Cancelled".
    if (_inProgress) {
        cancel();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

void PairingService::_setState(PairingState state) {
    _state = state;
    if (_onStateChanged)
        _onStateChanged(state);
}

QCoro::Task<PairingClaimResult> PairingService::performFullPairing() {
    _outcome.reset();
    _startResult.reset();
    _cancelled = false;
    _pollingEnded = false;
    _inProgress = true;

    std::exception_ptr failure;
    PairingClaimResult result;
    try {
        _setState(PairingState::starting);
        auto starting = _post(kSessionsPath + QStringLiteral("start"), jsonBody("app_slug", _appSlug));
        const Answer started = co_await std::move(starting);
        _throwIfCancelled();
        if (started.status != 201)
            throw PairingException(QStringLiteral("Failed to start pairing session: %1 %2")
                                       .arg(started.status)
                                       .arg(QString::fromUtf8(started.body)));
        _startResult = PairingStartResult::fromJson(started.body);

        _setState(PairingState::waitingApproval);
        _startPolling();
        if (!_outcome && !_cancelled)
            co_await qCoro(this, &PairingService::pollingEnded);
        _stopPolling();
        _throwIfCancelled();
        if (*_outcome == Outcome::rejected) {
            _setState(PairingState::rejected);
            throw PairingException(QStringLiteral("Session rejected by admin"));
        }
        if (*_outcome == Outcome::expired) {
            _setState(PairingState::expired);
            throw PairingException(QStringLiteral("Session expired"));
        }

        _setState(PairingState::claiming);
        auto claiming = _post(kSessionsPath + pathSegment(_startResult->sessionId) + QStringLiteral("/claim"),
                              jsonBody("claim_token", _startResult->claimToken));
        const Answer claimed = co_await std::move(claiming);
        _throwIfCancelled();
        if (claimed.status != 200)
            throw PairingException(QStringLiteral("Failed to claim credentials: %1 %2")
                                       .arg(claimed.status)
                                       .arg(QString::fromUtf8(claimed.body)));
        result = PairingClaimResult::fromJson(claimed.body);
        _setState(PairingState::completed);
    } catch (...) {
        failure = std::current_exception();
    }

    _stopPolling();
    _inProgress = false;
    if (failure) {
        // A cancelled pairing ends idle; rejected and expired stay as they are.
        if (!_cancelled && _state != PairingState::rejected && _state != PairingState::expired)
            _setState(PairingState::error);
        std::rethrow_exception(failure);
    }
    co_return result;
}

void PairingService::cancel() {
    QPointer<PairingService> self(this);
    _stopPolling();
    if (_inProgress && !_cancelled) {
        _cancelled = true;
        // Aborting the start or claim request ends the pairing at once, from inside abort();
        // a pairing that waits for the outcome goes on from the event loop.
        if (_request)
            _request->abort();
        if (!self)
            return;  // its owner let go of it when the pairing ended
        _endPolling();
    }
    _setState(PairingState::idle);
}

QCoro::Task<PairingService::Answer> PairingService::_post(QString path, QByteArray body) {
    QNetworkRequest request(QUrl::fromEncoded((_baseUrl + path).toUtf8()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = _network.post(request, body);
    const ReplyRelease release{reply};
    ReplyWatch* watch = ReplyWatch::watch(reply, pairingLimits());
    _request = reply;
    co_await reply;
    _request = nullptr;
    if (_cancelled)
        co_return Answer{};
    QByteArray answer = watch->takeBody();
    if (auto failure = limitFailure(*reply, QStringLiteral("POST ") + path))
        std::rethrow_exception(failure);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw PairingNetworkError(transportFailureText(*reply));
    co_return Answer{status.toInt(), std::move(answer)};
}

void PairingService::_startPolling() {
    _statusUrl = QUrl::fromEncoded(
        (_baseUrl + kSessionsPath + pathSegment(_startResult->sessionId) + QStringLiteral("/status")).toUtf8());
    _polling = true;
    _poll();
    if (!_polling)
        return;  // the first poll already knew the outcome
    _pollTimer = new QTimer(this);
    _pollTimer->setInterval(_pollInterval);
    connect(_pollTimer, &QTimer::timeout, this, &PairingService::_poll);
    _pollTimer->start();
}

void PairingService::_poll() {
    if (_outcome || !_polling)
        return;
    if (_clock() > _startResult->expiresAt) {
        _decide(Outcome::expired);
        return;
    }
    QNetworkRequest request(_statusUrl);
    QNetworkReply* reply = _network.get(request);
    ReplyWatch::watch(reply, pairingLimits());
    _inFlight.append(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { _onPollFinished(reply); });
}

void PairingService::_onPollFinished(QNetworkReply* reply) {
    _inFlight.removeAll(reply);
    reply->deleteLater();
    if (_outcome || !_polling)
        return;  // decided meanwhile: later answers are ignored

    const QByteArray body = ReplyWatch::of(reply)->takeBody();
    try {
        if (auto failure = limitFailure(*reply, QStringLiteral("GET ") + _statusUrl.path()))
            std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        qInfo().noquote() << QStringLiteral("[PairingService] Poll exception: %1").arg(QString::fromUtf8(e.what()));
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        qInfo().noquote() << QStringLiteral("[PairingService] Poll exception: %1").arg(transportFailureText(*reply));
        return;
    }
    if (status.toInt() != 200) {
        qInfo().noquote() << QStringLiteral("[PairingService] Poll error: %1").arg(status.toInt());
        return;
    }
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    std::string_view text;
    if (parser.parse(body.constData(), size_t(body.size())).get(root) || root["status"].get(text)) {
        qInfo().noquote() << QStringLiteral("[PairingService] Poll exception: FormatError: status: "
                                            "expected an object with a text status");
        return;
    }
    if (text == "APPROVED")
        _decide(Outcome::approved);
    else if (text == "REJECTED")
        _decide(Outcome::rejected);
    else if (text == "EXPIRED")
        _decide(Outcome::expired);
}

void PairingService::_decide(Outcome outcome) {
    if (_outcome)
        return;
    _outcome = outcome;
    _stopPolling();
    _endPolling();
}

void PairingService::_stopPolling() {
    _polling = false;
    if (_pollTimer) {
        _pollTimer->stop();
        _pollTimer->deleteLater();
        _pollTimer = nullptr;
    }
    const auto inFlight = std::exchange(_inFlight, {});
    for (const QPointer<QNetworkReply>& reply : inFlight) {
        if (reply)
            reply->abort();
    }
}

void PairingService::_endPolling() {
    // Once only: QCoro resumes the waiting pairing from a queued call, and a second queued
    // emission would reach an awaiter that is already gone.
    if (std::exchange(_pollingEnded, true))
        return;
    emit pollingEnded();
}

void PairingService::_throwIfCancelled() const {
    if (_cancelled)
        throw PairingException(QStringLiteral("Cancelled"));
}

} // namespace tournel
