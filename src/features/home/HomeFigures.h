#pragma once

// The home dashboard's figures: counts and data-quality warnings computed on the workstation
// from the four lists the panel loads. Pure functions, one pass over each list.

#include "model/Client.h"
#include "model/Machine.h"
#include "model/RouteModel.h"
#include "week/IsoWeek.h"

#include <QList>

namespace tournel {

/// What the clients card shows. A client counts once per rule; the three warnings may overlap.
struct ClientFigures {
    int total = 0;
    /// Clients whose machines have serial-number problems (the server's critical count > 0).
    int withSerialProblems = 0;
    /// Clients with a missing zone, visit frequency or GPS position (the clients list's rules,
    /// placeholders included), or with machines without a location.
    int withPlanningDataMissing = 0;
    /// Clients without phone or without e-mail.
    int withIncompleteContact = 0;
    friend bool operator==(const ClientFigures&, const ClientFigures&) = default;
};

/// What the machines card shows.
struct MachineFigures {
    int total = 0;
    int withoutClient = 0;
    int withoutLocation = 0;
    /// Serial numbers that are generated identifiers ("uid:...").
    int temporarySerials = 0;
    /// Distinct serial numbers (the text before the first ":") among the duplicates: "SN-1:2"
    /// and "SN-1:3" are one.
    int duplicateSerials = 0;
    friend bool operator==(const MachineFigures&, const MachineFigures&) = default;
};

/// What the routes card shows.
struct RouteFigures {
    /// All routes of all weeks.
    int total = 0;
    /// Routes without operator from the current week on (earlier weeks are over).
    int withoutOperator = 0;
    friend bool operator==(const RouteFigures&, const RouteFigures&) = default;
};

struct HomeFigures {
    ClientFigures clients;
    MachineFigures machines;
    RouteFigures routes;
    friend bool operator==(const HomeFigures&, const HomeFigures&) = default;
};

ClientFigures computeClientFigures(const QList<Client>& clients);
MachineFigures computeMachineFigures(const QList<Machine>& machines);
/// `currentWeek` is the planning week of today, taken when the figures are computed.
RouteFigures computeRouteFigures(const QList<RouteModel>& routes, IsoWeek currentWeek);

HomeFigures computeHomeFigures(const QList<Client>& clients, const QList<Machine>& machines,
                               const QList<RouteModel>& routes, IsoWeek currentWeek);

} // namespace tournel
