#include "QualityPrinters.h"
#include "TsTranslator.h"
#include "quality/ClientCompletion.h"

#include <gtest/gtest.h>

#include <functional>

namespace tournel {
namespace {

using test::Language;

/// A client with every field filled in and no machine problem.
Client complete() {
    Client c;
    c.clientId = QStringLiteral("client-payet");
    c.name = QStringLiteral("Boulangerie Payet");
    c.address = QStringLiteral("3 rue de Paris, 97400 Saint-Denis");
    c.zoneId = QStringLiteral("zone-saintdenis");
    c.visitId = QStringLiteral("visit-3x-lmv");
    c.phone = QStringLiteral("0262 21 00 00");
    c.email = QStringLiteral("contact@payet.re");
    c.latitude = -20.88;
    c.longitude = 55.45;
    return c;
}

struct FieldCase {
    const char* name;
    std::function<void(Client&)> change;
    QStringList friction;
    QStringList comfort;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class ClientFields : public ::testing::TestWithParam<FieldCase> {
protected:
    Language english{QStringLiteral("en")};
};

TEST_P(ClientFields, NamesTheMissingFieldsInOrder) {
    Client c = complete();
    GetParam().change(c);
    EXPECT_EQ(getFrictionFields(c), GetParam().friction);
    EXPECT_EQ(getComfortFields(c), GetParam().comfort);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ClientFields,
    ::testing::Values(
        FieldCase{"Complete", [](Client&) {}, {}, {}},
        FieldCase{"Placeholders", [](Client& c) { c.zoneId = "zone-default"; c.visitId = "0xDefault"; },
                  {"Zone", "Visit Frequency"}, {}},
        FieldCase{"AbsentAndEmptyReferences", [](Client& c) { c.zoneId.reset(); c.visitId = ""; },
                  {"Zone", "Visit Frequency"}, {}},
        FieldCase{"PlaceholdersAreCaseSensitive", [](Client& c) { c.zoneId = "Zone-Default"; c.visitId = "0xdefault"; },
                  {}, {}},
        FieldCase{"PlaceholderNotTrimmed", [](Client& c) { c.zoneId = " zone-default"; }, {}, {}},
        FieldCase{"LongitudeOnlyMissing", [](Client& c) { c.longitude.reset(); }, {"GPS"}, {}},
        FieldCase{"NoPositionListsGpsOnce", [](Client& c) { c.latitude.reset(); c.longitude.reset(); }, {"GPS"}, {}},
        FieldCase{"ZeroCoordinatesArePresent", [](Client& c) { c.latitude = 0.0; c.longitude = 0.0; }, {}, {}},
        FieldCase{"AllPlanningDataMissing",
                  [](Client& c) { c.zoneId.reset(); c.visitId.reset(); c.latitude.reset(); },
                  {"Zone", "Visit Frequency", "GPS"}, {}},
        FieldCase{"EmptyPhoneAbsentEmail", [](Client& c) { c.phone = ""; c.email.reset(); }, {}, {"Phone", "Email"}},
        FieldCase{"EmailOnly", [](Client& c) { c.email = ""; }, {}, {"Email"}},
        FieldCase{"SpacesArePresent", [](Client& c) { c.phone = "  "; c.zoneId = " "; }, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadgeCase {
    const char* name;
    std::function<void(Client&)> change;
    CompletionBadges expected;
    QList<CompletionBadge> drawn;
};

void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }

class ClientBadges : public ::testing::TestWithParam<BadgeCase> {
protected:
    Language english{QStringLiteral("en")};
};

TEST_P(ClientBadges, CountsTooltipsAndGaps) {
    Client c = complete();
    GetParam().change(c);
    const CompletionBadges badges = multiLevelCompletionBadges(c);
    EXPECT_EQ(badges, GetParam().expected);
    EXPECT_EQ(badges.badges(), GetParam().drawn);
    EXPECT_EQ(badges.isEmpty(), GetParam().drawn.isEmpty());
}

using L = CompletionLevel;

INSTANTIATE_TEST_SUITE_P(
    Group, ClientBadges,
    ::testing::Values(
        BadgeCase{"CompleteShowsNothing", [](Client&) {}, {}, {}},
        BadgeCase{"PlaceholderZoneAndVisit",
                  [](Client& c) { c.zoneId = "zone-default"; c.visitId = "0xDefault"; },
                  {0, 2, 0, "", "Zone, Visit Frequency", ""},
                  {{L::friction, 2, "Zone, Visit Frequency", false}}},
        BadgeCase{"MachinesWithoutLocationOnly", [](Client& c) { c.frictionMachineCount = 1; },
                  {0, 1, 0, "", "1 machine without location", ""},
                  {{L::friction, 1, "1 machine without location", false}}},
        BadgeCase{"ZoneAndMachinesWithoutLocation",
                  [](Client& c) { c.zoneId.reset(); c.latitude.reset(); c.frictionMachineCount = 2; },
                  {0, 4, 0, "", "Zone, GPS + 2 machines without location", ""},
                  {{L::friction, 4, "Zone, GPS + 2 machines without location", false}}},
        BadgeCase{"ThreeCriticalMachines", [](Client& c) { c.criticalMachineCount = 3; },
                  {3, 0, 0, "3 machines with ID issues", "", ""},
                  {{L::critical, 3, "3 machines with ID issues", false}}},
        BadgeCase{"OneCriticalMachine", [](Client& c) { c.criticalMachineCount = 1; },
                  {1, 0, 0, "1 machine with ID issue", "", ""},
                  {{L::critical, 1, "1 machine with ID issue", false}}},
        BadgeCase{"CriticalAndComfortOneGap",
                  [](Client& c) { c.criticalMachineCount = 2; c.email.reset(); },
                  {2, 0, 1, "2 machines with ID issues", "", "Email"},
                  {{L::critical, 2, "2 machines with ID issues", false}, {L::comfort, 1, "Email", true}}},
        BadgeCase{"ComfortAloneNoGap", [](Client& c) { c.phone = ""; c.email.reset(); },
                  {0, 0, 2, "", "", "Phone, Email"},
                  {{L::comfort, 2, "Phone, Email", false}}},
        BadgeCase{"AllThreeTwoGaps",
                  [](Client& c) { c.criticalMachineCount = 1; c.visitId.reset(); c.phone.reset(); },
                  {1, 1, 1, "1 machine with ID issue", "Visit Frequency", "Phone"},
                  {{L::critical, 1, "1 machine with ID issue", false},
                   {L::friction, 1, "Visit Frequency", true},
                   {L::comfort, 1, "Phone", true}}},
        BadgeCase{"NegativeServerCountsReadAsZero",
                  [](Client& c) { c.criticalMachineCount = -1; c.frictionMachineCount = -2; c.zoneId.reset(); },
                  {0, 1, 0, "", "Zone", ""},
                  {{L::friction, 1, "Zone", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClientBadgesFrench, LabelsAndCountedPhrases) {
    Language french(QStringLiteral("fr"));
    Client c = complete();
    c.zoneId = QStringLiteral("zone-default");
    c.visitId = QStringLiteral("0xDefault");
    c.phone = QString();
    c.email.reset();
    c.criticalMachineCount = 3;
    c.frictionMachineCount = 1;
    const CompletionBadges b = multiLevelCompletionBadges(c);
    EXPECT_EQ(b.criticalTooltip, QStringLiteral("3 machines avec problème d'ID"));
    EXPECT_EQ(b.frictionTooltip, QStringLiteral("Zone, Fréquence de visite + 1 machine sans emplacement"));
    EXPECT_EQ(b.comfortTooltip, QStringLiteral("Téléphone, Email"));
    EXPECT_EQ(machinesWithIdIssueText(1), QStringLiteral("1 machine avec problème d'ID"));
    EXPECT_EQ(machinesWithoutLocationText(2), QStringLiteral("2 machines sans emplacement"));
}

TEST(CompletionLevels, ColoursFollowThePosition) {
    EXPECT_EQ(levelColors(CompletionLevel::critical), (LevelColors{"#FFCDD2", "#D32F2F"}));
    EXPECT_EQ(levelColors(CompletionLevel::friction), (LevelColors{"#FFE0B2", "#EF6C00"}));
    EXPECT_EQ(levelColors(CompletionLevel::comfort), (LevelColors{"#E0E0E0", "#616161"}));
}

} // namespace
} // namespace tournel
