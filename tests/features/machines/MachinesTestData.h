#pragma once

// A small machines sample on an empty stand-in, the notices shown, and lookups of the stored
// machines.

#include "DevServerFixture.h"
#include "feedback/SnackBar.h"
#include "model/Machine.h"

#include <QStringList>

#include <optional>

namespace tournel::test {

class MachinesServerTest : public DevServerTest {
protected:
    QStringList notices;
    QMetaObject::Connection noticeConnection;

    void SetUp() override {
        startServer(testOptions("none"));
        noticeConnection = QObject::connect(&SnackBar::instance(), &SnackBar::shown,
                                            [this](const QString& text, int, int) { notices << text; });
    }
    void TearDown() override { QObject::disconnect(noticeConnection); }

    void addMachine(const QString& serial, std::optional<QString> type, std::optional<QString> client,
                    std::optional<QString> location) {
        run(api->createMachine(MachineCreate{serial, std::move(type), std::move(client), std::move(location)}));
    }

    /// Types Krea and Old (deleted); clients Alpha (locations Accueil and Cave, deleted) and
    /// Beta (none), Gamma (deleted); machines:
    ///   SN-4471      Krea, Alpha, Accueil
    ///   AB-9         Old, Alpha, Cave
    ///   SN-4471:2    Krea, Beta           (saved as SN-4471: the server added the suffix)
    ///   uid:mt-default:generic:default    (nothing)
    ///   X-1          ghost type, ghost client, ghost location
    ///   DEL-1        Krea, Alpha          (deleted)
    ///   G-1          Krea, Gamma
    void addSample() {
        run(api->createMachineType({QStringLiteral("mt-krea"), QStringLiteral("Krea"), {}}));
        run(api->createMachineType({QStringLiteral("mt-old"), QStringLiteral("Old"), {}}));
        for (const auto& [id, name] : {std::pair{"client-a", "Alpha"}, std::pair{"client-b", "Beta"},
                                      std::pair{"client-g", "Gamma"}}) {
            ClientCreate c;
            c.clientId = QLatin1String(id);
            c.name = QLatin1String(name);
            c.address = QStringLiteral("1 rue");
            run(api->createClient(c));
        }
        run(api->createClientLocation(QStringLiteral("client-a"),
                                {QStringLiteral("site:client-a:accueil"), QStringLiteral("client-a"),
                                 QStringLiteral("Accueil")}));
        run(api->createClientLocation(QStringLiteral("client-a"),
                                {QStringLiteral("site:client-a:cave"), QStringLiteral("client-a"),
                                 QStringLiteral("Cave")}));
        addMachine(QStringLiteral("SN-4471"), QStringLiteral("mt-krea"), QStringLiteral("client-a"),
                   QStringLiteral("site:client-a:accueil"));
        addMachine(QStringLiteral("AB-9"), QStringLiteral("mt-old"), QStringLiteral("client-a"),
                   QStringLiteral("site:client-a:cave"));
        addMachine(QStringLiteral("SN-4471"), QStringLiteral("mt-krea"), QStringLiteral("client-b"), std::nullopt);
        addMachine(QStringLiteral("uid:mt-default:generic:default"), std::nullopt, std::nullopt, std::nullopt);
        addMachine(QStringLiteral("X-1"), QStringLiteral("mt-ghost"), QStringLiteral("client-ghost"),
                   QStringLiteral("site:client-ghost:x"));
        addMachine(QStringLiteral("DEL-1"), QStringLiteral("mt-krea"), QStringLiteral("client-a"), std::nullopt);
        addMachine(QStringLiteral("G-1"), QStringLiteral("mt-krea"), QStringLiteral("client-g"), std::nullopt);
        run(api->deleteMachine(QStringLiteral("DEL-1")));
        run(api->deleteMachineType(QStringLiteral("mt-old")));
        run(api->deleteClientLocation(QStringLiteral("client-a"), QStringLiteral("site:client-a:cave")));
        run(api->deleteClient(QStringLiteral("client-g")));  // takes G-1 to the bin with it
    }

    /// The stored machine with this serial number, as the API lists it.
    std::optional<Machine> stored(const QString& serial) {
        for (const Machine& m : run(api->getMachines()))
            if (m.serialNumber == serial)
                return m;
        return std::nullopt;
    }
    QStringList storedSerials() {
        QStringList serials;
        for (const Machine& m : run(api->getMachines()))
            serials << m.serialNumber;
        return serials;
    }
    /// Bodies of the requests received with this method, in order.
    QStringList bodiesOf(const std::string& method) {
        QStringList bodies;
        for (const auto& r : server->requests().entries())
            if (r.method == method)
                bodies << QString::fromStdString(r.body);
        return bodies;
    }
};

} // namespace tournel::test
