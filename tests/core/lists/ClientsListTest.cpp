#include "TsTranslator.h"
#include "lists/ClientsList.h"

#include <gtest/gtest.h>

namespace tournel {
namespace {

using test::Language;

Client client(const char* name, const char* address, std::optional<QString> zone = std::nullopt,
              bool deleted = false) {
    Client c;
    c.clientId = QStringLiteral("client-") + QString::fromUtf8(name).toLower();
    c.name = QString::fromUtf8(name);
    c.address = QString::fromUtf8(address);
    c.zoneId = std::move(zone);
    if (deleted)
        c.deletedAt = QStringLiteral("2026-01-05T08:00:00.000Z");
    return c;
}

// Loaded order on purpose not the name order.
const QList<Client> kClients = {
    client("beta", "1 rue de Paris", QStringLiteral("zone-nord")),
    client("ACME Corp", "5 avenue de la Victoire", QStringLiteral("zone-sud")),
    client("Alpha", "12 Acme Street", QStringLiteral("zone-nord")),
    client("Zèbre", "rue Labourdonnais"),
    client("Zoo", "chemin des Flamboyants", QStringLiteral("")),
    client("Acme Fermé", "2 rue Jean Chatel", QStringLiteral("zone-nord"), true),
    client("École du Centre", "ÉTANG-SALÉ", QStringLiteral("zone-sud")),
};

QStringList names(const std::vector<int>& shown) {
    QStringList out;
    for (int i : shown)
        out << kClients[i].name;
    return out;
}

struct FilterCase {
    const char* name;
    ClientFilter filter;
    QStringList shown;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class ClientsFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ClientsFilter, ShowsLiveMatchesInNameOrder) {
    EXPECT_EQ(names(filterClients(kClients, GetParam().filter)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ClientsFilter,
    ::testing::Values(
        // Lower-cased names compared by code: "zoo" before "zèbre", "école" last.
        FilterCase{"AllLiveByCodeOrder", {}, {"ACME Corp", "Alpha", "beta", "Zoo", "Zèbre", "École du Centre"}},
        FilterCase{"NameOrAddress", {"acme"}, {"ACME Corp", "Alpha"}},
        FilterCase{"QueryLowerCased", {"ACME"}, {"ACME Corp", "Alpha"}},
        FilterCase{"NotTrimmed", {"corp "}, {}},
        FilterCase{"SpaceInside", {"e c"}, {"ACME Corp"}},
        FilterCase{"AccentedCapitals", {"étang"}, {"École du Centre"}},
        FilterCase{"DeletedNeverShown", {"fermé"}, {}},
        FilterCase{"ZoneExact", {"", QString("zone-nord")}, {"Alpha", "beta"}},
        FilterCase{"ZoneAndSearch", {"a", QString("zone-sud")}, {"ACME Corp", "École du Centre"}},
        FilterCase{"EmptyZoneIdMatchesOnlyItself", {"", QString("")}, {"Zoo"}},
        FilterCase{"UnknownZone", {"", QString("zone-ouest")}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClientsFilterIndex, OneIndexServesEveryKeystroke) {
    const ClientSearchIndex index(kClients);
    EXPECT_EQ(index.size(), kClients.size());
    EXPECT_EQ(names(index.filter({"o"})), (QStringList{"ACME Corp", "Zoo", "Zèbre", "École du Centre"}));
    EXPECT_EQ(names(index.filter({"ac"})), (QStringList{"ACME Corp", "Alpha"}));
    EXPECT_EQ(names(index.filter({"acm"})), (QStringList{"ACME Corp", "Alpha"}));
    EXPECT_EQ(names(index.filter({})).size(), 6);
    EXPECT_TRUE(ClientSearchIndex().filter({}).empty());
}

TEST(ClientsFilterIndex, EqualNamesKeepTheLoadedOrder) {
    const QList<Client> twins = {client("Payet", "1 rue A"), client("payet", "2 rue B"), client("PAYET", "3 rue C")};
    EXPECT_EQ(filterClients(twins, {}), (std::vector<int>{0, 1, 2}));
}

VisitDefinition visit(const char* id, const char* type, QList<int> days) {
    VisitDefinition v;
    v.visitId = QString::fromUtf8(id);
    v.type = QString::fromUtf8(type);
    v.selectedDays = std::move(days);
    return v;
}

struct FrequencyCase {
    const char* name;
    std::optional<VisitDefinition> definition;
    const char* text;
};

void PrintTo(const FrequencyCase& c, std::ostream* os) { *os << c.name; }

class VisitShortText : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(VisitShortText, FrenchInBothLanguages) {
    Language english(QStringLiteral("en"));
    const auto& d = GetParam().definition;
    EXPECT_EQ(visitFrequencyShortText(d ? &*d : nullptr), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, VisitShortText,
    ::testing::Values(FrequencyCase{"NotFound", std::nullopt, "-"},
                      FrequencyCase{"TwiceDailyBeforeDayCount", visit("v", "twiceDaily", {0, 1, 2, 3, 4, 5, 6}), "2x/jour"},
                      FrequencyCase{"TwiceDailyNoDays", visit("v", "twiceDaily", {}), "2x/jour"},
                      FrequencyCase{"SevenDays", visit("v", "timesPerWeek", {0, 1, 2, 3, 4, 5, 6}), "7j/7"},
                      FrequencyCase{"NoDay", visit("v", "timesPerWeek", {}), "-"},
                      FrequencyCase{"Weekdays", visit("v", "timesPerWeek", {0, 1, 2, 3, 4}), "5 j/sem"},
                      FrequencyCase{"OneDay", visit("v", "timesPerWeek", {2}), "1 j/sem"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VisitShortTextCount, TimesPerWeekPlaysNoPart) {
    VisitDefinition v = visit("v", "timesPerWeek", {0, 2, 4});
    v.timesPerWeek = 5;
    EXPECT_EQ(visitFrequencyShortText(&v), QStringLiteral("3 j/sem"));
}

class ClientRows : public ::testing::Test {
protected:
    QList<Zone> zones{{"zone-nord", "Nord", std::nullopt},
                      {"zone-cilaos", "Cilaos", QString("2026-01-01T00:00:00.000Z")},
                      {"zone-nord", "Nord bis", std::nullopt}};
    QList<VisitDefinition> visits{visit("visit-2x-jour", "twiceDaily", {0, 1, 2, 3, 4}),
                                  visit("visit-5x", "timesPerWeek", {0, 1, 2, 3, 4}),
                                  visit("visit-5x", "timesPerWeek", {0})};
    ClientRowTexts texts{zones, visits};
};

TEST_F(ClientRows, ZoneNames) {
    Language english(QStringLiteral("en"));
    EXPECT_EQ(texts.zoneName(QString("zone-nord")), "Nord");  // the first match
    EXPECT_EQ(texts.zoneName(QString("zone-cilaos")), "Cilaos");  // deleted zones too
    EXPECT_EQ(texts.zoneName(QString("zone-ouest")), "zone-ouest");
    EXPECT_EQ(texts.zoneName(std::nullopt), "No zone assigned");
    EXPECT_EQ(texts.zoneName(QString("")), "No zone assigned");
    Language french(QStringLiteral("fr"));
    EXPECT_EQ(texts.zoneName(std::nullopt), QStringLiteral("Aucune zone assignée"));
}

TEST_F(ClientRows, VisitTextsAndSubtitle) {
    EXPECT_EQ(texts.visitFrequencyText(QString("visit-2x-jour")), "2x/jour");
    EXPECT_EQ(texts.visitFrequencyText(QString("visit-5x")), "5 j/sem");  // the first match
    EXPECT_EQ(texts.visitFrequencyText(QString("visit-gone")), "-");
    EXPECT_EQ(texts.visitDefinition(std::nullopt), nullptr);

    Language french(QStringLiteral("fr"));
    Client c = client("Alpha", "12 Acme Street", QString("zone-nord"));
    c.visitId = QStringLiteral("visit-5x");
    EXPECT_EQ(texts.subtitle(c), QStringLiteral("Nord • 5 j/sem"));
    c.zoneId.reset();
    c.visitId.reset();
    EXPECT_EQ(texts.subtitle(c), QStringLiteral("Aucune zone assignée • -"));
}

} // namespace
} // namespace tournel
