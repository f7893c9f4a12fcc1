/*
 * Drives the shared list-and-form flows of a reference-data panel. Loads, saves and deletes are
 * coroutines that call the subclass hooks, then check the lifetime guard before touching any
 * member. Loads also compare a generation number, so only the last one requested stores its
 * result. Saves and deletes count in-flight requests in `_busy` and show failures as error
 * notices. On success they reset the form and start a new load. Setters emit only on a real change
 * and keep the cached pane visibility in step with add mode and selection.
 */
#include "masterdetail/ConfigurationPanelState.h"

#include "feedback/SnackBar.h"
#include "api/ApiService.h"
#include "async/Guard.h"
#include "services/Services.h"

#include <QCoreApplication>
#include <QEvent>

namespace tournel {

ConfigurationPanelState::ConfigurationPanelState(QObject* parent) : QObject(parent) {
    // Without an application object no filter is installed, and language changes are then never
    // seen by this panel.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

ConfigurationPanelState::~ConfigurationPanelState() = default;

ApiService* ConfigurationPanelState::apiService() const {
    if (_apiOverride)
        return _apiOverride;
    // Looked up in the registry on every call, so a service registered after construction is still
    // found.
    return Services::instance().find<ApiService>();
}

bool ConfigurationPanelState::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange) {
        _retranslate();
        emit textsChanged();
    }
    return QObject::eventFilter(watched, event);
}

void ConfigurationPanelState::componentComplete() {
    reload();
}

void ConfigurationPanelState::reload() {
    loadData();
}

QCoro::Task<> ConfigurationPanelState::loadData() {
    // Each call takes a new generation. With loads 1 and 2 overlapping, load 1 finds 2 here when
    // its answer arrives and drops it.
    const quint64 generation = ++_loadGeneration;
    _setLoading(true);
    _setFailure({});
    ApiService* api = apiService();
    // Without an API the failure is stored at once, loading is turned off and `loaded` is emitted,
    // so listeners see this load end like any other.
    if (!api) {
        FailureInfo missing;
        missing.failed = true;
        missing.text = QStringLiteral("ApiService is not registered");
        missing.actionMessage = FailureRule::tr("Error: %1").arg(missing.text);
        _setFailure(missing);
        _setLoading(false);
        emit loaded();
        co_return;
    }

    // Taken before the first await, so it can tell afterwards whether the panel was destroyed
    // meanwhile.
    auto guard = lifeGuard(this);
    Storer store;
    FailureInfo failure;
    try {
        // `_fetch` only returns the storer; nothing is stored until the guard and generation
        // checks below have passed.
        store = co_await _fetch(*api);
    } catch (const std::exception& e) {
        failure = FailureRule::of(e);
    }
    // The panel may have been destroyed during the await, and then no member may be touched.
    if (!guard)
        co_return;
    if (generation != _loadGeneration)
        co_return;  // a later load was requested: this answer is stale
    // On failure the storer is not run, so the lists keep what an earlier load stored.
    if (failure.failed) {
        _setFailure(failure);
    } else {
        // The count is compared around the storer so that `countChanged` fires only when the
        // badge's number actually changes.
        const int before = _recordCount();
        store();
        if (_recordCount() != before)
            emit countChanged();
    }
    _setLoading(false);
    emit loaded();
}

void ConfigurationPanelState::enterAddMode() {
    _emptyFields();
    _setSelectedId({});
    _setAddMode(true);
}

void ConfigurationPanelState::toggleSelection(const QString& id) {
    if (id.isEmpty())
        return;
    if (id == _selectedId) {
        _clearSelection();
        return;
    }
    _setSelectedId(id);
    _setAddMode(false);
    _fillForm(id);
}

void ConfigurationPanelState::closePane() {
    _resetForm();
}

void ConfigurationPanelState::_resetForm() {
    _setSelectedId({});
    _setAddMode(false);
    _emptyFields();
}

void ConfigurationPanelState::submit() {
    save();
}

