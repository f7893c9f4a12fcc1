#pragma once

// Who is in the planning weeks built at scale: 5000 clients with 4 machines each and 50
// operators, named the same way by every planning benchmark. Where the clients stand and which
// routes hold what differs from one benchmark to the next, so each one lays that out itself.

#include "model/Client.h"
#include "model/Machine.h"
#include "model/Operator.h"

#include <QList>
#include <QString>

namespace tournel::bench {

inline constexpr int kClients = 5000;
inline constexpr int kMachinesPerClient = 4;
inline constexpr int kOperators = 50;

inline Operator weekOperator(int o) {
    return Operator{QStringLiteral("emp-operator%1").arg(o), QStringLiteral("Operator %1").arg(o)};
}

/// The client's id and name only.
inline Client weekClient(int c) {
    Client client;
    client.clientId = QStringLiteral("client-boulangeriepayet%1").arg(c);
    client.name = QStringLiteral("Boulangerie Payet %1").arg(c);
    return client;
}

/// Machine `m` of client number `c` (serials follow one another across clients).
inline Machine weekMachine(const Client& client, int c, int m) {
    Machine machine;
    machine.serialNumber = QStringLiteral("KT-%1").arg(100000 + c * kMachinesPerClient + m);
    machine.clientId = client.clientId;
    return machine;
}

} // namespace tournel::bench
