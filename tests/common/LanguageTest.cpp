/*
 * Tests how the interface language is chosen from the system's preferred list, how language codes
 * are normalised, and how a translation table refuses a locale it does not support.
 */
#include "l10n/Languages.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tournel::l10n;

// The first entry whose language is supported wins, and region or encoding suffixes are ignored.
// For {"it","de","en-US","fr"}, "en" comes before "fr", so English is chosen. An empty list, or
// one with no supported entry, falls back to "en".
TEST(Language, ChosenFromPreferredLanguages) {
    struct Row { QStringList preferred; const char* expected; };
    const Row rows[] = {
        {{"de-DE", "fr-FR"}, "fr"},
        {{"es-ES"}, "en"},
        {{"fr-CA"}, "fr"},
        {{"fr_CH.UTF-8"}, "fr"},
        {{"en-GB", "fr-FR"}, "en"},
        {{"it", "de", "en-US", "fr"}, "en"},
        {{}, "en"},
        {{"iw-IL"}, "en"},
    };
    // The joined preferred list is streamed after the check so a failing row can be identified.
    for (const Row& r : rows)
        EXPECT_EQ(chooseLanguage(r.preferred), QString::fromLatin1(r.expected))
            << r.preferred.join(',').toStdString();
}

// Codes are lowercased, cut to the language part, and old codes are mapped to their current ones.
TEST(Language, DeprecatedCodesReplaced) {
    EXPECT_EQ(languageCode(QStringLiteral("iw")), QStringLiteral("he"));
    EXPECT_EQ(languageCode(QStringLiteral("in-ID")), QStringLiteral("id"));
    EXPECT_EQ(languageCode(QStringLiteral("FR-ca")), QStringLiteral("fr"));
}

// The error is std::invalid_argument, and its text begins with the table name plus ".delegate" and
// quotes the refused locale.
TEST(Language, UnsupportedTableRefused) {
    EXPECT_NO_THROW(requireSupported(QStringLiteral("AppLocalizations"), QStringLiteral("fr")));
    try {
        requireSupported(QStringLiteral("AppSharedLocalizations"), QStringLiteral("de"));
        FAIL() << "no error for an unsupported locale";
    } catch (const std::invalid_argument& e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("AppSharedLocalizations.delegate failed to load unsupported locale")));
        EXPECT_TRUE(text.contains(QStringLiteral("\"de\"")));
    }
}