QCoro::Task<> ConfigurationPanelState::save() {
    // Trimming comes first, so validation and the request both see the trimmed text.
    _trimFields();
    if (const QString problem = _validate(); !problem.isEmpty()) {
        SnackBar::instance().show(problem, SnackBar::Warning);
        emit actionFinished(false);
        co_return;
    }
    // Read before awaiting, because add mode can change while the request runs; the same value
    // later picks the success message.
    const bool creating = _addMode;
    if (!creating && !_canUpdate()) {
        emit actionFinished(false);
        co_return;
    }
    ApiService* api = apiService();
    if (!api) {
        emit actionFinished(false);
        co_return;
    }
    auto guard = lifeGuard(this);
    // Balanced by `_endAction`, which runs only while the panel is alive.
    _setBusy(+1);
    QString failureMessage;
    try {
        if (creating)
            co_await _createRequest(*api);
        else
            co_await _updateRequest(*api);
    } catch (const std::exception& e) {
        failureMessage = FailureRule::actionMessage(e);
    }
    if (!guard)
        co_return;
    const bool ok = _endAction(failureMessage);
    if (ok) {
        // The form is reset before the new load starts, and the load is not awaited, so the
        // success notice follows at once.
        _afterSave(creating);
        reload();
        SnackBar::instance().showSuccess(_message(creating ? Message::created : Message::updated));
    }
    emit actionFinished(ok);
}

void ConfigurationPanelState::confirmDelete(const QString& id) {
    deleteRecord(id);
}

QCoro::Task<> ConfigurationPanelState::deleteRecord(QString id) {
    ApiService* api = apiService();
    // An empty id is refused without any request being made.
    if (!api || id.isEmpty()) {
        emit actionFinished(false);
        co_return;
    }
    auto guard = lifeGuard(this);
    _setBusy(+1);
    QString failureMessage;
    try {
        co_await _deleteRequest(*api, id);
    } catch (const std::exception& e) {
        failureMessage = FailureRule::actionMessage(e);
    }
    if (!guard)
        co_return;
    const bool ok = _endAction(failureMessage);
    if (ok) {
        _afterDelete(id);
        reload();
        SnackBar::instance().showSuccess(_message(Message::deleted));
    }
    emit actionFinished(ok);
}

// By default no warning is shown under the question.
QString ConfigurationPanelState::deleteWarning(const QString&) const {
    return {};
}

bool ConfigurationPanelState::_endAction(const QString& failureMessage) {
    _setBusy(-1);
    if (failureMessage.isEmpty())
        return true;
    SnackBar::instance().showError(failureMessage);
    return false;
}

void ConfigurationPanelState::_setLoading(bool on) {
    if (_loading == on)
        return;
    _loading = on;
    emit loadingChanged();
}

void ConfigurationPanelState::_setFailure(const FailureInfo& failure) {
    if (_failure == failure)
        return;
    _failure = failure;
    emit failureChanged();
}

// `busy` is `_busy > 0`, so only the steps 0→1 and 1→0 emit. Two overlapping saves emit once when
// the first starts and once when the last ends.
void ConfigurationPanelState::_setBusy(int delta) {
    const bool before = busy();
    _busy += delta;
    if (busy() != before)
        emit busyChanged();
}

void ConfigurationPanelState::_setAddMode(bool on) {
    if (_addMode == on)
        return;
    _addMode = on;
    emit addModeChanged();
    _updatePaneVisibility();
}

void ConfigurationPanelState::_setSelectedId(const QString& id) {
    if (_selectedId == id)
        return;
    _selectedId = id;
    emit selectedIdChanged();
    _updatePaneVisibility();
}

// The cache makes the signal fire only when `addMode || selectedId` actually flips: selecting a
// second record while one is selected emits nothing.
void ConfigurationPanelState::_updatePaneVisibility() {
    const bool visible = rightPaneVisible();
    if (visible == _paneVisible)
        return;
    _paneVisible = visible;
    emit rightPaneVisibleChanged();
}

} // namespace tournel
