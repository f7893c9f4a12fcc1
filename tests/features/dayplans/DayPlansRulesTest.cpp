// The rules of the day plans without a server: which clients are stops on a day, which are not
// placed and why, a kept order brought up to date, and the distances and times along a day.

#include "DayRoute.h"
#include "DayStops.h"

#include <gtest/gtest.h>

using namespace tournel;

namespace {

Client client(const char* id, std::optional<QString> visit, bool coords = true, double lon = 55.3) {
    Client c;
    c.clientId = QString::fromLatin1(id);
    c.name = QStringLiteral("Client ") + c.clientId;
    c.address = QStringLiteral("1 rue du Port");
    c.visitId = std::move(visit);
    if (coords) {
        c.latitude = -21.0;
        c.longitude = lon;
    }
    return c;
}

VisitDefinition visit(const char* id, const char* type, QList<int> days) {
    VisitDefinition v;
    v.visitId = QString::fromLatin1(id);
    v.type = QString::fromLatin1(type);
    v.selectedDays = std::move(days);
    return v;
}

Machine machine(const char* serial, const char* clientId) {
    Machine m;
    m.serialNumber = QString::fromLatin1(serial);
    m.clientId = QString::fromLatin1(clientId);
    m.machineTypeId = QStringLiteral("mt-a");
    return m;
}

QStringList ids(const QList<DayStop>& stops) {
    QStringList out;
    for (const DayStop& s : stops)
        out << s.clientId;
    return out;
}

DayStop stopAt(const char* id, double lat, double lon, int machines = 1) {
    DayStop s;
    s.clientId = QString::fromLatin1(id);
    s.latitude = lat;
    s.longitude = lon;
    for (int i = 0; i < machines; ++i)
        s.machines.append({QStringLiteral("M%1").arg(i), QString()});
    return s;
}

} // namespace

namespace tournel {
void PrintTo(const NotPlacedClient& c, std::ostream* os) {
    *os << c.clientId.toStdString() << "/" << int(c.reason);
}
} // namespace tournel

