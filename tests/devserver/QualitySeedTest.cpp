// The stand-in's demo data shows every completeness badge and serial-number problem, the
// machine counts it sends with each client agree with the machines it lists, and a serial
// number that is already taken comes back with a ":" suffix.

#include "DevServerFixture.h"
#include "quality/ClientCompletion.h"
#include "quality/MachineCompletion.h"

#include <algorithm>

using namespace tournel;
using namespace tournel::test;

namespace {

// Returns a pointer into the list to the first element matching pred, or nullptr. The pointer
// stays valid only while the list lives unchanged.
template <class T, class F>
const T* find(const QList<T>& list, F&& pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : &*it;
}

// An absent value and an empty string both count as missing.
bool missing(const std::optional<QString>& v) { return !v || v->isEmpty(); }

/// The server's counts, recounted from the machines with the application's serial rule.
void expectCountsAgree(const QList<Client>& clients, const QList<Machine>& machines) {
    // For each client, only its own machines that are not deleted are recounted.
    for (const Client& c : clients) {
        int critical = 0, withoutLocation = 0;
        for (const Machine& m : machines) {
            if (m.deletedAt || m.clientId != c.clientId)
                continue;
            // The bool comparisons add 0 or 1, so each machine counts at most once as critical
            // (any serial issue) and once as friction (no location).
            critical += getSerialIssue(m.serialNumber) != SerialIssue::none;
            withoutLocation += missing(m.locationId);
        }
        EXPECT_EQ(c.criticalMachineCount, critical) << c.clientId.toStdString();
        EXPECT_EQ(c.frictionMachineCount, withoutLocation) << c.clientId.toStdString();
    }
}

// Expected badge counts and field names for one named client of the seed data.
struct ClientCase {
    const char* clientId;
    int critical, friction, comfort;
    QStringList frictionFields, comfortFields;
};

// Expected serial issue and field lists for one machine, found by its serial.
struct MachineCase {
    QString serial;
    SerialIssue issue;
    QStringList friction, comfort;
};

void expectQualityCases(const QList<Client>& clients, const QList<Machine>& machines) {
    // These cases are checked for both the demo seed and the scaled seed, so both must hold these
    // clients.
    const ClientCase clientCases[] = {
        {"client-cliniquelestamarins", 0, 2, 0, {"Zone", "Visit Frequency"}, {}},
        {"client-garagedesavirons", 0, 1, 0, {"GPS"}, {}},
        {"client-lyceeboisjolypotier", 0, 1, 1, {"GPS"}, {"Phone"}},
        {"client-snackcheztijean", 0, 0, 2, {}, {"Phone", "Email"}},
        {"client-mediathequeduport", 0, 0, 0, {}, {}},
        {"client-hotellerecif", 2, 1, 0, {}, {}},
        {"client-boulangeriedubarachois", 0, 2, 0, {"Zone"}, {}},
    };
    for (const ClientCase& k : clientCases) {
        SCOPED_TRACE(k.clientId);
        const Client* c = find(clients, [&](const Client& c) { return c.clientId == k.clientId; });
        ASSERT_TRUE(c);
        const CompletionBadges b = multiLevelCompletionBadges(*c);
        EXPECT_EQ(b.criticalCount, k.critical);
        EXPECT_EQ(b.frictionCount, k.friction);
        EXPECT_EQ(b.comfortCount, k.comfort);
        EXPECT_EQ(getFrictionFields(*c), k.frictionFields);
        EXPECT_EQ(getComfortFields(*c), k.comfortFields);
    }
    // The placeholders and the half position travel as such, and an empty phone as "".
    const Client* clinic = find(clients, [](const Client& c) { return c.clientId == "client-cliniquelestamarins"; });
    ASSERT_TRUE(clinic);
    // The clinic's zone and visit hold placeholder ids as sent, yet its friction fields above
    // still list Zone and Visit Frequency.
    EXPECT_EQ(clinic->zoneId, std::optional<QString>("zone-default"));
    EXPECT_EQ(clinic->visitId, std::optional<QString>("0xDefault"));
    const Client* school = find(clients, [](const Client& c) { return c.clientId == "client-lyceeboisjolypotier"; });
    ASSERT_TRUE(school);
    // Only the latitude is set, which matches the school's GPS friction field. Its empty phone
    // matches its Phone comfort field.
    EXPECT_TRUE(school->latitude && !school->longitude);
    EXPECT_EQ(school->phone, std::optional<QString>(""));

    // The hotel's temporary serial is found by its uid: prefix, and its full text is then used as
    // one of the cases below.
    const Machine* temp = find(machines, [](const Machine& m) {
        return m.clientId == "client-hotellerecif" && m.serialNumber.startsWith("uid:");
    });
    ASSERT_TRUE(temp);
    // In these cases a :2 suffix reads as a duplicate and a uid: prefix as temporary. Plain
    // serials have no issue.
    const MachineCase machineCases[] = {
        {"SN-4471", SerialIssue::none, {}, {}},
        {"SN-4471:2", SerialIssue::duplicate, {}, {}},
        {temp->serialNumber, SerialIssue::temporary, {}, {}},
        {"SA-73005", SerialIssue::none, {"Location"}, {}},
        {"BL-73002", SerialIssue::none, {}, {"Machine Type *"}},
        {"RL-73007", SerialIssue::none, {"Client", "Location"}, {}},
        {"BU-73008", SerialIssue::none, {"Client", "Location"}, {"Machine Type *"}},
        {"uid:mt-default:generic:default", SerialIssue::temporary, {"Client", "Location"}, {"Machine Type *"}},
    };
    for (const MachineCase& k : machineCases) {
        SCOPED_TRACE(k.serial.toStdString());
        const Machine* m = find(machines, [&](const Machine& m) { return m.serialNumber == k.serial; });
        ASSERT_TRUE(m);
        // Each listed machine must not be deleted, so all of them take part in the per-client
        // counts.
        EXPECT_FALSE(m->deletedAt);
        EXPECT_EQ(getSerialIssue(m->serialNumber), k.issue);
        EXPECT_EQ(getMachineFrictionIssues(*m), k.friction);
        EXPECT_EQ(getMachineComfortIssues(*m), k.comfort);
    }
    const Machine* dup = find(machines, [](const Machine& m) { return m.serialNumber == "SN-4471:2"; });
    // The duplicate also carries a pending serial and the time that serial was set.
    EXPECT_EQ(dup->pendingSerial, std::optional<QString>("KT-731118"));
    EXPECT_TRUE(dup->pendingSince);
}

} // namespace

