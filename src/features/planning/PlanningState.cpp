#include "PlanningState.h"

#include "OperatorColors.h"

namespace tournel {

namespace {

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
    // Read through const references: a list still shared with the caller is never copied.
    const QList<Operator>& ops = lists->operators;
    const QList<Client>& cs = lists->clients;
    const QList<Machine>& ms = lists->machines;
    // The first record wins when an identifier repeats.
    lists->operatorPositions = StringIndex(ops.size(), [&](qsizetype i) { return QStringView(ops[i].employeeId); });
    lists->clientPositions = StringIndex(cs.size(), [&](qsizetype i) { return QStringView(cs[i].clientId); });

    // The machines of each client, grouped by the client's position in two passes.
    std::vector<qint32> owner(size_t(ms.size()), -1);
    std::vector<qint32>& start = lists->clientMachineStart;
    start.assign(size_t(cs.size()) + 1, 0);
    const auto clientKey = [&](qsizetype i) { return QStringView(cs[i].clientId); };
    for (qsizetype i = 0; i < ms.size(); ++i) {
        const std::optional<QString>& clientId = ms[i].clientId;
        if (!clientId || clientId->isEmpty())
            continue;
        const qsizetype p = lists->clientPositions.find(*clientId, clientKey);
        if (p < 0) {
            lists->orphanMachines[*clientId].append(i);
            continue;
        }
        owner[size_t(i)] = qint32(p);
        ++start[size_t(p) + 1];
    }
    for (size_t p = 1; p < start.size(); ++p)
        start[p] += start[p - 1];
    lists->clientMachines.resize(size_t(start.back()));
    std::vector<qint32> next(start.begin(), start.end() - 1);
    for (qsizetype i = 0; i < ms.size(); ++i)
        if (owner[size_t(i)] >= 0)
            lists->clientMachines[size_t(next[size_t(owner[size_t(i)])]++)] = qint32(i);
    return lists;
}

std::shared_ptr<const PlanningState::Week> PlanningState::_indexWeek(int year, int weekNumber,
                                                                    QList<RouteModel> routes) {
    auto week = std::make_shared<Week>();
    week->year = year;
    week->weekNumber = weekNumber;
    week->routes = std::move(routes);
    const QList<RouteModel>& rs = week->routes;
    qsizetype links = 0, clientLinks = 0;
    for (const RouteModel& r : rs) {
        links += r.machineIds.size();
        clientLinks += r.clientIds.size();
    }
    week->serialEntries.reserve(size_t(links));
    week->clientEntries.reserve(size_t(clientLinks));
    for (qsizetype i = 0; i < rs.size(); ++i) {
        const RouteModel& r = rs[i];
        for (qsizetype k = 0; k < r.machineIds.size(); ++k)
            week->serialEntries.push_back({qint32(i), qint32(k)});
        for (qsizetype k = 0; k < r.clientIds.size(); ++k)
            week->clientEntries.push_back({qint32(i), qint32(k)});
        if (r.employeeId && !r.employeeId->isEmpty()) {
            week->assignedOperators.insert(*r.employeeId);
            if (!week->routeByOperator.contains(*r.employeeId))
                week->routeByOperator.insert(*r.employeeId, i);
        }
    }

    // Each serial's first entry in the index; the later routes holding it chained behind it
    // (a serial listed twice in one route counts once for that route).
    const Week& w = *week;
    const auto serialKey = [&w](qsizetype i) { return w.serialAt(i); };
    week->serials = StringIndex(links);
    week->nextHolder.assign(size_t(links), -1);
    std::vector<qint32> lastHolder(size_t(links), -1);
    for (qsizetype i = 0; i < links; ++i) {
        const qsizetype first = week->serials.insert(i, serialKey);
        if (first == i) {
            lastHolder[size_t(i)] = qint32(i);
            continue;
        }
        qint32& last = lastHolder[size_t(first)];
        if (w.serialEntries[size_t(last)].route == w.serialEntries[size_t(i)].route)
            continue;
        week->nextHolder[size_t(last)] = qint32(i);
        last = qint32(i);
    }
    week->clients = StringIndex(clientLinks, [&w](qsizetype i) { return w.clientAt(i); });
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

QSet<QString> PlanningState::assignedMachineIds() const {
    QSet<QString> out;
    out.reserve(_week->serials.size());
    for (qsizetype i = 0; i < qsizetype(_week->serialEntries.size()); ++i)
        out.insert(_week->serialAt(i).toString());
    return out;
}

QSet<QString> PlanningState::assignedClientIds() const {
    QSet<QString> out;
    out.reserve(_week->clients.size());
    for (qsizetype i = 0; i < qsizetype(_week->clientEntries.size()); ++i)
        out.insert(_week->clientAt(i).toString());
    return out;
}

bool PlanningState::isClientAssigned(const QString& clientId) const {
    const Week& w = *_week;
    return w.clients.find(clientId, [&w](qsizetype i) { return w.clientAt(i); }) >= 0;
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
    const QList<Machine>& ms = machines();
    const auto key = [&ms](qsizetype i) { return QStringView(ms[i].serialNumber); };
    if (!_lists->machinePositions)
        _lists->machinePositions.emplace(ms.size(), key);
    const qsizetype p = _lists->machinePositions->find(serial, key);
    return p < 0 ? nullptr : &ms[p];
}

const Client* PlanningState::clientById(const QString& clientId) const {
    const QList<Client>& cs = clients();
    const qsizetype p = _lists->clientPositions.find(clientId, [&cs](qsizetype i) { return QStringView(cs[i].clientId); });
    return p < 0 ? nullptr : &cs[p];
}

QList<const Machine*> PlanningState::machinesOfClient(const QString& clientId) const {
    QList<const Machine*> out;
    const QList<Client>& cs = clients();
    const qsizetype p = _lists->clientPositions.find(clientId, [&cs](qsizetype i) { return QStringView(cs[i].clientId); });
    if (p < 0) {
        for (qsizetype i : _lists->orphanMachines.value(clientId))
            out.append(&machines()[i]);
        return out;
    }
    const qint32 from = _lists->clientMachineStart[size_t(p)], to = _lists->clientMachineStart[size_t(p) + 1];
    out.reserve(to - from);
    for (qint32 k = from; k < to; ++k)
        out.append(&machines()[_lists->clientMachines[size_t(k)]]);
    return out;
}

const RouteModel* PlanningState::firstRouteWithMachine(const QString& serial) const {
    const qsizetype first = _week->firstHolder(serial);
    return first < 0 ? nullptr : &routes()[_week->serialEntries[size_t(first)].route];
}

QList<const RouteModel*> PlanningState::routesWithMachine(const QString& serial) const {
    QList<const RouteModel*> out;
    for (qsizetype i = _week->firstHolder(serial); i >= 0; i = _week->nextHolder[size_t(i)])
        out.append(&routes()[_week->serialEntries[size_t(i)].route]);
    return out;
}

qsizetype PlanningState::operatorPosition(const QString& operatorId) const {
    const QList<Operator>& ops = operators();
    return _lists->operatorPositions.find(operatorId, [&ops](qsizetype i) { return QStringView(ops[i].employeeId); });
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
