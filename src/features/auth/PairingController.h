#pragma once

#include "async/RunGuarded.h"
#include "pairing/PairingService.h"
#include "pairing/PairingState.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

#include <chrono>

namespace tournel {

/// State of the pairing screen: runs one `PairingService` per attempt, mirrors its state,
/// code and expiry, and stores the credentials of a completed pairing. Created by the
/// "/pairing" route and disposed with it (which cancels the attempt in progress).
class PairingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The `PairingState` by name: "idle", "starting", "waitingApproval", "claiming",
    /// "completed", "rejected", "expired" or "error".
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    /// The code of the current session; empty before a session has started.
    Q_PROPERTY(QString pairingCode READ pairingCode NOTIFY pairingCodeChanged)
    /// The code as shown: two groups of three.
    Q_PROPERTY(QString displayCode READ displayCode NOTIFY pairingCodeChanged)
    /// Why the last attempt failed; empty while none has.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    /// When the current code expires (UTC); invalid when no session has started.
    Q_PROPERTY(QDateTime expiry READ expiry NOTIFY expiryChanged)
    /// The pairing server's address used by the next attempt.
    Q_PROPERTY(QString baseUrl READ baseUrl WRITE setBaseUrl NOTIFY baseUrlChanged)
public:
    /// Sent to the pairing server to identify this application.
    static QString appSlug() { return QStringLiteral("tournel"); }
    /// The development pairing server used when KORA_BASE_URL is absent.
    static QString defaultServerBaseUrl() { return QStringLiteral("http://localhost:7001"); }
    /// The pairing server of this run: the one set by `setServerBaseUrl`, otherwise
    /// KORA_BASE_URL of the packaged environment file, otherwise the development default.
    static QString serverBaseUrl();
    static void setServerBaseUrl(const QString& url);

    explicit PairingController(QObject* parent = nullptr);
    ~PairingController() override;

    PairingState pairingState() const { return _state; }
    QString stateName() const { return toString(_state); }
    QString pairingCode() const { return _pairingCode; }
    QString displayCode() const;
    QString errorMessage() const { return _errorMessage; }
    QDateTime expiry() const { return _expiry; }
    QString baseUrl() const { return _baseUrl; }
    void setBaseUrl(const QString& url);
    /// The service of the current attempt; null before the first one.
    PairingService* service() const { return _service; }

    /// Starts a new attempt and completes when it has succeeded or failed. Failures are not
    /// passed on: they end in `state` and `errorMessage`. On success the key and the name are
    /// stored and the main frame replaces every route.
    QCoro::Task<> startPairing();
    /// `startPairing` for the screen (first attempt and Retry).
    Q_INVOKABLE void start();
    /// Cancels the attempt in progress; called when the controller is disposed.
    void onClose();

    /// Test settings handed to every new service.
    void setPollInterval(std::chrono::milliseconds interval) { _pollInterval = interval; }
    void setClock(PairingService::Clock clock) { _clock = std::move(clock); }

signals:
    void stateChanged();
    void pairingCodeChanged();
    void errorMessageChanged();
    void expiryChanged();
    void baseUrlChanged();

private:
    void _setState(PairingState state);
    void _setErrorMessage(const QString& message);
    void _followService(PairingService* service, PairingState state);
    /// Replaces the attempt in progress by a new service; returns the new attempt's number.
    quint64 _beginAttempt();
    /// The attempt's awaited work, which touches no controller: the protocol, then storing.
    static QCoro::Task<PairingClaimResult> _pairAndStore(PairingService* service);
    /// Stores the key (secret store) and the name (preferences); on failure removes what was
    /// stored and throws.
    static QCoro::Task<> _storeCredentials(PairingClaimResult result);
    /// The attempt's end, on the controller: dropped when the attempt is no longer current.
    void _endAttempt(quint64 attempt, Outcome<PairingClaimResult> outcome);

    PairingState _state = PairingState::idle;
    QString _pairingCode;
    QString _errorMessage;
    QDateTime _expiry;
    QString _baseUrl;
    QPointer<PairingService> _service;
    quint64 _attempt = 0;
    bool _closing = false;
    std::chrono::milliseconds _pollInterval = PairingService::defaultPollInterval;
    PairingService::Clock _clock;
};

} // namespace tournel