// Checks the fixed cases and the count agreement on the default demo seed.
TEST_F(DevServerTest, DemoDataHoldsEveryBadgeCase) {
    const auto clients = run(api->getClients());
    const auto machines = run(api->getMachines());
    expectQualityCases(clients, machines);
    expectCountsAgree(clients, machines);
}

TEST_F(DevServerTest, ScaledDataHoldsEveryBadgeCaseToo) {
    // The scale:300 seed must give at least 300 clients and still hold every named case.
    startServer(testOptions("scale:300"));
    const auto clients = run(api->getClients());
    const auto machines = run(api->getMachines());
    EXPECT_GE(clients.size(), 300);
    expectQualityCases(clients, machines);
    expectCountsAgree(clients, machines);
}

TEST_F(DevServerTest, TakenSerialGetsTheNextFreeSuffix) {
    // Created with a serial two machines already use (SN-4471 and SN-4471:2).
    const Machine created = run(api->createMachine(
        MachineCreate{"SN-4471", QString("mt-nectakreatouch"), QString("client-mediathequeduport"), std::nullopt}));
    // SN-4471 and SN-4471:2 are taken, so the new machine is stored as SN-4471:3.
    EXPECT_EQ(created.serialNumber, "SN-4471:3");

    // Renamed to a taken serial; renamed to its own serial, unchanged.
    run(api->updateMachine("RL-73007", MachineUpdate{"SN-4471", std::nullopt, std::nullopt, std::nullopt}));
    run(api->updateMachine("BL-73002", MachineUpdate{"BL-73002", std::nullopt, std::nullopt, std::nullopt}));

    // The rename of RL-73007 to SN-4471 became SN-4471:4, the next free suffix after :3, and
    // BL-73002 kept its own serial without a suffix.
    const auto machines = run(api->getMachines());
    auto has = [&](const char* serial) {
        return find(machines, [&](const Machine& m) { return m.serialNumber == serial; }) != nullptr;
    };
    EXPECT_TRUE(has("SN-4471:4"));
    EXPECT_FALSE(has("RL-73007"));
    EXPECT_TRUE(has("BL-73002"));
    EXPECT_FALSE(has("BL-73002:2"));
    // Both new serials read as duplicates whose base, the part before the suffix, is SN-4471.
    for (const char* serial : {"SN-4471:3", "SN-4471:4"}) {
        EXPECT_EQ(getSerialIssue(QString::fromUtf8(serial)), SerialIssue::duplicate);
        EXPECT_EQ(serialBase(QString::fromUtf8(serial)).toString(), QStringLiteral("SN-4471"));
    }

    // The new duplicates count as critical for their clients.
    const auto clients = run(api->getClients());
    expectCountsAgree(clients, machines);
    const Client* library = find(clients, [](const Client& c) { return c.clientId == "client-mediathequeduport"; });
    ASSERT_TRUE(library);
    // The library had no critical machine in the demo cases, so the created SN-4471:3 brings its
    // count to 1.
    EXPECT_EQ(library->criticalMachineCount, 1);
}
