#pragma once

// Who is in the planning weeks built at scale: `benchScale()` clients (5000 unless told) with 4
// machines each and one operator per hundred clients (at least 50), named the same way by every
// planning benchmark. Where the clients stand and which
// routes hold what differs from one benchmark to the next, so each one lays that out itself.

#include "BenchScale.h"
#include "model/Client.h"
#include "model/Machine.h"
#include "model/Operator.h"

#include <QList>
#include <QString>

namespace tournel::bench {

inline const int kClients = benchScale();
inline constexpr int kMachinesPerClient = 4;
inline const int kOperators = scaleOperators();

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
