#include "RoutePlanningController.h"

#include "AwaitAll.h"
#include "api/ApiService.h"
#include "api/ConnectionError.h"
#include "async/Guard.h"
#include "feedback/OfflineService.h"
#include "services/Services.h"
#include "week/IsoWeek.h"

#include <QJSEngine>
#include <QSet>

#include <vector>

namespace tournel {

using planning_detail::awaitAll;
using planning_detail::awaitSettled;

// Every awaited task is first held in a named variable and then awaited: GCC 12 mishandles
// temporaries (arguments of class type) that live inside a co_await expression and corrupts
// the heap when they are destroyed.

QString RoutePlanningController::noPreviousRoutesMessage() {
    return QStringLiteral("Aucune route trouvée pour la semaine précédente");
}
QString RoutePlanningController::noPreviousVanStockMessage() {
    return QStringLiteral("Aucun stock van trouvé pour la semaine précédente");
}
QString RoutePlanningController::noRouteForOperatorMessage() {
    return QStringLiteral("Aucune route trouvée pour cet opérateur");
}
QString RoutePlanningController::uninitialisedMessage() {
    return QStringLiteral("État non initialisé");
}
QString RoutePlanningController::busyMessage() {
    return QStringLiteral("Une autre opération est en cours");
}
QString RoutePlanningController::weekNotLoadedMessage() {
    return QStringLiteral("La semaine affichée n'est pas encore chargée");
}

RoutePlanningController::RoutePlanningController(QObject* parent)
    : RoutePlanningController(nullptr, parent) {}

RoutePlanningController::RoutePlanningController(ApiService* api, QObject* parent)
    : QObject(parent), _api(api) {
    const IsoWeek current = currentPlanningWeek();
    _selectedYear = current.year;
    _selectedWeek = current.week;
    connect(&_offline, &PanelOffline::reloadRequested, this, &RoutePlanningController::refresh);
    connect(&OfflineService::instance(), &OfflineService::offlineChanged, this,
            &RoutePlanningController::_emitDerived);
}

RoutePlanningController::~RoutePlanningController() = default;

RoutePlanningController* RoutePlanningController::ensure() {
    Services& services = Services::instance();
    if (auto* existing = services.find<RoutePlanningController>())
        return existing;
    auto* controller = services.registerService(new RoutePlanningController(static_cast<QObject*>(nullptr)));
    controller->onInit();
    return controller;
}

RoutePlanningController* RoutePlanningController::create(QQmlEngine*, QJSEngine*) {
    RoutePlanningController* controller = ensure();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

ApiService* RoutePlanningController::apiService() const {
    if (_api)
        return _api;
    return Services::instance().find<ApiService>();
}

ApiService& RoutePlanningController::_requireApi() const {
    ApiService* api = apiService();
    if (!api)
        throw PlanningError(QStringLiteral("ApiService is not registered"));
    return *api;
}

bool RoutePlanningController::isLoading() const {
    return _loadRunning || _write == Write::blocking;
}

bool RoutePlanningController::lastErrorIsConnectionError() const {
    return _lastError && isConnectionError(_lastError);
}

int RoutePlanningController::lastErrorType() const {
    if (!_lastError)
        return int(ConnectionErrorType::serverUnavailable);
    return int(ConnectionErrorRule::_detectErrorType(_lastError));
}

QString RoutePlanningController::writeRefusal() const {
    if (_loadRunning || _write != Write::none)
        return busyMessage();
    if (OfflineService::instance().offline())
        return OfflineService::instance().writeBlockedText();
    if (!_state || _state->year() != _selectedYear || _state->weekNumber() != _selectedWeek)
        return weekNotLoadedMessage();
    return {};
}

PlanningFigures RoutePlanningController::figures() const {
    return _state ? planningFigures(*_state) : PlanningFigures{};
}

QList<PlanningAction> RoutePlanningController::dashboardActions() const {
    if (!_state)
        return {};
    return tournel::dashboardActions(_state->isPastWeek(), _state->hasExistingRoutes());
}

QList<int> RoutePlanningController::_dashboardActionsForQml() const {
    QList<int> out;
    for (PlanningAction a : dashboardActions())
        out.append(int(a));
    return out;
}

// ---- Observable values

void RoutePlanningController::_emitDerived() {
    if (const bool loading = isLoading(); loading != _shownLoading) {
        _shownLoading = loading;
        emit isLoadingChanged();
    }
    if (const bool can = canWrite(); can != _shownCanWrite) {
        _shownCanWrite = can;
        emit canWriteChanged();
    }
}

void RoutePlanningController::_setErrorMessage(const QString& message) {
    if (_errorMessage == message)
        return;
    _errorMessage = message;
    emit errorMessageChanged();
}

void RoutePlanningController::_setLastError(std::exception_ptr error) {
    if (!_lastError && !error)
        return;
    _lastError = std::move(error);
    emit lastErrorChanged();
}

void RoutePlanningController::_setState(PlanningState state) {
    _state = std::move(state);
    emit stateChanged();
    _emitDerived();
}

void RoutePlanningController::_beginWrite(Write kind) {
    _write = kind;
    emit isWritingChanged();
    _emitDerived();
}

void RoutePlanningController::_endWrite() {
    _write = Write::none;
    emit isWritingChanged();
    _emitDerived();
}

QString RoutePlanningController::_refuseWrite() {
    const QString refusal = writeRefusal();
    if (!refusal.isEmpty())
        emit writeRefused(refusal);
    return refusal;
}

// ---- Selection

void RoutePlanningController::selectOperator(const QString& operatorId) {
    if (_selectedOperatorId == operatorId)
        return;
    _selectedOperatorId = operatorId;
    emit selectedOperatorIdChanged();
}

void RoutePlanningController::selectClient(const QString& clientId) {
    if (_selectedClientId == clientId)
        return;
    _selectedClientId = clientId;
    emit selectedClientIdChanged();
}

void RoutePlanningController::setViewMode(ViewMode mode) {
    if (_viewMode == mode)
        return;
    _viewMode = mode;
    emit viewModeChanged();
}

QCoro::Task<> RoutePlanningController::selectWeek(int year, int week) {
    if (_selectedYear != year) {
        _selectedYear = year;
        emit selectedYearChanged();
    }
    if (_selectedWeek != week) {
        _selectedWeek = week;
        emit selectedWeekChanged();
    }
    _emitDerived();
    return loadWeekData();
}

QCoro::Task<> RoutePlanningController::nextWeek() {
    const IsoWeek next = nextPlanningWeek(_selectedYear, _selectedWeek);
    return selectWeek(next.year, next.week);
}

QCoro::Task<> RoutePlanningController::previousWeek() {
    const IsoWeek previous = previousPlanningWeek(_selectedYear, _selectedWeek);
    return selectWeek(previous.year, previous.week);
}

void RoutePlanningController::refresh() { loadWeekData(); }
void RoutePlanningController::goToWeek(int year, int week) { selectWeek(year, week); }
void RoutePlanningController::goToPreviousWeek() { previousWeek(); }
void RoutePlanningController::goToNextWeek() { nextWeek(); }
void RoutePlanningController::startResetWeek() { resetWeek(); }
void RoutePlanningController::startCopyFromPreviousWeek() { copyFromPreviousWeek(); }
void RoutePlanningController::startCopyVanStockFromPreviousWeek(const QString& operatorId) {
    copyVanStockFromPreviousWeek(operatorId);
}

// ---- Loading

QCoro::Task<> RoutePlanningController::onInit() {
    return loadWeekData();
}

QCoro::Task<> RoutePlanningController::loadWeekData() {
    const quint64 generation = ++_loadGeneration;
    const int year = _selectedYear;
    const int week = _selectedWeek;
    _loadRunning = true;
    _setErrorMessage({});
    _setLastError(nullptr);
    _emitDerived();

    auto guard = lifeGuard(this);
    std::exception_ptr failure;
    std::optional<PlanningState> loaded;
    const SnapshotTrace trace = _offline.beginLoad(apiService());
    try {
        ApiService& api = _requireApi();
        // The four requests are in flight together.
        auto operatorsRequest = api.getOperators(trace);
        auto clientsRequest = api.getClients(trace);
        auto machinesRequest = api.getMachines(trace);
        auto routesRequest = api.getRoutesByWeek(year, week, trace);
        auto operatorsResult = awaitSettled(std::move(operatorsRequest), failure);
        auto clientsResult = awaitSettled(std::move(clientsRequest), failure);
        auto machinesResult = awaitSettled(std::move(machinesRequest), failure);
        auto routesResult = awaitSettled(std::move(routesRequest), failure);
        auto operators = co_await operatorsResult;
        auto clients = co_await clientsResult;
        auto machines = co_await machinesResult;
        auto routes = co_await routesResult;
        if (!failure)
            loaded.emplace(year, week, std::move(*operators), std::move(*clients), std::move(*machines),
                           std::move(*routes));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return;
    if (generation != _loadGeneration)
        co_return;  // a later load was requested: its answer is the one shown
    _offline.endLoad(trace, !failure);
    if (failure) {
        _setLastError(failure);
        _setErrorMessage(errorText(failure));
    } else {
        _setState(std::move(*loaded));
    }
    _loadRunning = false;
    _emitDerived();
}

// ---- Attributions

QCoro::Task<> RoutePlanningController::saveAttributions(PendingChanges changes) {
    if (changes.isEmpty() || !_state)
        co_return;
    if (const QString refusal = _refuseWrite(); !refusal.isEmpty())
        throw WriteRefused(refusal);
    _beginWrite(Write::blocking);
    _setErrorMessage({});

    // The snapshot the changes were made on; every step works on it, whatever is loaded meanwhile.
    std::optional<PlanningState> working = _state;
    QStringList detach;
    QList<QPair<QString, QStringList>> groups;  // operator, machines; by first appearance
    QHash<QString, qsizetype> groupOf;
    for (const auto& [serial, operatorId] : changes.entries()) {
        if (operatorId.isEmpty()) {
            detach.append(serial);
            continue;
        }
        auto it = groupOf.constFind(operatorId);
        if (it == groupOf.constEnd()) {
            groupOf.insert(operatorId, groups.size());
            groups.append({operatorId, {serial}});
        } else {
            groups[*it].second.append(serial);
        }
    }

    auto guard = lifeGuard(this);
    std::exception_ptr failure;
    try {
        ApiService& api = _requireApi();
        std::vector<QCoro::Task<>> removals;
        for (const QString& serial : detach) {
            for (const RouteModel* route : working->routesWithMachine(serial))
                removals.push_back(api.removeMachineFromRoute(route->routeId, serial));
        }
        auto detached = awaitAll(std::move(removals));
        co_await detached;
        if (!guard)
            co_return;
        for (const auto& group : groups) {
            auto assigned = _assignMachinesInternal(group.second, group.first, working);
            co_await assigned;
            if (!guard)
                co_return;
        }
        auto reload = loadWeekData();
        co_await reload;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return;
    if (failure) {
        _setErrorMessage(errorText(failure));
        _endWrite();
        std::rethrow_exception(failure);
    }
    _endWrite();
}

QCoro::Task<> RoutePlanningController::_assignMachinesInternal(QStringList machineIds, QString operatorId,
                                                               std::optional<PlanningState>& working) {
    if (machineIds.isEmpty() || !working)
        co_return;
    const PlanningState s = *working;
    auto guard = lifeGuard(this);
    auto routeRequest = _getOrCreateRoute(operatorId, working);
    const RouteModel r = co_await routeRequest;
    if (!guard)
        co_return;

    // Off every other route first, then onto the operator's route (also when already on it).
    std::vector<QCoro::Task<>> removals;
    for (const QString& serial : machineIds) {
        for (const RouteModel* route : s.routesWithMachine(serial)) {
            if (route->routeId != r.routeId)
                removals.push_back(_requireApi().removeMachineFromRoute(route->routeId, serial));
        }
    }
    auto movedAway = awaitAll(std::move(removals));
    co_await movedAway;
    if (!guard)
        co_return;

    std::vector<QCoro::Task<>> additions;
    for (const QString& serial : machineIds)
        additions.push_back(_requireApi().addMachineToRoute(r.routeId, serial));
    auto attached = awaitAll(std::move(additions));
    co_await attached;
    if (!guard)
        co_return;

    // The machines' clients, once each, in first-seen order, when not yet on the route. Routes
    // that lost a machine keep their client links.
    QStringList clientIds;
    QSet<QString> seen;
    for (const QString& serial : machineIds) {
        const Machine* machine = s.machineBySerial(serial);
        if (!machine || !machine->clientId || machine->clientId->isEmpty())
            continue;
        if (!seen.contains(*machine->clientId)) {
            seen.insert(*machine->clientId);
            clientIds.append(*machine->clientId);
        }
    }
    std::vector<QCoro::Task<>> links;
    for (const QString& clientId : clientIds) {
        if (!r.clientIds.contains(clientId))
            links.push_back(_requireApi().addClientToRoute(r.routeId, clientId));
    }
    auto linked = awaitAll(std::move(links));
    co_await linked;
}

QCoro::Task<RouteModel> RoutePlanningController::_getOrCreateRoute(QString operatorId,
                                                                   std::optional<PlanningState>& working) {
    if (!working)
        throw PlanningError(uninitialisedMessage());
    if (const RouteModel* existing = working->getRouteForOperator(operatorId))
        co_return *existing;
    // The route belongs to the week of the snapshot being edited, whatever week is selected now.
    const IsoWeek week = working->week();
    auto guard = lifeGuard(this);
    RouteCreate body{operatorId, week.year, week.week};
    auto request = _requireApi().createRoute(std::move(body));
    RouteModel created = co_await request;
    if (!guard)
        co_return created;
    QList<RouteModel> routes = working->routes();
    routes.append(created);
    working = working->copyWith(routes);
    // The shown snapshot gets the route too, unless another week has been loaded meanwhile.
    if (_state && _state->week() == week) {
        QList<RouteModel> shown = _state->routes();
        shown.append(created);
        _setState(_state->copyWith(std::move(shown)));
    }
    co_return created;
}

// ---- Reset and copy

QCoro::Task<> RoutePlanningController::resetWeek() {
    if (!_state)
        co_return;
    if (!_refuseWrite().isEmpty())
        co_return;
    _beginWrite(Write::blocking);
    const PlanningState snapshot = *_state;

    auto guard = lifeGuard(this);
    std::exception_ptr failure;
    try {
        for (const RouteModel& route : snapshot.routes()) {
            auto deletion = _requireApi().deleteRoute(route.routeId);
            co_await deletion;
            if (!guard)
                co_return;
        }
        auto reload = loadWeekData();
        co_await reload;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return;
    if (failure)
        _setErrorMessage(errorText(failure));
    _endWrite();
}

QCoro::Task<> RoutePlanningController::copyFromPreviousWeek() {
    if (!_refuseWrite().isEmpty())
        co_return;
    _beginWrite(Write::blocking);
    // The copy goes into the week of the loaded snapshot, fixed now: moving to another week while
    // it runs does not send its routes there.
    const PlanningState snapshot = *_state;
    const IsoWeek target = snapshot.week();
    const IsoWeek previous = previousPlanningWeek(target);

    auto guard = lifeGuard(this);
    std::exception_ptr failure;
    try {
        auto allRequest = _requireApi().getRoutes();
        const QList<RouteModel> all = co_await allRequest;
        if (!guard)
            co_return;
        QList<RouteModel> copied;
        for (const RouteModel& route : all) {
            if (route.year == previous.year && route.weekNumber == previous.week)
                copied.append(route);
        }
        if (copied.isEmpty()) {
            _setErrorMessage(noPreviousRoutesMessage());
            _endWrite();
            co_return;
        }
        for (const RouteModel& route : snapshot.routes()) {
            auto deletion = _requireApi().deleteRoute(route.routeId);
            co_await deletion;
            if (!guard)
                co_return;
        }
        for (const RouteModel& old : copied) {
            if (!old.employeeId || old.employeeId->isEmpty())
                continue;
            RouteCreate body{*old.employeeId, target.year, target.week};
            auto creation = _requireApi().createRoute(std::move(body));
            const RouteModel created = co_await creation;
            if (!guard)
                co_return;
            for (const QString& clientId : old.clientIds) {
                auto link = _requireApi().addClientToRoute(created.routeId, clientId);
                co_await link;
                if (!guard)
                    co_return;
            }
            for (const QString& serial : old.machineIds) {
                auto link = _requireApi().addMachineToRoute(created.routeId, serial);
                co_await link;
                if (!guard)
                    co_return;
            }
        }
        auto reload = loadWeekData();
        co_await reload;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return;
    if (failure)
        _setErrorMessage(errorText(failure));
    _endWrite();
}

// ---- Van stock

QCoro::Task<> RoutePlanningController::_saveVanStock(QString routeId, QList<VanStockItem> items) {
    auto guard = lifeGuard(this);
    std::exception_ptr failure;
    try {
        auto write = _requireApi().setVanStock(routeId, items);
        co_await write;
        if (!guard)
            co_return;
        auto reload = loadWeekData();
        co_await reload;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return;
    if (failure) {
        _setErrorMessage(errorText(failure));
        std::rethrow_exception(failure);
    }
}

QCoro::Task<> RoutePlanningController::saveVanStock(QString routeId, QList<VanStockItem> items) {
    if (const QString refusal = _refuseWrite(); !refusal.isEmpty())
        throw WriteRefused(refusal);
    _beginWrite(Write::quiet);
    auto guard = lifeGuard(this);
    std::exception_ptr failure;
    try {
        auto save = _saveVanStock(std::move(routeId), std::move(items));
        co_await save;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return;
    _endWrite();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<std::optional<QList<VanStockItem>>> RoutePlanningController::copyVanStockFromPreviousWeek(QString operatorId) {
    std::optional<QList<VanStockItem>> written;
    if (!_refuseWrite().isEmpty())
        co_return written;
    _beginWrite(Write::quiet);
    const PlanningState snapshot = *_state;
    const IsoWeek previous = previousPlanningWeek(snapshot.week());

    auto guard = lifeGuard(this);
    std::exception_ptr failure;
    try {
        auto allRequest = _requireApi().getRoutes();
        const QList<RouteModel> all = co_await allRequest;
        if (!guard)
            co_return written;
        const RouteModel* source = nullptr;
        for (const RouteModel& route : all) {
            if (route.year == previous.year && route.weekNumber == previous.week &&
                route.employeeId == operatorId) {
                source = &route;
                break;
            }
        }
        QString refusal;
        if (!source || source->vanStock.isEmpty())
            refusal = noPreviousVanStockMessage();
        else if (!snapshot.getRouteForOperator(operatorId))
            refusal = noRouteForOperatorMessage();
        if (!refusal.isEmpty()) {
            _setErrorMessage(refusal);
            _endWrite();
            co_return written;
        }
        const QList<VanStockItem> copied = source->vanStock;
        auto save = _saveVanStock(snapshot.getRouteForOperator(operatorId)->routeId, copied);
        co_await save;
        written = copied;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return written;
    if (failure)
        _setErrorMessage(errorText(failure));
    _endWrite();
    co_return written;
}

QCoro::Task<QList<VanStockItem>> RoutePlanningController::getPreviousWeekVanStock(QString operatorId) {
    const IsoWeek displayed = _state ? _state->week() : selectedIsoWeek();
    const IsoWeek previous = previousPlanningWeek(displayed);
    ApiService& api = _requireApi();
    // Nothing of the controller is touched after the answer arrives.
    auto allRequest = api.getRoutes();
    const QList<RouteModel> all = co_await allRequest;
    for (const RouteModel& route : all) {
        if (route.year == previous.year && route.weekNumber == previous.week && route.employeeId == operatorId)
            co_return route.vanStock;
    }
    co_return QList<VanStockItem>{};
}

QCoro::Task<> RoutePlanningController::saveVanStockBatch(VanStockBatch stocks) {
    if (const QString refusal = _refuseWrite(); !refusal.isEmpty())
        throw WriteRefused(refusal);
    _beginWrite(Write::blocking);
    _setErrorMessage({});
    auto guard = lifeGuard(this);
    std::exception_ptr failure;
    try {
        for (const auto& [routeId, items] : stocks) {
            auto write = _requireApi().setVanStock(routeId, items);
            co_await write;
            if (!guard)
                co_return;
        }
        auto reload = loadWeekData();
        co_await reload;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return;
    _endWrite();
    if (failure) {
        _setErrorMessage(errorText(failure));
        std::rethrow_exception(failure);
    }
}

} // namespace tournel
