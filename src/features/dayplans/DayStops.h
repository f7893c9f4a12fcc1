#pragma once

// Which clients an operator visits on a day of the week: the clients of the operator's route
// whose visit frequency has that day among its selected days. A client visited twice a day is
// one stop marked as such. Clients of the route that cannot be placed on a day (no coordinates,
// no known visit day, unknown or deleted) are listed apart with the reason, never dropped.

#include "PlanningState.h"
#include "model/Records.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>

namespace tournel {

struct DayStop {
    struct MachineLine {
        QString serial;
        QString type; ///< the machine type's name, or its id when unknown, or ""
    };
    QString clientId;
    QString name;
    QString address;
    QString phone;
    double latitude = 0;
    double longitude = 0;
    /// The route's machines at this client.
    QList<MachineLine> machines;
    /// Visited twice on the day.
    bool twice = false;

    friend bool operator==(const DayStop&, const DayStop&) = default;
};

enum class NotPlacedReason {
    /// Visited on the day, but without latitude or longitude.
    NoCoordinates,
    /// No visit frequency, an unknown or invalid one, or one without selected days.
    NoVisitDay,
    /// The route names a client that the client list does not hold.
    UnknownClient,
    /// The client is in the bin.
    DeletedClient,
};

struct NotPlacedClient {
    QString clientId;
    QString name;
    NotPlacedReason reason;

    friend bool operator==(const NotPlacedClient&, const NotPlacedClient&) = default;
};

struct DaySelection {
    /// In the route's order of clients.
    QList<DayStop> stops;
    QList<NotPlacedClient> notPlaced;
};

/// The days of a client's visits: known when its frequency names at least one day.
struct VisitDays {
    QList<int> days;
    bool twice = false;
    bool known() const { return !days.isEmpty(); }
};

VisitDays visitDaysOf(const Client& client, const QHash<QString, VisitDefinition>& definitions);

/// The stops of `operatorId` on `day` (0 = Monday … 6 = Sunday) and the clients of the route
/// that are not placed on that day: those visited that day without coordinates, and on every
/// day those whose visit day is not known, which are unknown or deleted.
DaySelection selectDayStops(const PlanningState& state, const QHash<QString, VisitDefinition>& definitions,
                            const QHash<QString, QString>& machineTypeNames, const QString& operatorId, int day);

/// The number of stops of each day, Monday first.
std::array<int, 7> stopCountsPerDay(const PlanningState& state, const QHash<QString, VisitDefinition>& definitions,
                                    const QString& operatorId);

/// The reason in the interface language.
QString notPlacedReasonText(NotPlacedReason reason);

} // namespace tournel
