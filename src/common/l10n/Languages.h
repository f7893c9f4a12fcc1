#pragma once

#include <QString>
#include <QStringList>

namespace tournel::l10n {

/// The languages the program speaks, in order of preference: "en" then "fr". English is the
/// fallback.
QStringList supportedLanguages();

/// Language code of a locale name: the region and script are dropped ("fr-CA" and "fr_FR" give
/// "fr") and deprecated ISO 639 codes are replaced ("iw" gives "he").
QString languageCode(const QString& localeName);

bool isSupported(const QString& localeName);

/// The first of the system's preferred languages that is supported, by language code;
/// "en" when none is.
QString chooseLanguage(const QStringList& preferredLanguages);

/// Refuses a table for an unsupported language: throws std::invalid_argument whose text begins
/// with the table's name, then ".delegate failed to load unsupported locale", and names the
/// locale.
void requireSupported(const QString& tableName, const QString& localeName);

} // namespace tournel::l10n