TEST(DayStops, DaysTwiceAndNotPlaced) {
    QHash<QString, VisitDefinition> defs;
    for (const VisitDefinition& v : {visit("v-mon-wed", "timesPerWeek", {0, 2}), visit("v-twice", "twiceDaily", {0, 1}),
                                     visit("v-none", "timesPerWeek", {}), visit("v-broken", "timesPerWeek", {9})})
        defs.insert(v.visitId, v);
    Client deleted = client("c-deleted", QStringLiteral("v-mon-wed"));
    deleted.deletedAt = QStringLiteral("2026-01-01T00:00:00Z");
    const QList<Client> clients = {client("c-monwed", QStringLiteral("v-mon-wed")),
                                   client("c-twice", QStringLiteral("v-twice")),
                                   client("c-nocoords", QStringLiteral("v-mon-wed"), false),
                                   client("c-novisit", std::nullopt),
                                   client("c-unknownvisit", QStringLiteral("v-gone")),
                                   client("c-nodays", QStringLiteral("v-none")),
                                   client("c-broken", QStringLiteral("v-broken")),
                                   deleted,
                                   client("c-elsewhere", QStringLiteral("v-mon-wed"))};
    RouteModel route;
    route.routeId = QStringLiteral("r");
    route.employeeId = QStringLiteral("emp-a");
    for (const char* id : {"c-twice", "c-monwed", "c-nocoords", "c-novisit", "c-unknownvisit", "c-nodays", "c-broken",
                           "c-deleted", "c-missing", "c-twice"})
        route.clientIds << QString::fromLatin1(id);
    // Two machines at c-monwed, one of them on the route; c-elsewhere is on no route of emp-a.
    route.machineIds = {QStringLiteral("M1"), QStringLiteral("M3")};
    const PlanningState state(2026, 12, {Operator{QStringLiteral("emp-a"), QStringLiteral("A")}}, clients,
                              {machine("M1", "c-monwed"), machine("M2", "c-monwed"), machine("M3", "c-twice")},
                              {route});
    const QHash<QString, QString> types{{QStringLiteral("mt-a"), QStringLiteral("Espresso")}};

    const QList<NotPlacedClient> everyDay = {
        {QStringLiteral("c-novisit"), QStringLiteral("Client c-novisit"), NotPlacedReason::NoVisitDay},
        {QStringLiteral("c-unknownvisit"), QStringLiteral("Client c-unknownvisit"), NotPlacedReason::NoVisitDay},
        {QStringLiteral("c-nodays"), QStringLiteral("Client c-nodays"), NotPlacedReason::NoVisitDay},
        {QStringLiteral("c-broken"), QStringLiteral("Client c-broken"), NotPlacedReason::NoVisitDay},
        {QStringLiteral("c-deleted"), QStringLiteral("Client c-deleted"), NotPlacedReason::DeletedClient},
        {QStringLiteral("c-missing"), QStringLiteral("c-missing"), NotPlacedReason::UnknownClient},
    };
    const NotPlacedClient noCoords{QStringLiteral("c-nocoords"), QStringLiteral("Client c-nocoords"),
                                   NotPlacedReason::NoCoordinates};
    const struct {
        int day;
        QStringList stops;
        bool noCoordsListed;
    } cases[] = {
        {0, {"c-twice", "c-monwed"}, true},
        {1, {"c-twice"}, false},
        {2, {"c-monwed"}, true},
        {6, {}, false},
    };
    for (const auto& c : cases) {
        const DaySelection s = selectDayStops(state, defs, types, QStringLiteral("emp-a"), c.day);
        EXPECT_EQ(ids(s.stops), c.stops) << c.day;
        QList<NotPlacedClient> expected = everyDay;
        if (c.noCoordsListed)
            expected.insert(0, noCoords);
        EXPECT_EQ(s.notPlaced, expected) << c.day;
    }
    const DaySelection monday = selectDayStops(state, defs, types, QStringLiteral("emp-a"), 0);
    EXPECT_TRUE(monday.stops[0].twice);
    EXPECT_FALSE(monday.stops[1].twice);
    // Only the route's machines of the client.
    ASSERT_EQ(monday.stops[1].machines.size(), 1);
    EXPECT_EQ(monday.stops[1].machines[0].serial, QStringLiteral("M1"));
    EXPECT_EQ(monday.stops[1].machines[0].type, QStringLiteral("Espresso"));
    EXPECT_EQ(stopCountsPerDay(state, defs, QStringLiteral("emp-a")), (std::array<int, 7>{2, 1, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(selectDayStops(state, defs, types, QStringLiteral("emp-b"), 0).stops.isEmpty());
}

TEST(DayRoute, KeptOrderBroughtUpToDate) {
    // Stops along the equator, 0.1 degree apart: a, b, c, d at longitudes 0.1 .. 0.4.
    const QList<DayStop> stops = {stopAt("a", 0, 0.1), stopAt("c", 0, 0.3), stopAt("d", 0, 0.4),
                                  stopAt("b", 0, 0.2)};
    const Depot depot{QStringLiteral("Dépôt"), 0, 0};
    const struct {
        QStringList kept;
        std::optional<Depot> depot;
        QStringList order;
        int added, removed;
    } cases[] = {
        // Nothing changed.
        {{"d", "c", "b", "a"}, depot, {"d", "c", "b", "a"}, 0, 0},
        // "x" left the route; "b" is new and goes between a and c.
        {{"a", "x", "c", "d"}, depot, {"a", "b", "c", "d"}, 1, 1},
        // Without depot "a" is best at the start of the path.
        {{"b", "c", "d"}, std::nullopt, {"a", "b", "c", "d"}, 1, 0},
    };
    for (const auto& c : cases) {
        const ReconciledOrder r = reconcileOrder(c.kept, stops, c.depot);
        EXPECT_EQ(r.clientIds, c.order) << c.kept.join(',').toStdString();
        EXPECT_EQ(r.added, c.added);
        EXPECT_EQ(r.removed, c.removed);
    }
    // A kept order whose clients are all gone: every stop goes where it costs least, which on a
    // line from the depot makes a shortest round (out to 0.4 degree and back).
    const ReconciledOrder fresh = reconcileOrder({"x", "y"}, stops, depot);
    EXPECT_EQ(fresh.added, 4);
    EXPECT_EQ(fresh.removed, 2);
    EXPECT_NEAR(scheduleDay(orderedStops(stops, fresh.clientIds), depot, {}).totalKm, 8 * 11.119, 0.01);
    EXPECT_EQ(ids(orderedStops(stops, {"d", "zz", "a"})), (QStringList{"d", "a", "c", "b"}));
}

TEST(DayRoute, DepotAndOpenPathTimes) {
    // 0.1 degree of longitude on the equator is 11.12 km; at 60 km/h a kilometre is a minute.
    const QList<DayStop> ordered = {stopAt("a", 0, 0.1, 2), stopAt("b", 0, 0.2, 1)};
    const DayTiming timing{8 * 60, 60, 10};
    const DaySchedule withDepot = scheduleDay(ordered, Depot{QString(), 0, 0}, timing);
    ASSERT_EQ(withDepot.legs.size(), 2);
    EXPECT_NEAR(withDepot.legs[0].legKm, 11.12, 0.01);
    EXPECT_EQ(withDepot.legs[0].arrivalMinutes, 491);   // 08:11
    EXPECT_EQ(withDepot.legs[0].departureMinutes, 511);  // two machines
    EXPECT_EQ(withDepot.legs[1].arrivalMinutes, 522);
    EXPECT_NEAR(withDepot.legs[1].cumulativeKm, 22.24, 0.01);
    EXPECT_NEAR(withDepot.returnKm, 22.24, 0.01);
    EXPECT_NEAR(withDepot.totalKm, 44.48, 0.02);
    EXPECT_EQ(withDepot.endMinutes, 554);
    EXPECT_EQ(clockText(withDepot.endMinutes), QStringLiteral("09:14"));
    EXPECT_EQ(durationText(withDepot.totalMinutes), QStringLiteral("1 h 14"));

    const DaySchedule open = scheduleDay(ordered, std::nullopt, timing);
    EXPECT_EQ(open.legs[0].legKm, 0);
    EXPECT_EQ(open.legs[0].arrivalMinutes, 480);  // the day starts at the first stop
    EXPECT_EQ(open.returnKm, 0);
    EXPECT_NEAR(open.totalKm, 11.12, 0.01);
    EXPECT_EQ(open.endMinutes, 480 + 20 + 11 + 10);

    // The solver: the depot's round trip along the line, and the open path from one end.
    const QList<DayStop> shuffled = {stopAt("c", 0, 0.3), stopAt("a", 0, 0.1), stopAt("d", 0, 0.4), stopAt("b", 0, 0.2)};
    const QStringList round = optimiseDayOrder(shuffled, Depot{QString(), 0, 0}, std::chrono::milliseconds(50));
    EXPECT_NEAR(scheduleDay(orderedStops(shuffled, round), Depot{QString(), 0, 0}, timing).totalKm, 8 * 11.119, 0.01)
        << round.join(',').toStdString();
    const QStringList path = optimiseDayOrder(shuffled, std::nullopt, std::chrono::milliseconds(50));
    EXPECT_EQ(path, (QStringList{"a", "b", "c", "d"})); // begins with the end that comes first in the input
}
