// Each home figure's rule on small lists where a looser or stricter rule would count
// differently.

#include "HomeFigures.h"

#include <gtest/gtest.h>

using namespace tournel;

namespace {

Client completeClient(const char* id) {
    Client c;
    c.clientId = QString::fromLatin1(id);
    c.name = c.clientId;
    c.zoneId = QStringLiteral("zone-nord");
    c.visitId = QStringLiteral("visit-1x-lundi");
    c.phone = QStringLiteral("0262 11 22 33");
    c.email = QStringLiteral("a@b.re");
    c.latitude = -20.9;
    c.longitude = 55.5;
    return c;
}

TEST(HomeFigures, ClientRules) {
    struct Case {
        const char* name;
        void (*change)(Client&);
        int serial, planning, contact;
    };
    const Case cases[] = {
        {"complete", [](Client&) {}, 0, 0, 0},
        {"only GPS missing (longitude)", [](Client& c) { c.longitude.reset(); }, 0, 1, 0},
        {"only GPS missing (latitude)", [](Client& c) { c.latitude.reset(); }, 0, 1, 0},
        // The placeholders count as missing, as in the clients list's badges.
        {"zone placeholder", [](Client& c) { c.zoneId = QStringLiteral("zone-default"); }, 0, 1, 0},
        {"visit placeholder", [](Client& c) { c.visitId = QStringLiteral("0xDefault"); }, 0, 1, 0},
        {"empty zone", [](Client& c) { c.zoneId = QString(""); }, 0, 1, 0},
        {"absent visit", [](Client& c) { c.visitId.reset(); }, 0, 1, 0},
        {"zone of spaces", [](Client& c) { c.zoneId = QStringLiteral("  "); }, 0, 0, 0},
        {"machine without location", [](Client& c) { c.frictionMachineCount = 1; }, 0, 1, 0},
        {"machines with ID issues", [](Client& c) { c.criticalMachineCount = 2; }, 1, 0, 0},
        {"email absent", [](Client& c) { c.email.reset(); }, 0, 0, 1},
        {"phone empty", [](Client& c) { c.phone = QString(""); }, 0, 0, 1},
        {"everything missing, counted once per rule",
         [](Client& c) {
             c = Client{};
             c.criticalMachineCount = 1;
             c.frictionMachineCount = 3;
         },
         1, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Client c = completeClient("client-a");
        k.change(c);
        const ClientFigures f = computeClientFigures({c, completeClient("client-b")});
        EXPECT_EQ(f, (ClientFigures{2, k.serial, k.planning, k.contact}));
    }
}

Machine machine(const char* serial, std::optional<QString> client = QStringLiteral("client-a"),
                std::optional<QString> location = QStringLiteral("site:client-a:accueil")) {
    Machine m;
    m.serialNumber = QString::fromLatin1(serial);
    m.machineTypeId = QStringLiteral("mt-krea");
    m.clientId = std::move(client);
    m.locationId = std::move(location);
    return m;
}

TEST(HomeFigures, MachineRules) {
    const QList<Machine> machines = {
        machine("SN-1:2"),
        machine("SN-1:3"),  // the same serial as the one above: one duplicate
        machine("SN-2:2"),
        machine("UID:7"),   // case-sensitive: a duplicate of "UID"
        machine("uid:"),    // a generated identifier, not a duplicate
        machine("uid:mt-x:generic:default"),
        machine("SN-3"),
        machine("SN-4", QString(""), std::nullopt),
        machine("SN-5", std::nullopt, QString("")),
        machine("SN-6", QStringLiteral("client-b"), QStringLiteral(" ")),
    };
    const MachineFigures f = computeMachineFigures(machines);
    EXPECT_EQ(f.total, 10);
    EXPECT_EQ(f.duplicateSerials, 3);  // SN-1, SN-2, UID
    EXPECT_EQ(f.temporarySerials, 2);
    EXPECT_EQ(f.withoutClient, 2);
    EXPECT_EQ(f.withoutLocation, 2);

    // Machines A:1, A:2 and B:1 give two duplicate serials.
    EXPECT_EQ(computeMachineFigures({machine("A:1"), machine("A:2"), machine("B:1")}).duplicateSerials, 2);
}

RouteModel route(int year, int week, std::optional<QString> employee) {
    RouteModel r;
    r.routeId = QStringLiteral("route-%1-w%2").arg(year).arg(week);
    r.year = year;
    r.weekNumber = week;
    r.employeeId = std::move(employee);
    return r;
}

TEST(HomeFigures, RoutesWithoutOperatorFromTheCurrentWeekOn) {
    const QList<RouteModel> routes = {
        route(2025, 1, std::nullopt),  route(2025, 2, QString("")),   route(2025, 52, std::nullopt),
        route(2026, 1, std::nullopt),  route(2026, 52, std::nullopt), route(2026, 53, QString("")),
        route(2027, 1, std::nullopt),  route(2027, 1, QStringLiteral("emp-1")),
        route(2028, 10, std::nullopt),
    };
    struct Case {
        QDate today;
        int expected;
    };
    const Case cases[] = {
        {QDate(2025, 1, 5), 8},    // Sunday of 2025-W01: every route without operator counts
        {QDate(2025, 1, 6), 7},    // Monday of 2025-W02: 2025-W01 is over
        {QDate(2026, 12, 30), 3},  // 2026-W53: 2026-W53, 2027-W01 and 2028-W10 count
        {QDate(2027, 1, 1), 3},    // still 2026-W53, in the next calendar year
        {QDate(2027, 1, 4), 2},    // 2027-W01: 2026-W53 is over
        {QDate(2028, 1, 1), 1},    // 2027-W52: only 2028-W10 is left
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.today.toString(Qt::ISODate).toStdString());
        const RouteFigures f = computeRouteFigures(routes, currentPlanningWeek(k.today));
        EXPECT_EQ(f.total, 9);
        EXPECT_EQ(f.withoutOperator, k.expected);
    }
}

} // namespace
