/*
 * Drives the day plans screen for the planning state of a `RoutePlanningController`. For the
 * chosen operator and weekday, `_rebuild` selects the stops. It shows them in the order kept in
 * `DayPlanStore`, reconciled with the current stops; without a kept order it shows them as
 * selected and starts a background solve. `_show` turns an order into schedule rows, and totals,
 * path and bounds are derived from those rows. Manual moves, the settings and the loading of
 * references all end in `_show` or `_rebuild`. Generation counters and `lifeGuard` drop coroutine
 * results that arrive after the object is gone or a newer request has started.
 */
#include "DayPlansScreenContentState.h"

#include "AwaitAll.h"
#include "DayPlanSettings.h"
#include "api/ApiService.h"
#include "api/Errors.h"
#include "async/Guard.h"
#include "feedback/SnackBar.h"
#include "l10n/AppSharedLocalizations.h"
#include "storage/DayPlanStore.h"

#include <QCoreApplication>
#include <QFuture>
#include <QLocale>
#include <QPromise>
#include <QThreadPool>
#include <QUrl>
#include <qcorofuture.h>

namespace tournel {

using planning_detail::awaitSettled;

namespace {

// This is the time budget handed to `optimiseDayOrder` on each solve.
constexpr std::chrono::milliseconds kSolveBudget{200};

/// The solver on a worker thread: it works on copies, so the panel may close meanwhile.
QFuture<QStringList> solveInBackground(QList<DayStop> stops, std::optional<Depot> depot,
                                       std::shared_ptr<std::atomic<bool>> cancel) {
    // The promise is shared with the pool task that fills it. It is started before the future is
    // returned, so an awaiting caller sees a running future.
    auto promise = std::make_shared<QPromise<QStringList>>();
    QFuture<QStringList> future = promise->future();
    promise->start();
    // The task captures its own copies and its own reference to the cancel flag, so nothing it
    // uses depends on this object still existing.
    QThreadPool::globalInstance()->start([promise, stops = std::move(stops), depot, cancel] {
        promise->addResult(optimiseDayOrder(stops, depot, kSolveBudget, cancel.get()));
        promise->finish();
    });
    return future;
}

QStringList idsOf(const QList<DayStop>& stops) {
    QStringList ids;
    for (const DayStop& s : stops)
        ids << s.clientId;
    return ids;
}

} // namespace

// A null store makes `_store()` fall back to `DayPlanStore::instance()`.
DayPlansScreenContentState::DayPlansScreenContentState(QObject* parent) : DayPlansScreenContentState(nullptr, parent) {}

// Depot and timing are read once here. Afterwards only `saveDepot`, `setDepotHere`, `clearDepot`
// and `saveTiming` refresh them.
DayPlansScreenContentState::DayPlansScreenContentState(DayPlanStore* store, QObject* parent)
    : QObject(parent), _ownStore(store), _depot(DayPlanSettings::depot()), _timing(DayPlanSettings::timing()) {}

// Raising the flag asks a running solve to stop; the worker holds its own reference, so the flag
// outlives this object.
DayPlansScreenContentState::~DayPlansScreenContentState() {
    if (_cancel)
        _cancel->store(true);
}

DayPlanStore& DayPlansScreenContentState::_store() {
    return _ownStore ? *_ownStore : DayPlanStore::instance();
}

RoutePlanningController* DayPlansScreenContentState::controller() const {
    // Without a set controller, the one from `RoutePlanningController::ensure()` is used.
    return _controller ? _controller.data() : RoutePlanningController::ensure();
}

void DayPlansScreenContentState::setController(RoutePlanningController* controller) {
    if (_controller == controller)
        return;
    // The old connection is dropped first, so changes in a former controller no longer trigger a
    // rebuild.
    QObject::disconnect(_stateConnection);
    _controller = controller;
    if (controller)
        _stateConnection = connect(controller, &RoutePlanningController::stateChanged, this,
                                   &DayPlansScreenContentState::_rebuild);
    emit controllerChanged();
    // The shown day is rebuilt right away from the new controller's state.
    _rebuild();
}

bool DayPlansScreenContentState::isPastWeek() const {
    const auto& state = controller()->state();
    return state && state->isPastWeek();
}

DayPlansScreenContentState::DayKey DayPlansScreenContentState::_key() const {
    const auto& state = controller()->state();
    // Without a state the key carries a default `IsoWeek`, so it can never equal a loaded week's
    // key.
    return {state ? state->week() : IsoWeek{}, _operatorId, _day};
}

QVariantList DayPlansScreenContentState::operatorTabs() const {
    QVariantList tabs;
    const auto& state = controller()->state();
    // No tabs are offered while there is no state or the references are still loading.
    if (!state || _isLoadingReferences)
        return tabs;
    for (const Operator& op : state->operators()) {
        // Operators without a route get no tab. A tab's stop count is the sum of that operator's
        // seven daily counts.
        if (!state->getRouteForOperator(op.employeeId))
            continue;
        const auto counts = stopCountsPerDay(*state, _definitions, op.employeeId);
        int total = 0;
        for (int c : counts)
            total += c;
        tabs.append(QVariantMap{{QStringLiteral("operatorId"), op.employeeId},
                                {QStringLiteral("name"), op.name},
                                {QStringLiteral("color"), state->operatorColor(op.employeeId)},
                                {QStringLiteral("stopCount"), total}});
    }
    return tabs;
}

QVariantList DayPlansScreenContentState::dayChips() const {
    QVariantList chips;
    const auto& state = controller()->state();
    // The counts start at zero, so seven chips are always produced, with zero counts when no
    // operator is chosen.
    std::array<int, 7> counts{};
    if (state && !_operatorId.isEmpty())
        counts = stopCountsPerDay(*state, _definitions, _operatorId);
    const QLocale locale;
    // `QLocale::dayName` numbers Monday as 1, so day index 0 is Monday and 6 is Sunday.
    for (int d = 0; d < 7; ++d)
        chips.append(QVariantMap{{QStringLiteral("day"), d},
                                 {QStringLiteral("label"), locale.dayName(d + 1, QLocale::ShortFormat)},
                                 {QStringLiteral("name"), locale.dayName(d + 1, QLocale::LongFormat)},
                                 {QStringLiteral("count"), counts[d]}});
    return chips;
}

void DayPlansScreenContentState::selectOperator(const QString& operatorId) {
    if (operatorId == _operatorId)
        return;
    _operatorId = operatorId;
    // Row indices belong to the previous day's list, so the stop selection is dropped.
    _selectedStop = -1;
    _rebuild();
}

void DayPlansScreenContentState::selectDay(int day) {
    // Indices outside 0..6 are ignored.
    if (day < 0 || day > 6 || day == _day)
        return;
    _day = day;
    _selectedStop = -1;
    _rebuild();
}

void DayPlansScreenContentState::selectStop(int row) {
    // An out-of-range row is treated as -1, and nothing is emitted when the selection stays the
    // same.
    const int valid = row >= 0 && row < _stops.rowCount() ? row : -1;
    if (valid == _selectedStop)
        return;
    _selectedStop = valid;
    _stops.setSelected(valid);
    emit selectedStopChanged();
}

// ---- The shown day

void DayPlansScreenContentState::_rebuild() {
    const auto& state = controller()->state();
    // Selection and notice are reset first, so without a state, or while references load, the day
    // shows no stops.
    _selection = {};
    _notice.clear();
    if (state && !_isLoadingReferences) {
        // The operator shown stays while it has a route; otherwise the first one with a route.
        if (_operatorId.isEmpty() || !state->getRouteForOperator(_operatorId)) {
            // If no operator has a route, `_operatorId` stays empty and no stops are selected.
            _operatorId.clear();
            for (const Operator& op : state->operators())
                if (state->getRouteForOperator(op.employeeId)) {
                    _operatorId = op.employeeId;
                    break;
                }
        }
        if (!_operatorId.isEmpty())
            _selection = selectDayStops(*state, _definitions, _typeNames, _operatorId, _day);
    }
    _notPlaced.setClients(_selection.notPlaced);
    std::optional<KeptDayOrder> kept;
    ReconciledOrder how;
    // A kept order is looked up only when there are stops; otherwise `how` keeps its default and
    // no notice is built.
    if (_selection.stops.size() > 0)
        kept = _keptOrder(_key(), _selection.stops, &how);
    // With 2 added and 1 removed the notice reads "...: 2 stop(s) added, 1 removed. New stops were
    // put…", with `%n` resolved by the translation's plural forms.
    if (how.changed()) {
        _notice = QCoreApplication::translate("DayPlansScreenContent", "The route changed since this order was kept: %n stop(s) added", nullptr, how.added) +
                  QStringLiteral(", ") + QCoreApplication::translate("DayPlansScreenContent", "%n removed", nullptr, how.removed) + QStringLiteral(". ") +
                  QCoreApplication::translate("DayPlansScreenContent", "New stops were put where they add the least distance.");
    }
    emit dayChanged();
    // A kept order, possibly reconciled, is shown as it is and triggers no solve.
    if (kept) {
        _show(kept->clientIds, kept->manual);
        return;
    }
    // The stops are first shown in selection order. The solve then runs only for two or more
    // stops, since a single stop has only one order. Its task is not awaited here: its result
    // comes in later through `_show`.
    _show(idsOf(_selection.stops), false);
    if (_selection.stops.size() >= 2)
        _optimise();
}

void DayPlansScreenContentState::_show(QStringList order, bool manual) {
    const QList<DayStop> ordered = orderedStops(_selection.stops, order);
    // `_order` is rebuilt from the stops that `orderedStops` returns, not copied from the given
    // list.
    _order = idsOf(ordered);
    _manual = manual;
    // The schedule uses the current depot and timing, which is why `saveTiming` only needs to call
    // `_show` again.
    _stops.setStops(ordered, scheduleDay(ordered, _depot, _timing));
    // The stop selection is kept only if its row still exists in the new list.
    if (_selectedStop >= _stops.rowCount())
        _selectedStop = -1;
    _stops.setSelected(_selectedStop);
    emit orderChanged();
    emit selectedStopChanged();
}

std::optional<KeptDayOrder> DayPlansScreenContentState::_keptOrder(const DayKey& key, const QList<DayStop>& stops,
                                                                   ReconciledOrder* how) {
    std::optional<KeptDayOrder> kept;
    // A store error is reported and treated as "no kept order", so the day is shown and solved as
    // if nothing had been kept.
    try {
        kept = _store().order(key.week, key.operatorId, key.day);
    } catch (const DatabaseError& e) {
        _reportStoreError(e.text());
        return std::nullopt;
    }
    if (!kept)
        return std::nullopt;
    // `how` is filled even when nothing changed, which lets the caller test `changed()`.
    const ReconciledOrder reconciled = reconcileOrder(kept->clientIds, stops, _depot);
    if (how)
        *how = reconciled;
    // A changed order replaces the kept one with its manual flag unchanged. It is written back
    // only outside past weeks, which are never modified.
    if (reconciled.changed()) {
        kept->clientIds = reconciled.clientIds;
        if (!isPastWeek())
            _keep(key, kept->clientIds, kept->manual);
    }
    return kept;
}

void DayPlansScreenContentState::_keep(const DayKey& key, const QStringList& order, bool manual) {
    // A failure to save is reported, not thrown, so the order is still shown.
    try {
        _store().saveOrder(key.week, key.operatorId, key.day, KeptDayOrder{order, manual});
    } catch (const DatabaseError& e) {
        _reportStoreError(e.text());
    }
}

void DayPlansScreenContentState::_reportStoreError(const QString& text) {
    // Once per distinct failure: the order is still shown, only not kept.
    if (text == _storeErrorShown)
        return;
    _storeErrorShown = text;
    SnackBar::instance().show(QCoreApplication::translate("DayPlansScreenContent", "The day's order cannot be kept on this workstation: %1").arg(text), SnackBar::Error);
}

QString DayPlansScreenContentState::totalsText() const {
    // An empty text when there are no stops.
    if (_stops.rowCount() == 0)
        return {};
    // The schedule is recomputed on every call from the shown stops and the current settings.
    const DaySchedule s = scheduleDay(_stops.stops(), _depot, _timing);
    QString text = QCoreApplication::translate("DayPlansScreenContent", "Total %1 km · %2").arg(kmText(s.totalKm), durationText(s.totalMinutes));
    // With a depot, the end time means the return to the depot; without one, it means leaving the
    // last stop.
    if (_depot)
        text += QStringLiteral(" · ") + QCoreApplication::translate("DayPlansScreenContent", "back at the depot at %1").arg(clockText(s.endMinutes));
    else
        text += QStringLiteral(" · ") + QCoreApplication::translate("DayPlansScreenContent", "last stop left at %1").arg(clockText(s.endMinutes));
    return text;
}

QVariantList DayPlansScreenContentState::path() const {
    QVariantList points;
    const auto point = [](double lat, double lon) {
        return QVariantMap{{QStringLiteral("latitude"), lat}, {QStringLiteral("longitude"), lon}};
    };
    if (_stops.rowCount() == 0)
        return points;
    // With a depot, the path starts and ends there: 3 stops give 5 points.
    if (_depot)
        points.append(point(_depot->latitude, _depot->longitude));
    for (const DayStop& s : _stops.stops())
        points.append(point(s.latitude, s.longitude));
    if (_depot)
        points.append(point(_depot->latitude, _depot->longitude));
    return points;
}

QVariantMap DayPlansScreenContentState::bounds() const {
    // The extremes start inverted, so the first point sets them. With no stops and no depot south
    // stays 90 and north -90, and the result is marked invalid.
    double south = 90, north = -90, west = 180, east = -180;
    const auto add = [&](double lat, double lon) {
        south = std::min(south, lat), north = std::max(north, lat);
        west = std::min(west, lon), east = std::max(east, lon);
    };
    for (const DayStop& s : _stops.stops())
        add(s.latitude, s.longitude);
    if (_depot)
        add(_depot->latitude, _depot->longitude);
    const bool valid = south <= north;
    if (!valid)
        return {{QStringLiteral("valid"), false}};
    // The margin is 10 % of the span but at least 0.005°: a single point at (50, 4) gives bounds
    // from 49.995 to 50.005 and from 3.995 to 4.005.
    const double a = std::max((north - south) * 0.1, 0.005), b = std::max((east - west) * 0.1, 0.005);
    return {{QStringLiteral("valid"), true},
            {QStringLiteral("south"), south - a},
            {QStringLiteral("west"), west - b},
            {QStringLiteral("north"), north + a},
            {QStringLiteral("east"), east + b}};
}

// ---- Ordering

void DayPlansScreenContentState::_setOptimising(bool on) {
    if (_optimising == on)
        return;
    _optimising = on;
    emit isOptimisingChanged();
}

QCoro::Task<> DayPlansScreenContentState::_optimise() {
    if (_selection.stops.isEmpty())
        co_return;
    const DayKey key = _key();
    const QList<DayStop> stops = _selection.stops;
    // Each solve gets a new generation and a new cancel flag, and the previous solve's flag is
    // raised so it can stop early.
    const quint64 generation = ++_solveGeneration;
    if (_cancel)
        _cancel->store(true);
    _cancel = std::make_shared<std::atomic<bool>>(false);
    _setOptimising(true);
    auto guard = lifeGuard(this);
    const QStringList order = co_await solveInBackground(stops, _depot, _cancel);
    // A result that arrives after destruction, or after a newer solve started, is dropped. In that
    // case the optimising flag is left for the newer solve to clear.
    if (!guard || generation != _solveGeneration)
        co_return;
    _setOptimising(false);
    // The solved order is kept as automatic, under the key from when the solve started, even if
    // the user has since moved to another day.
    if (!isPastWeek())
        _keep(key, order, false);
    // The order is shown only if the same week, operator and day are still displayed.
    if (key == _key()) {
        _notice.clear();
        _show(order, false);
    }
}

bool DayPlansScreenContentState::moveStop(int from, int to) {
    const int n = int(_order.size());
    // Out-of-range indices and a move to the same place are refused with false and no message.
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return false;
    if (isPastWeek()) {
        SnackBar::instance().show(QCoreApplication::translate("DayPlansScreenContent", "Cannot modify a past week"), SnackBar::Info);
        return false;
    }
    // Moves are refused while a solve runs, because its result would replace the manual order when
    // it arrives.
    if (_optimising) {
        SnackBar::instance().show(QCoreApplication::translate("DayPlansScreenContent", "Wait until the optimisation ends"), SnackBar::Info);
        return false;
    }
    QStringList order = _order;
    // `QList::move` takes the item out and puts it at `to`: [A, B, C] with move(0, 2) becomes [B,
    // C, A].
    order.move(from, to);
    // The order is kept as manual before it is shown, and the selection follows the moved stop to
    // its new row.
    _keep(_key(), order, true);
    _notice.clear();
    _selectedStop = to;
    _show(order, true);
    return true;
}

// ---- Settings

QString DayPlansScreenContentState::depotLatitudeText() const {
    // Six decimals, with an empty text when there is no depot.
    return _depot ? QString::number(_depot->latitude, 'f', 6) : QString();
}

QString DayPlansScreenContentState::depotLongitudeText() const {
    return _depot ? QString::number(_depot->longitude, 'f', 6) : QString();
}

QString DayPlansScreenContentState::speedText() const {
    // 'g' with 6 significant digits drops trailing zeros: 50 gives "50" and 37.5 gives "37.5".
    return QString::number(_timing.speedKmh, 'g', 6);
}

QString DayPlansScreenContentState::serviceText() const {
    return QString::number(_timing.serviceMinutesPerMachine, 'g', 6);
}

QString DayPlansScreenContentState::saveDepot(const QString& name, const QString& latitudeText,
                                              const QString& longitudeText) {
    // A refusal is returned unchanged, and neither the depot nor the display changes.
    const QString refusal = DayPlanSettings::setDepot(name, latitudeText, longitudeText);
    if (!refusal.isEmpty())
        return refusal;
    // The depot is read back from the store, so it matches what `DayPlanSettings::depot()`
    // returns.
    _depot = DayPlanSettings::depot();
    emit settingsChanged();
    // A full rebuild follows because the depot affects the reconciliation of kept orders, the
    // schedule, the path and the bounds.
    _rebuild();
    return {};
}

QString DayPlansScreenContentState::setDepotHere(double latitude, double longitude) {
    // The current depot name is kept. `QString::number` always writes a point, which matches the
    // C-locale parsing in `parseCoordinate`.
    return saveDepot(depotName(), QString::number(latitude, 'f', 6), QString::number(longitude, 'f', 6));
}

void DayPlansScreenContentState::clearDepot() {
    // The stored keys are removed and the in-memory depot is reset, then the day is rebuilt
    // without it.
    DayPlanSettings::clearDepot();
    _depot.reset();
    emit settingsChanged();
    _rebuild();
}

QString DayPlansScreenContentState::saveTiming(const QString& startText, const QString& speedText,
                                               const QString& serviceText) {
    const QString refusal = DayPlanSettings::setTiming(startText, speedText, serviceText);
    if (!refusal.isEmpty())
        return refusal;
    _timing = DayPlanSettings::timing();
    emit settingsChanged();
    // Timing does not enter the solve, so the current order is kept and only the schedule is
    // redrawn.
    _show(_order, _manual);
    return {};
}

// ---- Loading

QCoro::Task<> DayPlansScreenContentState::_loadReferences() {
    // A newer load raises the generation, so an older load that finishes later changes nothing.
    const quint64 generation = ++_referencesGeneration;
    _isLoadingReferences = true;
    _referencesError.clear();
    emit referencesChanged();
    auto guard = lifeGuard(this);
    // Failures from either request and from the missing-service throw all end up in `failure`, so
    // there is one path for errors.
    std::exception_ptr failure;
    std::optional<QList<VisitDefinition>> definitions;
    std::optional<QList<MachineType>> types;
    try {
        ApiService* api = controller()->apiService();
        if (!api)
            throw PlanningError(QStringLiteral("ApiService is not registered"));
        // Both requests are started before either is awaited.
        auto definitionsResult = awaitSettled(api->getVisitDefinitions(), failure);
        auto typesResult = awaitSettled(api->getMachineTypes(), failure);
        definitions = co_await definitionsResult;
        types = co_await typesResult;
    } catch (...) {
        failure = std::current_exception();
    }
    // A stale or orphaned load returns without touching any state; the newer load clears the
    // loading flag itself.
    if (!guard || generation != _referencesGeneration)
        co_return;
    if (failure) {
        // On failure the previous definitions and type names stay in use.
        _referencesError = errorText(failure);
    } else {
        _definitions.clear();
        for (const VisitDefinition& d : *definitions)
            _definitions.insert(d.visitId, d);
        _typeNames.clear();
        for (const MachineType& t : *types)
            _typeNames.insert(t.machineTypeId, t.name);
    }
    // The loading flag is cleared on success and on failure alike, and the rebuild then uses the
    // new references.
    _isLoadingReferences = false;
    emit referencesChanged();
    _rebuild();
}

// ---- Day sheets

QString DayPlansScreenContentState::daySheetsFileName() const {
    const auto& state = controller()->state();
    // Without a state the name becomes "day-sheets-.pdf".
    return QStringLiteral("day-sheets-%1.pdf").arg(state ? weekLabel(state->week()) : QString());
}

QCoro::Task<bool> DayPlansScreenContentState::_printDaySheets(QString path) {
    // Only one set of day sheets is written at a time.
    if (_printing) {
        SnackBar::instance().show(QCoreApplication::translate("DayPlansScreenContent", "The day sheets are being written"), SnackBar::Info);
        co_return false;
    }
    const auto& current = controller()->state();
    if (!current || _isLoadingReferences) {
        SnackBar::instance().show(RoutePlanningController::weekNotLoadedMessage(), SnackBar::Info);
        co_return false;
    }
    if (path.startsWith(QLatin1String("file:")))
        path = QUrl(path).toLocalFile();
    const PlanningState state = *current; // the snapshot printed, whatever loads meanwhile
    const bool past = state.isPastWeek();
    // Depot and timing are copied, so a change to the settings during the solves below does not
    // mix into the pages.
    const std::optional<Depot> depot = _depot;
    const DayTiming timing = _timing;
    _printing = true;
    emit isPrintingChanged();
    auto guard = lifeGuard(this);
    QList<DaySheetPage> pages;
    for (const Operator& op : state.operators()) {
        if (!state.getRouteForOperator(op.employeeId))
            continue;
        for (int day = 0; day < 7; ++day) {
            const DaySelection selection = selectDayStops(state, _definitions, _typeNames, op.employeeId, day);
            if (selection.stops.isEmpty())
                continue;
            const DayKey key{state.week(), op.employeeId, day};
            QStringList order;
            // Kept orders go through reconciliation, which may write them back. Days without a
            // kept order are solved one by one, each with its own flag that nothing raises.
            if (const auto kept = _keptOrder(key, selection.stops, nullptr)) {
                order = kept->clientIds;
            } else {
                order = co_await solveInBackground(selection.stops, depot, std::make_shared<std::atomic<bool>>(false));
                // If the object is gone, printing stops and returns false without touching any
                // member.
                if (!guard)
                    co_return false;
                if (!past)
                    _keep(key, order, false);
            }
            // The page date is the Monday of the printed ISO week plus the day index.
            pages.append({op.name, isoWeekMonday(state.year(), state.weekNumber()).addDays(day), depot, timing,
                          orderedStops(selection.stops, order)});
        }
    }
    // The PDF is not attempted when there are no pages.
    const bool written = !pages.isEmpty() && writeDaySheetsPdf(pages, path);
    _printing = false;
    emit isPrintingChanged();
    if (pages.isEmpty())
        SnackBar::instance().show(QCoreApplication::translate("DayPlansScreenContent", "No operator has stops this week"), SnackBar::Info);
    else if (!written)
        SnackBar::instance().show(AppSharedLocalizations::error() + QStringLiteral(": ") + QCoreApplication::translate("DayPlansScreenContent", "Cannot write %1").arg(path),
                                  SnackBar::Error);
    // `printFinished` carries the path on success and an empty string otherwise.
    emit printFinished(written ? path : QString());
    co_return written;
}

} // namespace tournel
