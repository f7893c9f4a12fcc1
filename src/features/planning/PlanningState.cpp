#include "PlanningState.h"

#include "OperatorColors.h"

namespace tournel {

namespace {

/// Keeps the first position of a key.
void insertFirst(QHash<QString, qsizetype>& index, const QString& key, qsizetype position) {
    if (!index.contains(key))
        index.insert(key, position);
}

bool hasCoords(const Client& c) {
    return c.latitude.has_value() && c.longitude.has_value();
}

} // namespace

PlanningState::PlanningState()
    : _lists(std::make_shared<const Lists>()), _week(std::make_shared<const Week>()) {}

PlanningState::PlanningState(int year, int weekNumber, QList<Operator> operators, QList<Client> clients,
                             QList<Machine> machines, QList<RouteModel> routes)
    : _lists(_indexLists(std::move(operators), std::move(clients), std::move(machines))),
      _week(_indexWeek(year, weekNumber, std::move(routes))) {}

PlanningState::PlanningState(std::shared_ptr<const Lists> lists, std::shared_ptr<const Week> week,
                             PendingChanges pending)
    : _lists(std::move(lists)), _week(std::move(week)), _pending(std::move(pending)) {}

std::shared_ptr<const PlanningState::Lists> PlanningState::_indexLists(QList<Operator> operators,
                                                                      QList<Client> clients,
                                                                      QList<Machine> machines) {
    auto lists = std::make_shared<Lists>();
    lists->operators = std::move(operators);
    lists->clients = std::move(clients);
    lists->machines = std::move(machines);
    lists->operatorPositions.reserve(lists->operators.size());
    lists->clientPositions.reserve(lists->clients.size());
    lists->machinePositions.reserve(lists->machines.size());
    // The first record wins when an identifier repeats.
    for (qsizetype i = 0; i < lists->operators.size(); ++i)
        insertFirst(lists->operatorPositions, lists->operators[i].employeeId, i);
    for (qsizetype i = 0; i < lists->clients.size(); ++i)
        insertFirst(lists->clientPositions, lists->clients[i].clientId, i);
    for (qsizetype i = 0; i < lists->machines.size(); ++i) {
        const Machine& m = lists->machines[i];
        insertFirst(lists->machinePositions, m.serialNumber, i);
        if (m.clientId && !m.clientId->isEmpty())
            lists->machinesByClient[*m.clientId].append(i);
    }
    return lists;
}

std::shared_ptr<const PlanningState::Week> PlanningState::_indexWeek(int year, int weekNumber,
                                                                    QList<RouteModel> routes) {
    auto week = std::make_shared<Week>();
    week->year = year;
    week->weekNumber = weekNumber;
    week->routes = std::move(routes);
    qsizetype links = 0;
    for (const RouteModel& r : week->routes)
        links += r.machineIds.size();
    week->routesByMachine.reserve(links);
    week->assignedMachines.reserve(links);
    for (qsizetype i = 0; i < week->routes.size(); ++i) {
        const RouteModel& r = week->routes[i];
        for (const QString& serial : r.machineIds) {
            RouteIndexes& holders = week->routesByMachine[serial];
            if (holders.isEmpty() || holders.back() != i)  // a serial listed twice in one route
                holders.append(i);
            week->assignedMachines.insert(serial);
        }
        for (const QString& client : r.clientIds)
            week->assignedClients.insert(client);
        if (r.employeeId && !r.employeeId->isEmpty()) {
            week->assignedOperators.insert(*r.employeeId);
            insertFirst(week->routeByOperator, *r.employeeId, i);
        }
    }
    return week;
}

bool PlanningState::isPastWeek(std::optional<QDate> today) const {
    return week() < currentPlanningWeek(today);
}

QList<Client> PlanningState::clientsWithCoords() const {
    QList<Client> out;
    for (const Client& c : clients())
        if (hasCoords(c))
            out.append(c);
    return out;
}

QList<Client> PlanningState::clientsWithoutCoords() const {
    QList<Client> out;
    for (const Client& c : clients())
        if (!hasCoords(c))
            out.append(c);
    return out;
}

const RouteModel* PlanningState::getRouteForOperator(const QString& operatorId) const {
    auto it = _week->routeByOperator.constFind(operatorId);
    return it == _week->routeByOperator.constEnd() ? nullptr : &routes()[*it];
}

PlanningState PlanningState::copyWith(QList<RouteModel> routes) const {
    return PlanningState(_lists, _indexWeek(year(), weekNumber(), std::move(routes)), _pending);
}

PlanningState PlanningState::withPendingChanges(PendingChanges pending) const {
    return PlanningState(_lists, _week, std::move(pending));
}

const Machine* PlanningState::machineBySerial(const QString& serial) const {
    auto it = _lists->machinePositions.constFind(serial);
    return it == _lists->machinePositions.constEnd() ? nullptr : &machines()[*it];
}

const Client* PlanningState::clientById(const QString& clientId) const {
    auto it = _lists->clientPositions.constFind(clientId);
    return it == _lists->clientPositions.constEnd() ? nullptr : &clients()[*it];
}

QList<const Machine*> PlanningState::machinesOfClient(const QString& clientId) const {
    QList<const Machine*> out;
    auto it = _lists->machinesByClient.constFind(clientId);
    if (it == _lists->machinesByClient.constEnd())
        return out;
    out.reserve(it->size());
    for (qsizetype i : *it)
        out.append(&machines()[i]);
    return out;
}

const RouteModel* PlanningState::firstRouteWithMachine(const QString& serial) const {
    auto it = _week->routesByMachine.constFind(serial);
    return it == _week->routesByMachine.constEnd() ? nullptr : &routes()[it->front()];
}

QList<const RouteModel*> PlanningState::routesWithMachine(const QString& serial) const {
    QList<const RouteModel*> out;
    auto it = _week->routesByMachine.constFind(serial);
    if (it == _week->routesByMachine.constEnd())
        return out;
    for (qsizetype i : *it)
        out.append(&routes()[i]);
    return out;
}

qsizetype PlanningState::operatorPosition(const QString& operatorId) const {
    return _lists->operatorPositions.value(operatorId, -1);
}

std::optional<QString> PlanningState::effectiveOperatorOf(const QString& serial) const {
    return effectiveOperatorOf(serial, _pending);
}

std::optional<QString> PlanningState::effectiveOperatorOf(const QString& serial,
                                                          const PendingChanges& pending) const {
    if (const QString* value = pending.find(serial)) {
        if (value->isEmpty())
            return std::nullopt;
        return *value;
    }
    const RouteModel* route = firstRouteWithMachine(serial);
    if (!route || !route->employeeId || route->employeeId->isEmpty())
        return std::nullopt;
    return route->employeeId;
}

QString PlanningState::effectiveOperator(const QString& serial) const {
    return effectiveOperatorOf(serial).value_or(QString());
}

QColor PlanningState::operatorColor(const QString& operatorId) const {
    return operatorColorAt(operatorPosition(operatorId));
}

} // namespace tournel
