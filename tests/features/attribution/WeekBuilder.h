/*
 * Builders that return plain values for attribution tests, each filled in one call. week() and
 * route() stamp the same year and week numbers, so a built route always falls in the built week.
 * Clients get a fixed address and default coordinates, and a deleted flag, on clients or machines,
 * sets a fixed deletedAt timestamp.
 */
#pragma once

// Small builders for attribution snapshots in tests: operators, clients, machines and routes
// of one week (2026-W10), built in a line each.

#include "PlanningState.h"

#include <QStringList>

#include <optional>

namespace tournel::test {

// Display name is "Operator " followed by the id, e.g. "Operator a".
inline Operator op(const char* id) {
    return Operator{QString::fromLatin1(id), QStringLiteral("Operator ") + QString::fromLatin1(id)};
}

inline Client client(const char* id, std::optional<double> lat = 45.0, std::optional<double> lon = 5.0,
                     bool deleted = false) {
    Client c;
    c.clientId = QString::fromLatin1(id);
    c.name = QStringLiteral("Client ") + c.clientId;
    c.address = QStringLiteral("1 rue du Port");
    c.latitude = lat;
    c.longitude = lon;
    if (deleted)
        c.deletedAt = QStringLiteral("2026-01-01T00:00:00Z");
    return c;
}

// A null clientId leaves the machine without a client.
inline Machine machine(const char* serial, const char* clientId, bool deleted = false) {
    Machine m;
    m.serialNumber = QString::fromLatin1(serial);
    if (clientId)
        m.clientId = QString::fromLatin1(clientId);
    if (deleted)
        m.deletedAt = QStringLiteral("2026-01-01T00:00:00Z");
    return m;
}

// Passing std::nullopt as employee gives a route with no operator.
inline RouteModel route(const char* id, std::optional<QString> employee, QStringList clients,
                        QStringList machines) {
    RouteModel r;
    r.routeId = QString::fromLatin1(id);
    r.employeeId = std::move(employee);
    r.year = 2026;
    r.weekNumber = 10;
    r.clientIds = std::move(clients);
    r.machineIds = std::move(machines);
    return r;
}

inline PlanningState week(QList<Operator> operators, QList<Client> clients, QList<Machine> machines,
                          QList<RouteModel> routes = {}) {
    return PlanningState(2026, 10, std::move(operators), std::move(clients), std::move(machines),
                         std::move(routes));
}

} // namespace tournel::test
