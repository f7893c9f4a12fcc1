/*
 * Builds the distance table of a day, asks the tour solver for an order, merges a kept order with
 * the current stops, and turns an ordered list into leg distances and clock times. When there is a
 * depot it is row 0 of the matrix and stop i is row i + 1; every function that maps between matrix
 * rows and stops subtracts that offset. optimiseDayOrder and reconcileOrder both work on
 * dayDistances, while scheduleDay measures its legs with haversineKm directly along the drive's
 * order. The text helpers format the schedule's minutes and kilometres.
 */
#include "DayRoute.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <limits>

namespace tournel {

routing::DistanceMatrix dayDistances(const QList<DayStop>& stops, const std::optional<Depot>& depot) {
    // With a depot and three stops, offset is 1 and n is 4: row 0 is the depot and row 2 is
    // stops[1].
    const int offset = depot ? 1 : 0;
    const int n = int(stops.size()) + offset;
    const auto lat = [&](int i) { return i < offset ? depot->latitude : stops[i - offset].latitude; };
    const auto lon = [&](int i) { return i < offset ? depot->longitude : stops[i - offset].longitude; };
    // The solver reads nothing but this matrix. A routing engine's table (road kilometres or
    // driving minutes between the same points, depot first) would be filled in here instead,
    // each pair set to the mean of its two directions since the solver orders symmetric rounds;
    // the schedule would then read its legs from the same table.
    return routing::DistanceMatrix::build(n, [&](int i, int j) { return routing::haversineKm(lat(i), lon(i), lat(j), lon(j)); });
}

QStringList optimiseDayOrder(const QList<DayStop>& stops, const std::optional<Depot>& depot,
                             std::chrono::milliseconds budget, const std::atomic<bool>* cancel, std::uint64_t seed) {
    // The tour starts at row 0: the depot for a closed tour, or the first listed stop for a free
    // path.
    routing::SolveOptions options;
    options.shape = depot ? routing::TourShape::ClosedTour : routing::TourShape::FreePath;
    options.start = 0;
    options.budget = budget;
    options.maxKicks = kDayPlanMaxKicks;
    options.seed = seed;
    options.cancel = cancel;
    const routing::SolveResult result = routing::solveTour(dayDistances(stops, depot), options);
    QStringList order;
    for (int i : result.order) {
        // Matrix rows are mapped back to stops; the depot's row becomes -1 and is dropped, so the
        // list holds client ids only.
        const int stop = depot ? i - 1 : i;
        if (stop >= 0)
            order << stops[stop].clientId;
    }
    return order;
}

QList<DayStop> orderedStops(const QList<DayStop>& stops, const QStringList& clientIds) {
    // A client id that appears twice in `stops` keeps the index of its last occurrence here.
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < stops.size(); ++i)
        index.insert(stops[i].clientId, i);
    QList<DayStop> result;
    QSet<qsizetype> used;
    for (const QString& id : clientIds) {
        const auto it = index.constFind(id);
        // An id that is not a stop, or that was already placed, adds nothing. For example, stops
        // [A, B, C] and ids [C, X, A, C] give C, A, then B from the loop below.
        if (it == index.constEnd() || used.contains(*it))
            continue;
        used.insert(*it);
        result.append(stops[*it]);
    }
    for (qsizetype i = 0; i < stops.size(); ++i)
        if (!used.contains(i))
            result.append(stops[i]);
    return result;
}

