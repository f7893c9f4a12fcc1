#include "feedback/OfflineService.h"

#include "api/ApiService.h"
#include "async/RunGuarded.h"
#include "feedback/SnackBar.h"
#include "l10n/Retranslation.h"

#include <QQmlEngine>

#include <algorithm>

namespace tournel {

OfflineService& OfflineService::instance() {
    static OfflineService* service = new OfflineService;  // lives as long as the program
    return *service;
}

OfflineService* OfflineService::create(QQmlEngine*, QJSEngine*) {
    OfflineService* service = &instance();
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

OfflineService::OfflineService() {
    bool ok = false;
    const int first = qEnvironmentVariableIntValue("TOURNEL_OFFLINE_PROBE_MS", &ok);
    if (ok && first > 0) {
        _firstMs = first;
        _lastMs = first * (defaultLastProbeMs / defaultFirstProbeMs);
    }
    _nextMs = _firstMs;
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &OfflineService::_probe);
    connect(Retranslation::instance(), &Retranslation::changed, this, &OfflineService::textsChanged);
}

QString OfflineService::writeBlockedText() const {
    return tr("Unavailable offline: the server cannot be reached. Changes can be made again once it answers.");
}

void OfflineService::watch(ApiService* api) {
    if (!api)
        return;
    // Queued: the state changes after the request that caused it has handed over its answer,
    // never in the middle of it.
    const auto queued = Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection);
    connect(api, &ApiService::snapshotServed, this, &OfflineService::_onSnapshotServed, queued);
    connect(api, &ApiService::serverAnswered, this, &OfflineService::_goOnline, queued);
    connect(api, &ApiService::apiKeyChanged, this, &OfflineService::_onApiKeyChanged, queued);
}

void OfflineService::_onSnapshotServed() {
    markOffline(qobject_cast<ApiService*>(sender()));
}

void OfflineService::_onApiKeyChanged() {
    auto* api = qobject_cast<ApiService*>(sender());
    if (api && !api->hasApiKey())
        reset();  // signed out: nothing is offline any more
}

SnapshotTrace OfflineService::readTrace(ApiService* api) {
    watch(api);
    return SnapshotTrace::start();
}

bool OfflineService::refuseWrite() {
    if (!_offline)
        return false;
    SnackBar::instance().show(writeBlockedText(), SnackBar::Warning);
    return true;
}

void OfflineService::setProbeIntervals(int firstMs, int lastMs) {
    _firstMs = firstMs;
    _lastMs = std::max(firstMs, lastMs);
    _nextMs = _firstMs;
}

void OfflineService::reset() {
    _timer.stop();
    _probeTarget = nullptr;
    _nextMs = _firstMs;
    if (_offline) {
        _offline = false;
        emit offlineChanged();
    }
}

void OfflineService::markOffline(ApiService* api) {
    if (!api)
        return;  // its service is gone meanwhile: nothing to be offline from
    if (api != _probeTarget) {
        _probeTarget = api;
        // Without the service it was probing (a test's, or one replaced), offline means nothing.
        connect(api, &QObject::destroyed, this, [this, api] {
            if (_probeTarget == nullptr || _probeTarget == api)
                reset();
        });
    }
    if (_offline)
        return;  // the probe under way goes on with its interval
    _offline = true;
    _nextMs = _firstMs;
    if (!_probing)
        _timer.start(_nextMs);
    emit offlineChanged();
}

void OfflineService::_goOnline() {
    _timer.stop();
    _nextMs = _firstMs;
    if (!_offline)
        return;
    _offline = false;
    emit offlineChanged();
    emit backOnline();
}

void OfflineService::_probe() {
    ApiService* api = _probeTarget;
    if (!_offline || !api)
        return;
    _probing = true;
    runGuarded(this, api->probe(), [this](Outcome<void> answered) {
        _probing = false;
        if (answered) {
            _goOnline();
            return;
        }
        if (!_offline)
            return;  // another request found the server meanwhile
        _nextMs = std::min(_nextMs * 2, _lastMs);
        _timer.start(_nextMs);
    });
}

} // namespace tournel
