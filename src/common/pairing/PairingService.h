#pragma once

#include "pairing/PairingResults.h"
#include "pairing/PairingState.h"

#include <QDateTime>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

class QNetworkReply;

namespace tournel {

/// The pairing protocol of the workstation: opens a session on the pairing server, polls its
/// status until an administrator approves or rejects the code (or it expires), then claims the
/// credentials once. Knows nothing of screens or storage; reports progress through the
/// state-change callback. One instance serves one pairing.
class PairingService : public QObject {
    Q_OBJECT
public:
    using StateCallback = std::function<void(PairingState)>;
    using Clock = std::function<QDateTime()>;

    static constexpr std::chrono::milliseconds defaultPollInterval{2500};

    /// `baseUrl` is the pairing server's address (paths are appended to it); `appSlug`
    /// identifies the application to the server.
    PairingService(QString baseUrl, QString appSlug, QObject* parent = nullptr);
    ~PairingService() override;

    PairingState state() const { return _state; }
    /// The current session; absent before the start answer has been read.
    const std::optional<PairingStartResult>& startResult() const { return _startResult; }

    /// Called with the new state after every change.
    void setStateChangedCallback(StateCallback callback) { _onStateChanged = std::move(callback); }
    /// Time between two status polls (tests shorten it).
    void setPollInterval(std::chrono::milliseconds interval) { _pollInterval = interval; }
    /// The workstation's clock in UTC, against which `expires_at` is checked (tests move it).
    void setClock(Clock clock) { _clock = std::move(clock); }

    /// Runs one whole pairing: start, wait for the outcome, claim. Throws the failure that ended
    /// it: PairingException, PairingFormatError or PairingNetworkError.
    QCoro::Task<PairingClaimResult> performFullPairing();

    /// Stops a pairing in progress: no further request is sent, the pairing ends with
    /// "Cancelled" and the state becomes `idle`.
    void cancel();

signals:
    /// Polling has ended: its outcome is known or the pairing was cancelled. Emitted at most
    /// once per pairing; the pairing waits for it.
    void pollingEnded();

private:
    enum class Outcome { approved, rejected, expired };

    struct Answer {
        int status = 0;
        QByteArray body;
    };

    void _setState(PairingState state);
    QCoro::Task<Answer> _post(QString path, QByteArray body);
    void _startPolling();
    void _poll();
    void _onPollFinished(QNetworkReply* reply);
    void _decide(Outcome outcome);
    void _stopPolling();
    void _endPolling();
    void _throwIfCancelled() const;

    QString _baseUrl;
    QString _appSlug;
    QNetworkAccessManager _network{this};  // replies in flight are children of the service
    PairingState _state = PairingState::idle;
    std::optional<PairingStartResult> _startResult;
    StateCallback _onStateChanged;
    std::chrono::milliseconds _pollInterval = defaultPollInterval;
    Clock _clock;

    QTimer* _pollTimer = nullptr;
    QUrl _statusUrl;
    QList<QPointer<QNetworkReply>> _inFlight;
    QPointer<QNetworkReply> _request;  // the start or claim request in flight
    bool _polling = false;
    std::optional<Outcome> _outcome;
    bool _inProgress = false;
    bool _cancelled = false;
    bool _pollingEnded = false;
};

} // namespace tournel
