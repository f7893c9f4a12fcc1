/*
 * Holds the load, failure, selection-identity and single-deletion state of the side-panel list
 * panels. The derived panel issues a load's requests between `_beginLoad` and `_endLoad`, using
 * `_isCurrentLoad` to drop stale answers. Deletion follows a fixed order: refuse or mark deleting,
 * await the request, then close the panel, show a notice and reload.
 */
#include "SidePanelListState.h"

#include "async/Guard.h"
#include "feedback/OfflineService.h"
#include "feedback/SnackBar.h"
#include "services/Services.h"

namespace tournel {

SidePanelListState::SidePanelListState(QObject* parent) : QObject(parent) {
    connect(&_offline, &PanelOffline::reloadRequested, this, &SidePanelListState::reload);
}

SidePanelListState::~SidePanelListState() = default;

ApiService* SidePanelListState::apiService() const {
    if (_apiOverride)
        return _apiOverride;
    return Services::instance().find<ApiService>();
}

// When no API is found, the load has already ended with the missing-API failure before null is
// returned, so the caller must stop and issue no requests.
ApiService* SidePanelListState::_beginLoad(quint64& generation, SnapshotTrace& trace) {
    generation = ++_loadGeneration;
    _setLoading(true);
    _setFailure({});
    ApiService* api = apiService();
    trace = _offline.beginLoad(api);
    if (!api)
        _endLoad(trace, FailureRule::missingApi());
    return api;
}

// The failure is set only on failure; a success relies on `_beginLoad` having cleared it.
void SidePanelListState::_endLoad(const SnapshotTrace& trace, const FailureInfo& failure) {
    _offline.endLoad(trace, !failure.failed);
    if (failure.failed)
        _setFailure(failure);
    _setLoading(false);
    emit loaded();
}

// `selectionChanged` is always emitted, but the identity signal only on a change. For example,
// creating with no record gives "new", and selecting "42" gives "42" even with `creating` true.
void SidePanelListState::_setSelectionIdentity(const QString& recordIdentity, bool creating) {
    _recordIdentity = recordIdentity;
    _creating = creating;
    emit selectionChanged();
    const QString identity = !recordIdentity.isEmpty() ? recordIdentity : creating ? newIdentity : QString();
    if (identity != _identity) {
        _identity = identity;
        emit sidePanelIdentityChanged();
    }
}

void SidePanelListState::confirmDelete(const QString& id) {
    _deleteRecord(id);
}

QString SidePanelListState::_deleteFailureText(const std::exception& error) const {
    return FailureRule::actionMessage(error);
}

QCoro::Task<> SidePanelListState::_deleteRecord(QString id) {
    ApiService* api = apiService();
    // Each refusal (deletion running, no API, empty id, writes refused offline) emits
    // `deleteFinished(false)`.
    if (_deleting || !api || id.isEmpty() || OfflineService::instance().refuseWrite()) {
        emit deleteFinished(false);
        co_return;
    }
    auto guard = lifeGuard(this);
    _setDeleting(true);
    QString failureText;
    try {
        auto request = _deleteRequest(*api, id);
        co_await request;
    } catch (const std::exception& e) {
        failureText = _deleteFailureText(e);
    }
    // The object was destroyed during the request: nothing more is touched.
    if (!guard)
        co_return;
    _setDeleting(false);
    if (!failureText.isEmpty()) {
        SnackBar::instance().showError(failureText);
        emit deleteFinished(false);
        co_return;
    }
    // The side panel closes before the reload, so it never shows a deleted record.
    _closeSidePanelOf(id);
    SnackBar::instance().showSuccess(_deletedText());
    _reloadAfterDelete();
    emit deleteFinished(true);
}

void SidePanelListState::_setLoading(bool on) {
    if (_loading == on)
        return;
    _loading = on;
    emit loadingChanged();
}

void SidePanelListState::_setFailure(const FailureInfo& failure) {
    if (_failure == failure)
        return;
    _failure = failure;
    emit failureChanged();
}

void SidePanelListState::_setDeleting(bool on) {
    if (_deleting == on)
        return;
    _deleting = on;
    emit deletingChanged();
}

} // namespace tournel
