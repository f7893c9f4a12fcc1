#pragma once

// One operator's day as a drive: the order of its stops (optimised by the solver, or kept from
// an earlier session and brought up to date with the route), and the distances and times along
// it. Distances are great-circle distances between the clients' coordinates.

#include "DayStops.h"
#include "routing/TourSolver.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <optional>

namespace tournel {

/// The company's warehouse, where the vans start and come back.
struct Depot {
    QString name;
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const Depot&, const Depot&) = default;
};

/// The settings of the times along a day.
struct DayTiming {
    int startMinutes = 8 * 60;          ///< leaving the depot (or reaching the first stop)
    double speedKmh = 30;               ///< average driving speed
    double serviceMinutesPerMachine = 10;

    friend bool operator==(const DayTiming&, const DayTiming&) = default;
};

/// The distances between the depot (index 0, when there is one) and the stops (in list order).
routing::DistanceMatrix dayDistances(const QList<DayStop>& stops, const std::optional<Depot>& depot);

/// The solver's order of the stops' client ids: a closed tour from the depot and back, or an
/// open path without depot. `maxKicks` bounds the search so that the answer is the same on every
/// machine unless the budget runs out first.
QStringList optimiseDayOrder(const QList<DayStop>& stops, const std::optional<Depot>& depot,
                             std::chrono::milliseconds budget, const std::atomic<bool>* cancel = nullptr,
                             std::uint64_t seed = 1);
/// The kick bound used for the day plans.
constexpr long long kDayPlanMaxKicks = 20000;

/// A kept order brought up to date with the day's stops: the kept clients still there stay in
/// their order, and each new one goes where it lengthens the drive least (in the stops' order).
struct ReconciledOrder {
    QStringList clientIds;
    int added = 0;
    int removed = 0;
    bool changed() const { return added > 0 || removed > 0; }
};
ReconciledOrder reconcileOrder(const QStringList& kept, const QList<DayStop>& stops, const std::optional<Depot>& depot);

/// The stops in the given order of client ids (ids that are not stops are skipped, stops that
/// the order misses follow in their own order).
QList<DayStop> orderedStops(const QList<DayStop>& stops, const QStringList& clientIds);

/// Distances and times along the ordered stops.
struct DaySchedule {
    struct Leg {
        double legKm = 0;         ///< from the previous stop (or the depot)
        double cumulativeKm = 0;
        int arrivalMinutes = 0;   ///< minutes after midnight (may pass 24 h)
        int departureMinutes = 0;
    };
    QList<Leg> legs;
    double returnKm = 0;          ///< last stop back to the depot (0 without depot)
    double totalKm = 0;
    int endMinutes = 0;           ///< back at the depot, or leaving the last stop
    int totalMinutes = 0;
};
DaySchedule scheduleDay(const QList<DayStop>& ordered, const std::optional<Depot>& depot, const DayTiming& timing);

/// "08:05" for 485 minutes; past midnight the hours go on (24:10).
QString clockText(int minutes);
/// "12.3" kilometres, one decimal, C locale.
QString kmText(double km);
/// "2 h 05" or "45 min".
QString durationText(int minutes);

} // namespace tournel