// Works in two passes: the kept ids still among the stops stay in their order, each missing or
// repeated id counting as removed; then every stop not placed is inserted, in the stops' order, at
// its cheapest position and counted as added. A stop inserted earlier is already part of the order
// when the next one is placed.
ReconciledOrder reconcileOrder(const QStringList& kept, const QList<DayStop>& stops, const std::optional<Depot>& depot) {
    QHash<QString, int> index; // client id -> row of the distance matrix
    const int offset = depot ? 1 : 0;
    for (qsizetype i = 0; i < stops.size(); ++i)
        index.insert(stops[i].clientId, int(i) + offset);
    const routing::DistanceMatrix d = dayDistances(stops, depot);

    ReconciledOrder result;
    QList<int> order; // matrix rows of the stops, in the drive's order
    QSet<int> placed;
    for (const QString& id : kept) {
        const auto it = index.constFind(id);
        if (it == index.constEnd() || placed.contains(*it)) {
            ++result.removed;
            continue;
        }
        placed.insert(*it);
        order.append(*it);
    }
    for (qsizetype i = 0; i < stops.size(); ++i) {
        const int row = int(i) + offset;
        if (placed.contains(row))
            continue;
        // The cheapest place: between two stops, or at either end (from and back to the depot
        // when there is one, an end of the path otherwise).
        double bestCost = std::numeric_limits<double>::infinity();
        qsizetype bestAt = order.size();
        // Cost of putting `row` between before and after: d(before,row) + d(row,after) −
        // d(before,after). At an end without depot only one leg counts, so with an empty order and
        // no depot the cost is 0 and the stop goes first. With a depot both ends join row 0.
        for (qsizetype at = 0; at <= order.size(); ++at) {
            const int before = at > 0 ? order[at - 1] : (depot ? 0 : -1);
            const int after = at < order.size() ? order[at] : (depot ? 0 : -1);
            double cost = 0;
            if (before >= 0)
                cost += d(before, row);
            if (after >= 0)
                cost += d(row, after);
            if (before >= 0 && after >= 0)
                cost -= d(before, after);
            // The small tolerance keeps the earliest position when two costs are equal.
            if (cost < bestCost - 1e-12) {
                bestCost = cost;
                bestAt = at;
            }
        }
        order.insert(bestAt, row);
        placed.insert(row);
        ++result.added;
    }
    for (int row : order)
        result.clientIds << stops[row - offset].clientId;
    return result;
}

DaySchedule scheduleDay(const QList<DayStop>& ordered, const std::optional<Depot>& depot, const DayTiming& timing) {
    DaySchedule schedule;
    // A speed of zero or below falls back to 30 km/h, so the division in drive() never divides by
    // zero.
    const double speed = timing.speedKmh > 0 ? timing.speedKmh : 30;
    const auto drive = [&](double km) { return km / speed * 60.0; };
    // The clock stays fractional and is rounded only when stored, so rounding does not add up over
    // the stops.
    double clock = timing.startMinutes;
    double total = 0;
    // Example: start 480, depot 5 km from the first stop at 30 km/h: arrival 490; with 2 machines
    // at 10 minutes each, departure 510. Without depot the first leg is 0 and the first arrival is
    // the start time.
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const DayStop& stop = ordered[i];
        double leg = 0;
        if (i > 0)
            leg = routing::haversineKm(ordered[i - 1].latitude, ordered[i - 1].longitude, stop.latitude, stop.longitude);
        else if (depot)
            leg = routing::haversineKm(depot->latitude, depot->longitude, stop.latitude, stop.longitude);
        total += leg;
        clock += drive(leg);
        DaySchedule::Leg out;
        out.legKm = leg;
        out.cumulativeKm = total;
        out.arrivalMinutes = int(std::lround(clock));
        clock += timing.serviceMinutesPerMachine * stop.machines.size();
        out.departureMinutes = int(std::lround(clock));
        schedule.legs.append(out);
    }
    // Without depot, or with no stops, no return leg is added and endMinutes is the last
    // departure, or the start time when the list is empty.
    if (depot && !ordered.isEmpty()) {
        schedule.returnKm = routing::haversineKm(ordered.last().latitude, ordered.last().longitude, depot->latitude,
                                                 depot->longitude);
        total += schedule.returnKm;
        clock += drive(schedule.returnKm);
    }
    schedule.totalKm = total;
    schedule.endMinutes = int(std::lround(clock));
    // Continuing the example with a 6 km return: 12 more minutes, end 522, total 42 minutes.
    schedule.totalMinutes = schedule.endMinutes - timing.startMinutes;
    return schedule;
}

QString clockText(int minutes) {
    // Negative minutes are shown as 00:00.
    minutes = std::max(0, minutes);
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString kmText(double km) {
    return QString::number(km, 'f', 1);
}

QString durationText(int minutes) {
    // Negative minutes are shown as 0 min; 60 gives "1 h 00".
    minutes = std::max(0, minutes);
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 h %2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace tournel
