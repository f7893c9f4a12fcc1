/*
 * Runs the shared flows of a master-detail panel (loading, selecting, adding and writing records)
 * and leaves the panel-specific parts to the virtual hooks. Each load takes a new generation
 * number and awaits the panel's `_fetch`. Its result is stored only when the object still exists
 * and no newer load has started. Every write goes through `runAction`, which keeps `busy` set
 * while the request runs, then runs the success hook, reloads and shows a notice. The setters emit
 * only on a real change, and the selection and add-mode setters also recompute the pane's
 * visibility.
 */
#include "masterdetail/MasterDetailState.h"

#include "async/Guard.h"
#include "feedback/OfflineService.h"
#include "feedback/SnackBar.h"
#include "l10n/Retranslation.h"
#include "services/Services.h"

#include <stdexcept>

namespace tournel {

// A language change re-derives the failure texts, and the offline banner's retry asks for a normal
// reload.
MasterDetailState::MasterDetailState(QObject* parent) : QObject(parent) {
    connect(Retranslation::instance(), &Retranslation::changed, this,
            &MasterDetailState::_languageChanged);
    connect(&_offline, &PanelOffline::reloadRequested, this, &MasterDetailState::reload);
}

MasterDetailState::~MasterDetailState() = default;

// A QPointer override turns null once its service is destroyed, and the lookup then falls back to
// the registry.
ApiService* MasterDetailState::apiService() const {
    if (_apiOverride)
        return _apiOverride;
    return Services::instance().find<ApiService>();
}

// The returned task is dropped; callers see the outcome only through `loading`, `failure`, `count`
// and `loaded`.
void MasterDetailState::reload() {
    loadData();
}

QCoro::Task<> MasterDetailState::loadData() {
    // With two quick reloads, the generations are 1 and 2. When answer 1 arrives, 1 differs from
    // 2, so it returns without touching `loading`, which stays true until load 2 ends.
    const quint64 generation = ++_loadGeneration;
    _setLoading(true);
    _setFailure(nullptr);
    ApiService* api = apiService();
    // Taken before the await so the code can tell, after resuming, whether this object was
    // destroyed meanwhile.
    auto guard = lifeGuard(this);
    // The trace is taken before the API null check, so a missing service still reaches `endLoad`
    // as a failed load.
    const SnapshotTrace trace = _offline.beginLoad(api);
    Storer store;
    std::exception_ptr failure;
    // Every exception, including the missing-API one, is kept in `failure` instead of escaping, so
    // each load reaches the common ending.
    try {
        if (!api)
            throw std::runtime_error("ApiService is not registered");
        store = co_await _fetch(*api, trace);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard || generation != _loadGeneration)
        co_return;  // the panel is gone, or a later load was requested: this answer is stale
    _offline.endLoad(trace, !failure);
    if (failure) {
        _setFailure(failure);
    } else {
        // Only here do fetched results reach the lists, and `count` is computed from them, hence
        // the signal right after.
        store();
        emit countChanged();
    }
    _setLoading(false);
    emit loaded();
}

void MasterDetailState::enterAddMode() {
    _form().clear();
    _setSelectedId({});
    _setEditingId({});
    _setAddMode(true);
}

// If "a" is already selected, a click on "a" clears only `selectedId`; `editingId` stays "a", so a
// pending save still updates "a".
void MasterDetailState::toggleSelection(const QString& id) {
    if (id.isEmpty())
        return;
    if (id == _selectedId) {
        _setSelectedId({});
        return;
    }
    _setSelectedId(id);
    _setEditingId(id);
    _setAddMode(false);
    _fillForm(id);
}

void MasterDetailState::closePane() {
    _setSelectedId({});
    _setEditingId({});
    _setAddMode(false);
    _form().clear();
}

// save and deleteRecord hand back the task of runAction instead of awaiting it: GCC 12
// destroys some temporaries of a co_await expression twice (lambdas and texts passed by value).

QCoro::Task<bool> MasterDetailState::save() {
    // Checked before trimming and validating, so a refused second click leaves the form's text
    // untouched.
    if (_busy)
        return _refused();
    _form().trim();
    if (const QString problem = _form().validate(); !problem.isEmpty()) {
        SnackBar::instance().show(problem, SnackBar::Warning);
        return _refused();
    }
    // Copied now so the request lambda uses the mode and id of the click, even if the selection
    // changes later.
    const bool creating = _addMode;
    const QString id = _editingId;
    // With add mode off and no edited record, there is nothing to update.
    if (!creating && id.isEmpty())
        return _refused();
    // The request is made at once; `runAction` checks the guard before `onSuccess`.
    return runAction(
        [this, creating, id](ApiService& api) {
            return creating ? _createRequest(api) : _updateRequest(api, id);
        },
        [this, creating] { _afterSave(creating); },
        _message(creating ? Message::created : Message::updated));
}

QCoro::Task<bool> MasterDetailState::deleteRecord(QString id) {
    if (id.isEmpty())
        return _refused();
    return runAction([this, id](ApiService& api) { return _deleteRequest(api, id); },
                     [this, id] { _afterDelete(id); }, _message(Message::deleted));
}

// Reports a refusal through `actionFinished(false)`, the same way as a failure.
QCoro::Task<bool> MasterDetailState::_refused() {
    emit actionFinished(false);
    co_return false;
}

QCoro::Task<bool> MasterDetailState::runAction(Request request, std::function<void()> onSuccess,
                                               QString successMessage) {
    ApiService* api = apiService();
    // Each refusal (busy, no API, or writes refused while offline) emits `actionFinished(false)`
    // without setting busy.
    if (_busy || !api || OfflineService::instance().refuseWrite()) {
        emit actionFinished(false);
        co_return false;
    }
    auto guard = lifeGuard(this);
    _setBusy(true);
    std::exception_ptr failure;
    try {
        co_await request(*api);
    } catch (...) {
        failure = std::current_exception();
    }
    // The object is gone: return without touching members or emitting.
    if (!guard)
        co_return false;
    // Busy is cleared before the notices and `actionFinished`, so a write started from those
    // handlers is not refused.
    _setBusy(false);
    if (failure) {
        SnackBar::instance().showError(_actionFailureMessage(failure));
        emit actionFinished(false);
        co_return false;
    }
    // Runs before the reload; the default `_afterSave` closes the pane, so it closes before the
    // new lists arrive.
    if (onSuccess)
        onSuccess();
    reload();
    if (!successMessage.isEmpty())
        SnackBar::instance().showSuccess(successMessage);
    emit actionFinished(true);
    co_return true;
}

QString MasterDetailState::_actionFailureMessage(std::exception_ptr failure) const {
    return FailureRule::tr("Error: %1").arg(errorText(failure));
}

// `_failure` is rebuilt from the kept exception so its texts follow the language; this is skipped
// when the last load succeeded.
void MasterDetailState::_languageChanged() {
    if (_failureError) {
        _failure = FailureRule::of(_failureError);
        emit failureChanged();
    }
    _retranslate();
    emit textsChanged();
}

void MasterDetailState::_setLoading(bool on) {
    if (_loading == on)
        return;
    _loading = on;
    emit loadingChanged();
}

// The exception is stored even when the derived info is equal, so a later retranslation uses the
// latest one.
void MasterDetailState::_setFailure(std::exception_ptr failure) {
    const FailureInfo info = FailureRule::of(failure);
    _failureError = failure;
    if (_failure == info)
        return;
    _failure = info;
    emit failureChanged();
}

void MasterDetailState::_setBusy(bool on) {
    if (_busy == on)
        return;
    _busy = on;
    emit busyChanged();
}

void MasterDetailState::_setAddMode(bool on) {
    if (_addMode == on)
        return;
    _addMode = on;
    emit addModeChanged();
    _updatePaneVisibility();
}

void MasterDetailState::_setSelectedId(const QString& id) {
    if (_selectedId == id)
        return;
    _selectedId = id;
    emit selectedIdChanged();
    _updatePaneVisibility();
}

void MasterDetailState::_setEditingId(const QString& id) {
    if (_editingId == id)
        return;
    _editingId = id;
    emit editingIdChanged();
}

// Emits only on a flip; for example, turning add mode on while a record is already selected keeps
// the pane visible and emits nothing.
void MasterDetailState::_updatePaneVisibility() {
    const bool visible = rightPaneVisible();
    if (visible == _paneVisible)
        return;
    _paneVisible = visible;
    emit rightPaneVisibleChanged();
}

} // namespace tournel
