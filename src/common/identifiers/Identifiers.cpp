/*
 * Turns typed names into readable identifiers with a type prefix. Every function lower-cases,
 * folds accents with foldAccents and filters with isSlugChar. generateLocationId also turns white
 * space into hyphens, and generateMachineUid reuses the pieces of a location id to name a machine.
 */
#include "identifiers/Identifiers.h"

#include <QStringList>

namespace tournel {

namespace {

// Folds the accented lower-case letters of French and its neighbours to plain ASCII.
QString foldAccents(const QString& lower) {
    QString out;
    out.reserve(lower.size());
    // One character in and one out, except œ and æ, which become two; only lower-case letters are
    // matched, so callers lower-case first.
    for (QChar c : lower) {
        switch (c.unicode()) {
        case u'à': case u'á': case u'â': case u'ã': case u'ä': case u'å': out += u'a'; break;
        case u'è': case u'é': case u'ê': case u'ë': out += u'e'; break;
        case u'ì': case u'í': case u'î': case u'ï': out += u'i'; break;
        case u'ò': case u'ó': case u'ô': case u'õ': case u'ö': out += u'o'; break;
        case u'ù': case u'ú': case u'û': case u'ü': out += u'u'; break;
        case u'ý': case u'ÿ': out += u'y'; break;
        case u'ñ': out += u'n'; break;
        case u'ç': out += u'c'; break;
        case u'œ': out += QLatin1String("oe"); break;
        case u'æ': out += QLatin1String("ae"); break;
        // Any other character passes through unchanged and is left to the caller's filter.
        default: out += c;
        }
    }
    return out;
}

// ASCII lower-case letters and digits only; hyphens, spaces and punctuation fail.
bool isSlugChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

} // namespace

QString generateSlugId(const QString& name, const QString& prefix) {
    // Lower-casing first lets É fold as é: "Café Noël" becomes "cafenoel", and a name made only of
    // punctuation gives the bare prefix.
    const QString folded = foldAccents(name.toLower());
    QString slug;
    slug.reserve(folded.size());
    for (QChar c : folded) {
        if (isSlugChar(c))
            slug += c;
    }
    return prefix + slug;
}

QString generateClientId(const QString& name) { return generateSlugId(name, QStringLiteral("client-")); }
QString generateZoneId(const QString& name) { return generateSlugId(name, QStringLiteral("zone-")); }
QString generateItemId(const QString& name) { return generateSlugId(name, QStringLiteral("item-")); }
QString generateCategoryId(const QString& name) { return generateSlugId(name, QStringLiteral("cat-")); }
QString generateMachineTypeId(const QString& name) { return generateSlugId(name, QStringLiteral("mt-")); }

// "  Hall B - Entrée " with client "client-cafenoel" gives "-hall-b---entree-" after the first
// loop, then "-hall-b-entree-" after collapsing and "hall-b-entree" after trimming. The result is
// "site:client-cafenoel:hall-b-entree"; an empty description gives "site:client-cafenoel:".
QString generateLocationId(const QString& description, const QString& clientId) {
    const QString folded = foldAccents(description.toLower());
    // Runs of white space become one "-"; anything but a-z, 0-9 and "-" goes; runs of "-"
    // collapse. Dropping a character can join two hyphens, hence the final collapse.
    QString slug;
    slug.reserve(folded.size());
    bool inSpace = false;
    for (QChar c : folded) {
        if (c.isSpace()) {
            if (!inSpace)
                slug += u'-';
            inSpace = true;
            continue;
        }
        inSpace = false;
        if (isSlugChar(c) || c == u'-')
            slug += c;
    }
    QString collapsed;
    collapsed.reserve(slug.size());
    for (QChar c : slug) {
        if (c == u'-' && collapsed.endsWith(u'-'))
            continue;
        collapsed += c;
    }
    // After collapsing there is at most one hyphen at each end, so one removal at each end
    // suffices.
    if (collapsed.startsWith(u'-'))
        collapsed.remove(0, 1);
    if (collapsed.endsWith(u'-'))
        collapsed.chop(1);
    return QStringLiteral("site:") + clientId + u':' + collapsed;
}

// "generic" and "default" stay when the location id is missing or empty, giving
// "uid:mt-default:generic:default".
QString generateMachineUid(const std::optional<QString>& locationId, const QString& machineTypeId) {
    QString clientPart = QStringLiteral("generic");
    QString locationPart = QStringLiteral("default");
    if (locationId && !locationId->isEmpty()) {
        const QStringList pieces = locationId->split(u':');
        // "site:client-cafenoel:hall-b-entree" gives "client-cafenoel" and "hall-b-entree"; any
        // further colon-separated pieces are joined with hyphens.
        if (pieces.size() >= 3) {
            clientPart = pieces.at(1);
            locationPart = pieces.mid(2).join(u'-');
        } else if (pieces.size() == 2) {
            locationPart = pieces.at(1);
        } else {
            // No colon: the whole id, with its first "site-" removed when present.
            locationPart = *locationId;
            const qsizetype at = locationPart.indexOf(QStringLiteral("site-"));
            if (at >= 0)
                locationPart.remove(at, 5);
        }
    }
    return QStringLiteral("uid:") + machineTypeId + u':' + clientPart + u':' + locationPart;
}

} // namespace tournel
