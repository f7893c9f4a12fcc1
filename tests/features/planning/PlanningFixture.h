#pragma once

// The planning controller against an in-process stand-in holding a small, known plan:
//
//   operators emp-a, emp-b, emp-c, emp-d
//   clients   client-1 (M1, M2, M6), client-2 (M3), client-3 (M4); M5 has no client
//   2026-W10  rA10 (emp-a): client-1, M1, M2
//   2026-W09  rA9 (emp-a): client-2, M3, van stock item-x 2.5, item-y 4
//             a route without operator: client-1, M6
//             rB9 (emp-b): client-3, M4, no van stock
//             rC9 (emp-c): no links, van stock item-z 1

#include "DevServerFixture.h"
#include "RoutePlanningController.h"
#include "SeedPlanning.h"

#include <QStringList>

#include <memory>

namespace tournel::test {

class PlanningTest : public DevServerTest {
protected:
    std::unique_ptr<RoutePlanningController> controller;
    QStringList refusals;

    void SetUp() override {
        startServer(testOptions("none"));
        for (const char* id : {"emp-a", "emp-b", "emp-c", "emp-d"})
            sql("INSERT INTO operators (employee_id, name, device_name, last_sync_at) VALUES (?, ?, ?, ?)",
                id, std::string("Operator ") + id, "phone", devserver::Store::nowIso());
        for (const char* id : {"client-1", "client-2", "client-3"})
            sql("INSERT INTO clients (client_id, name, address, latitude, longitude) VALUES (?, ?, ?, ?, ?)",
                id, std::string("Client ") + id, "1 rue du Port", -21.0, 55.3);
        const std::pair<const char*, const char*> machines[] = {{"M1", "client-1"}, {"M2", "client-1"},
                                                                 {"M3", "client-2"}, {"M4", "client-3"},
                                                                 {"M6", "client-1"}};
        for (const auto& [serial, client] : machines)
            sql("INSERT INTO machines (serial_number, client_id) VALUES (?, ?)", serial, client);
        sql("INSERT INTO machines (serial_number) VALUES (?)", "M5");

        addRoute("rA10", "emp-a", 2026, 10, {"client-1"}, {"M1", "M2"});
        addRoute("rA9", "emp-a", 2026, 9, {"client-2"}, {"M3"}, {{"item-x", 2.5}, {"item-y", 4}});
        server->withStore([](devserver::Store& s) {
            devserver::addRouteWithoutOperator(s, 2026, 9, {"client-1"}, {"M6"});
        });
        addRoute("rB9", "emp-b", 2026, 9, {"client-3"}, {"M4"});
        addRoute("rC9", "emp-c", 2026, 9, {}, {}, {{"item-z", 1}});

        controller = makeController();
    }
    void TearDown() override { controller.reset(); }

    std::unique_ptr<RoutePlanningController> makeController() {
        auto c = std::make_unique<RoutePlanningController>(api.get());
        QObject::connect(c.get(), &RoutePlanningController::writeRefused,
                         [this](const QString& message) { refusals << message; });
        return c;
    }

    template <class... A>
    void sql(const char* statement, const A&... args) {
        server->withStore([&](devserver::Store& s) { s.db().run(statement, args...); });
    }

    void addRoute(const char* id, const char* employee, int year, int week,
                  std::vector<std::string> clients, std::vector<std::string> machines,
                  std::vector<std::pair<std::string, double>> stock = {}) {
        sql("INSERT INTO routes (route_id, company_id, employee_id, year, week_number) VALUES (?, ?, ?, ?, ?)",
            id, "lagon-distribution", employee, year, week);
        int p = 0;
        for (const auto& c : clients)
            sql("INSERT INTO route_clients (route_id, client_id, position) VALUES (?, ?, ?)", id, c, p++);
        p = 0;
        for (const auto& m : machines)
            sql("INSERT INTO route_machines (route_id, machine_id, position) VALUES (?, ?, ?)", id, m, p++);
        p = 0;
        for (const auto& [item, qty] : stock)
            sql("INSERT INTO van_stock (route_id, item_id, loaded_quantity, position) VALUES (?, ?, ?, ?)", id,
                item, qty, p++);
    }

    void load(int year, int week) {
        run(controller->selectWeek(year, week));
        ASSERT_TRUE(controller->hasState());
        ASSERT_EQ(controller->state()->week(), (IsoWeek{year, week}));
    }

    void clearLog() { server->requests().clear(); }
    /// The requests received, "METHOD /path" without the "/api/admin" prefix; GETs only when asked.
    QStringList requests(bool withReads = false) {
        QStringList out;
        for (const auto& r : server->requests().entries()) {
            if (!withReads && r.method == "GET")
                continue;
            out << QString::fromStdString(r.method + " " + r.path.substr(std::string("/api/admin").size()));
        }
        return out;
    }
    /// The body of the n-th request with that method and path.
    devserver::Json bodyOf(const std::string& method, const std::string& path, int n = 0) {
        for (const auto& r : server->requests().entries()) {
            if (r.method == method && r.path == "/api/admin" + path && n-- == 0)
                return devserver::Json::parse(r.body);
        }
        return {};
    }

    QList<RouteModel> serverRoutes(int year, int week) { return run(api->getRoutesByWeek(year, week)); }
    const RouteModel* shownRoute(const char* employee) {
        return controller->state()->getRouteForOperator(QString::fromLatin1(employee));
    }
};

inline std::string lines(const QStringList& list) {
    return "\n  " + list.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace tournel::test
