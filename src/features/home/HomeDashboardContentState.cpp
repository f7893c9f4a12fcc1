#include "HomeDashboardContentState.h"

#include "async/Guard.h"
#include "l10n/Retranslation.h"
#include "services/Services.h"
#include "week/IsoWeek.h"

#include <exception>

namespace tournel {

HomeDashboardContentState::HomeDashboardContentState(QObject* parent) : QObject(parent) {
    // The warnings' sentences follow the interface language.
    connect(Retranslation::instance(), &Retranslation::changed, this,
            &HomeDashboardContentState::badgesChanged);
    connect(&_offline, &PanelOffline::reloadRequested, this, &HomeDashboardContentState::reload);
}

HomeDashboardContentState::~HomeDashboardContentState() = default;

ApiService* HomeDashboardContentState::apiService() const {
    if (_apiOverride)
        return _apiOverride;
    return Services::instance().find<ApiService>();
}

QVariantList HomeDashboardContentState::clientBadges() const {
    return HomeBadges::toVariantList(HomeBadges::clientCard(_figures.clients));
}

QVariantList HomeDashboardContentState::machineBadges() const {
    return HomeBadges::toVariantList(HomeBadges::machineCard(_figures.machines));
}

QVariantList HomeDashboardContentState::routeBadges() const {
    return HomeBadges::toVariantList(HomeBadges::routeCard(_figures.routes));
}

void HomeDashboardContentState::componentComplete() {
    reload();
}

void HomeDashboardContentState::reload() {
    loadData();
}

QCoro::Task<> HomeDashboardContentState::loadData() {
    const quint64 generation = ++_loadGeneration;
    _setLoading(true);
    _setFailure({});
    ApiService* api = apiService();
    if (!api) {
        _setFailure(FailureRule::missingApi());
        _setLoading(false);
        emit loaded();
        co_return;
    }

    // After every answer: the panel is still open and no later load was requested.
    auto guard = lifeGuard(this);
    const auto current = [&] { return guard && generation == _loadGeneration; };
    QList<Operator> operators;
    HomeFigures figures;
    std::exception_ptr failure;
    const SnapshotTrace trace = _offline.beginLoad(api);
    try {
        auto operatorsTask = api->getOperators(trace);
        operators = co_await operatorsTask;
        if (!current())
            co_return;
        auto clientsTask = api->getClients(trace);
        const QList<Client> clients = co_await clientsTask;
        if (!current())
            co_return;
        auto machinesTask = api->getMachines(trace);
        const QList<Machine> machines = co_await machinesTask;
        if (!current())
            co_return;
        auto routesTask = api->getRoutes(trace);
        const QList<RouteModel> routes = co_await routesTask;
        if (!current())
            co_return;
        figures = computeHomeFigures(clients, machines, routes, currentPlanningWeek(_today));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!current())
        co_return;  // closed, or a later load was requested: that one reports
    _offline.endLoad(trace, !failure);
    if (failure) {
        // The figures of the last good load stay, hidden behind the error.
        _setFailure(FailureRule::of(failure));
    } else {
        _operators.setOperators(std::move(operators));
        if (!(figures == _figures)) {
            _figures = figures;
            emit figuresChanged();
            emit badgesChanged();
        }
    }
    _setLoading(false);
    emit loaded();
}

void HomeDashboardContentState::_setLoading(bool on) {
    if (_loading == on)
        return;
    _loading = on;
    emit loadingChanged();
    _updateContentShown();
}

void HomeDashboardContentState::_setFailure(const FailureInfo& failure) {
    if (_failure == failure)
        return;
    _failure = failure;
    emit failureChanged();
    _updateContentShown();
}

void HomeDashboardContentState::_updateContentShown() {
    if (contentShown() == _contentShown)
        return;
    _contentShown = contentShown();
    emit contentShownChanged();
}

} // namespace tournel
