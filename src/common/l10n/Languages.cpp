/*
 * Reduces locale names to bare language codes and picks the program's language from them.
 * languageCode lowercases the name, cuts it at the first separator and maps deprecated codes.
 * isSupported and chooseLanguage compare that code with the supported list, and requireSupported
 * throws when it is missing.
 */
#include "l10n/Languages.h"

#include <QHash>
#include <QRegularExpression>

#include <stdexcept>

namespace tournel::l10n {

QStringList supportedLanguages() {
    return {QStringLiteral("en"), QStringLiteral("fr")};
}

QString languageCode(const QString& localeName) {
    QString code = localeName.trimmed().toLower();
    // Cuts at the first '-', '_', '.' or '@', so "fr_CA.UTF-8" gives "fr"; a blank name stays
    // empty and is then unsupported.
    const qsizetype cut = code.indexOf(QRegularExpression(QStringLiteral("[-_.@]")));
    if (cut >= 0)
        code.truncate(cut);
    static const QHash<QString, QString> deprecated = {
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    // Codes absent from the table come back unchanged.
    return deprecated.value(code, code);
}

bool isSupported(const QString& localeName) {
    return supportedLanguages().contains(languageCode(localeName));
}

// Returns the code, not the locale name: {"de-DE", "fr-CA"} gives "fr", and an empty list gives
// "en".
QString chooseLanguage(const QStringList& preferredLanguages) {
    for (const QString& language : preferredLanguages) {
        if (isSupported(language))
            return languageCode(language);
    }
    return QStringLiteral("en");
}

void requireSupported(const QString& tableName, const QString& localeName) {
    if (isSupported(localeName))
        return;
    const QString text = tableName +
                         QStringLiteral(".delegate failed to load unsupported locale \"%1\". This is "
                                        "likely an issue with the localizations generation tool.")
                             .arg(localeName);
    throw std::invalid_argument(text.toStdString());
}

} // namespace tournel::l10n
