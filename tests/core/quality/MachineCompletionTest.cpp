#include "QualityPrinters.h"
#include "TsTranslator.h"
#include "quality/MachineCompletion.h"

#include <gtest/gtest.h>

#include <functional>

namespace tournel {
namespace {

using test::Language;

struct SerialCase {
    const char* serial;
    SerialIssue issue;
    const char* base;
};

class SerialIssues : public ::testing::TestWithParam<SerialCase> {};

TEST_P(SerialIssues, ReadFromTheTextAlone) {
    EXPECT_EQ(getSerialIssue(QString::fromUtf8(GetParam().serial)), GetParam().issue);
    EXPECT_EQ(serialBase(QString::fromUtf8(GetParam().serial)).toString(), QString::fromUtf8(GetParam().base));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SerialIssues,
    ::testing::Values(SerialCase{"uid:mt-default:generic:default", SerialIssue::temporary, "uid"},
                      SerialCase{"uid:", SerialIssue::temporary, "uid"},
                      SerialCase{"SN-4471:2", SerialIssue::duplicate, "SN-4471"},
                      SerialCase{"UID:123", SerialIssue::duplicate, "UID"},
                      SerialCase{"xuid:1", SerialIssue::duplicate, "xuid"},
                      SerialCase{":", SerialIssue::duplicate, ""},
                      SerialCase{"A:1:2", SerialIssue::duplicate, "A"},
                      SerialCase{"SN-4471", SerialIssue::none, "SN-4471"},
                      SerialCase{"uid", SerialIssue::none, "uid"},
                      SerialCase{"", SerialIssue::none, ""}));

Machine placed(const char* serial = "SN-4471") {
    Machine m;
    m.serialNumber = QString::fromUtf8(serial);
    m.machineTypeId = QStringLiteral("mt-nectakreatouch");
    m.clientId = QStringLiteral("client-payet");
    m.locationId = QStringLiteral("site:client-payet:accueil");
    return m;
}

struct MachineCase {
    const char* name;
    std::function<Machine()> make;
    QList<CompletionBadge> drawn;
};

void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.name; }

class MachineBadges : public ::testing::TestWithParam<MachineCase> {
protected:
    Language english{QStringLiteral("en")};
};

TEST_P(MachineBadges, CountsTooltipsAndGaps) {
    const CompletionBadges badges = machineCompletionBadges(GetParam().make());
    EXPECT_EQ(badges.badges(), GetParam().drawn);
    EXPECT_EQ(badges.isEmpty(), GetParam().drawn.isEmpty());
}

using L = MachineCompletionLevel;

INSTANTIATE_TEST_SUITE_P(
    Group, MachineBadges,
    ::testing::Values(
        MachineCase{"CleanShowsNothing", [] { return placed(); }, {}},
        MachineCase{"TemporarySerial", [] { return placed("uid:mt-default:generic:default"); },
                    {{L::critical, 1, "Apply actual serial number", false}}},
        MachineCase{"DuplicateSerial", [] { return placed("SN-4471:2"); },
                    {{L::critical, 1, "Duplicate: identify correct serial", false}}},
        MachineCase{"NothingButASerial",
                    [] {
                        Machine m;
                        m.serialNumber = "SN-4471";
                        return m;
                    },
                    {{L::friction, 2, "Client, Location", false}, {L::comfort, 1, "Machine Type *", true}}},
        MachineCase{"TemporaryWithoutLocation",
                    [] {
                        Machine m = placed("uid:mt-x:client-payet:accueil");
                        m.locationId.reset();
                        return m;
                    },
                    {{L::critical, 1, "Apply actual serial number", false}, {L::friction, 1, "Location", true}}},
        MachineCase{"EmptyTypeIsPresentEmptyClientIsNot",
                    [] {
                        Machine m = placed();
                        m.machineTypeId = "";
                        m.clientId = "";
                        return m;
                    },
                    {{L::friction, 1, "Client", false}}},
        MachineCase{"DuplicateWithoutTypeTwoBadges",
                    [] {
                        Machine m = placed("A:2");
                        m.machineTypeId.reset();
                        return m;
                    },
                    {{L::critical, 1, "Duplicate: identify correct serial", false},
                     {L::comfort, 1, "Machine Type *", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MachineBadgesFrench, Labels) {
    Language french(QStringLiteral("fr"));
    Machine m;
    m.serialNumber = QStringLiteral("SN-4471:2");
    const CompletionBadges b = machineCompletionBadges(m);
    EXPECT_EQ(b.criticalTooltip, QStringLiteral("Doublon : identifier le bon serial"));
    EXPECT_EQ(b.frictionTooltip, QStringLiteral("Client, Emplacement"));
    EXPECT_EQ(b.comfortTooltip, QStringLiteral("Type de machine"));
    EXPECT_EQ(serialIssueText(SerialIssue::temporary), QStringLiteral("Appliquer le vrai n° de série"));
    EXPECT_TRUE(serialIssueText(SerialIssue::none).isEmpty());
}

} // namespace
} // namespace tournel
