/*
 * Turns one operator's route from the planning state into the stops of a weekday plus the clients
 * that cannot be placed, and counts stops for each weekday. Both walk the route's client ids
 * through walkRoute, which reports each id once, and read visit days through visitDaysOf, which
 * resolves the client's visit id against the loaded definitions. selectDayStops tests its reasons
 * in a fixed order and keeps the route's order for the stops; stopCountsPerDay applies the same
 * exclusions but only counts.
 */
#include "DayStops.h"

#include "visits/VisitFrequency.h"

#include <QCoreApplication>

#include <stdexcept>

namespace tournel {

// The result stays empty, meaning no known day, when the client has no or an empty visit id, when
// the id is absent from the definitions, or when the definition fails toFrequency with
// invalid_argument.
VisitDays visitDaysOf(const Client& client, const QHash<QString, VisitDefinition>& definitions) {
    VisitDays result;
    if (!client.visitId || client.visitId->isEmpty())
        return result;
    const auto it = definitions.constFind(*client.visitId);
    if (it == definitions.constEnd())
        return result;
    try {
        const VisitFrequency frequency = it->toFrequency();
        result.days = frequency.selectedDays();
        result.twice = frequency.type() == FrequencyType::twiceDaily;
    } catch (const std::invalid_argument&) {
        // A stored definition that breaks the rules names no day that can be trusted.
    }
    return result;
}

namespace {

// Does nothing when the operator has no route. A client listed twice in the route is passed on
// once, at its first position.
template <class OnClient>
void walkRoute(const PlanningState& state, const QString& operatorId, OnClient&& onClient) {
    const RouteModel* route = state.getRouteForOperator(operatorId);
    if (!route)
        return;
    QSet<QString> seen;
    for (const QString& clientId : route->clientIds) {
        if (seen.contains(clientId))
            continue;
        seen.insert(clientId);
        onClient(*route, clientId, state.clientById(clientId));
    }
}

} // namespace

DaySelection selectDayStops(const PlanningState& state, const QHash<QString, VisitDefinition>& definitions,
                            const QHash<QString, QString>& machineTypeNames, const QString& operatorId, int day) {
    DaySelection selection;
    walkRoute(state, operatorId, [&](const RouteModel& route, const QString& clientId, const Client* client) {
        if (!client) {
            // A client missing from the client list is shown under its id, since no name is
            // available.
            selection.notPlaced.append({clientId, clientId, NotPlacedReason::UnknownClient});
            return;
        }
        if (client->deletedAt) {
            selection.notPlaced.append({clientId, client->name, NotPlacedReason::DeletedClient});
            return;
        }
        const VisitDays visits = visitDaysOf(*client, definitions);
        if (!visits.known()) {
            selection.notPlaced.append({clientId, client->name, NotPlacedReason::NoVisitDay});
            return;
        }
        // The day test comes before the coordinate test: a client visited on other days only is
        // silently skipped, and a client without coordinates is listed only on the days it is
        // visited. Unknown, deleted and dayless clients come earlier, so they are listed on every
        // day.
        if (!visits.days.contains(day))
            return;
        if (!client->latitude || !client->longitude) {
            selection.notPlaced.append({clientId, client->name, NotPlacedReason::NoCoordinates});
            return;
        }
        DayStop stop;
        stop.clientId = clientId;
        stop.name = client->name;
        stop.address = client->address;
        stop.phone = client->phone.value_or(QString());
        stop.latitude = *client->latitude;
        stop.longitude = *client->longitude;
        stop.twice = visits.twice;
        // Only the machines whose serial the route names are listed, each with its type's name
        // when known and its id otherwise.
        for (const Machine* machine : state.machinesOfClient(clientId)) {
            if (!route.machineIds.contains(machine->serialNumber))
                continue;
            const QString typeId = machine->machineTypeId.value_or(QString());
            stop.machines.append({machine->serialNumber, machineTypeNames.value(typeId, typeId)});
        }
        selection.stops.append(stop);
    });
    return selection;
}

std::array<int, 7> stopCountsPerDay(const PlanningState& state, const QHash<QString, VisitDefinition>& definitions,
                                    const QString& operatorId) {
    std::array<int, 7> counts{};
    walkRoute(state, operatorId, [&](const RouteModel&, const QString&, const Client* client) {
        // These are selectDayStops' exclusions; a day outside 0–6 is ignored so that counts is
        // never indexed out of range.
        if (!client || client->deletedAt || !client->latitude || !client->longitude)
            return;
        for (int d : visitDaysOf(*client, definitions).days)
            if (d >= 0 && d < 7)
                ++counts[d];
    });
    return counts;
}

QString notPlacedReasonText(NotPlacedReason reason) {
    switch (reason) {
    case NotPlacedReason::NoCoordinates:
        return QCoreApplication::translate("DayPlans", "No GPS coordinates");
    case NotPlacedReason::NoVisitDay:
        return QCoreApplication::translate("DayPlans", "No known visit day");
    case NotPlacedReason::UnknownClient:
        return QCoreApplication::translate("DayPlans", "Unknown client");
    case NotPlacedReason::DeletedClient:
        return QCoreApplication::translate("DayPlans", "Client in the bin");
    }
    // A value outside the listed reasons gives an empty text.
    return {};
}

} // namespace tournel
