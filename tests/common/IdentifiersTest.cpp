/*
 * Checks each identifier generator against fixed inputs through one parameterized test, where
 * every IdCase pairs a lambda that builds an id with the exact string expected. The cases pin down
 * the rules: accented letters and ligatures fold to plain ASCII, other symbols and scripts are
 * dropped, and a prefix names the kind of id. Location ids keep single hyphens between words.
 * Machine uids are built from a location id and a machine type id, with "generic" and "default"
 * filling the missing parts.
 */
#include "identifiers/Identifiers.h"

#include <gtest/gtest.h>

#include <functional>

namespace tournel {
namespace {

// One row of the table; `make` is a lambda so the generator runs inside the test body, where any
// failure is reported against this case.
struct IdCase {
    const char* name;
    std::function<QString()> make;
    QString expected;
};

// Lets gtest name a failing case by its `name` instead of dumping the struct's bytes.
void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }

class Identifier : public ::testing::TestWithParam<IdCase> {};

TEST_P(Identifier, IsDeterministicSlug) { EXPECT_EQ(GetParam().make(), GetParam().expected); }

// Uid rules traced from the cases: "site:client-dupont:accueil" has three pieces, so the client
// and place are kept. With no location or an empty one, the uid ends in "generic:default". A
// single piece such as "a-site-b-site-c" loses only its first "site-" and gives "a-b-site-c".
// "site:hall" gives "generic:hall". "site:c:a:b" joins the extra pieces with a hyphen into
// "c:a-b".
INSTANTIATE_TEST_SUITE_P(
    Identifiers, Identifier,
    ::testing::Values(
        IdCase{"ClientAccentsAndSymbols", [] { return generateClientId(QStringLiteral("Café Crème & Co")); }, "client-cafecremeco"},
        IdCase{"ZoneHyphensRemoved", [] { return generateZoneId(QStringLiteral("Île-de-France Nord")); }, "zone-iledefrancenord"},
        IdCase{"ItemLigature", [] { return generateItemId(QStringLiteral("Œuf")); }, "item-oeuf"},
        IdCase{"CategoryOnlyForeignScript", [] { return generateCategoryId(QStringLiteral("お茶")); }, "cat-"},
        IdCase{"MachineTypeDigits", [] { return generateMachineTypeId(QStringLiteral("Krea Touch 2")); }, "mt-kreatouch2"},
        IdCase{"AllFoldedLetters", [] { return generateSlugId(QStringLiteral("ÀÁÂÃÄÅ èéêë ìíîï òóôõö ùúûü ýÿ ñ ç œ æ"), "x-"); },
               "x-aaaaaaeeeeiiiiooooouuuuyyncoeae"},
        IdCase{"LocationSpacesAndDash",
               [] { return generateLocationId(QStringLiteral("  Salle de pause – 2e étage "), "client-dupont"); },
               "site:client-dupont:salle-de-pause-2e-etage"},
        IdCase{"LocationTabsAndHyphenRuns",
               [] { return generateLocationId(QStringLiteral("Hall\t\tB--Nord-"), "client-x"); },
               "site:client-x:hall-b-nord"},
        IdCase{"LocationOnlySymbols", [] { return generateLocationId(QStringLiteral(" & "), "c"); }, "site:c:"},
        IdCase{"UidFromLocation",
               [] { return generateMachineUid(QStringLiteral("site:client-dupont:accueil"), "mt-krea"); },
               "uid:mt-krea:client-dupont:accueil"},
        IdCase{"UidNoLocation", [] { return generateMachineUid(std::nullopt, "mt-default"); }, "uid:mt-default:generic:default"},
        IdCase{"UidEmptyLocation", [] { return generateMachineUid(QString(), "mt-k"); }, "uid:mt-k:generic:default"},
        IdCase{"UidOnePiece", [] { return generateMachineUid(QStringLiteral("site-annexe"), "T"); }, "uid:T:generic:annexe"},
        IdCase{"UidOnePieceSiteRemovedOnce", [] { return generateMachineUid(QStringLiteral("a-site-b-site-c"), "T"); }, "uid:T:generic:a-b-site-c"},
        IdCase{"UidTwoPieces", [] { return generateMachineUid(QStringLiteral("site:hall"), "T"); }, "uid:T:generic:hall"},
        IdCase{"UidExtraPiecesJoined", [] { return generateMachineUid(QStringLiteral("site:c:a:b"), "T"); }, "uid:T:c:a-b"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tournel
