/*
 * Maintains the recent-emoji list: pushed works on its own copy of the list, load reads the
 * preferences and filters them, and save writes and syncs.
 */
#include "emoji/EmojiRecent.h"

#include "emoji/EmojiCatalog.h"
#include "storage/AppDirs.h"

#include <QSettings>

namespace tournel {

QStringList EmojiRecent::pushed(QStringList list, const QString& emoji, int max) {
    if (emoji.isEmpty() || max <= 0)
        return list;
    // Removing before prepending keeps each emoji once; for example, pushing B onto [A, B, C]
    // gives [B, A, C].
    list.removeAll(emoji);
    list.prepend(emoji);
    if (list.size() > max)
        list.resize(max);
    return list;
}

QStringList EmojiRecent::load() {
    const QStringList stored =
        Preferences::open()->value(QLatin1String(preferencesKey)).toStringList();
    // The file can be edited by hand: keep only known emoji, once each.
    const EmojiCatalog& catalog = EmojiCatalog::instance();
    QStringList list;
    for (const QString& emoji : stored) {
        // The limit counts kept entries, so unknown or duplicate stored items do not use up
        // places.
        if (list.size() == limit)
            break;
        if (catalog.indexOf(emoji) >= 0 && !list.contains(emoji))
            list.append(emoji);
    }
    return list;
}

void EmojiRecent::save(const QStringList& list) {
    auto prefs = Preferences::open();
    prefs->setValue(QLatin1String(preferencesKey), list);
    prefs->sync();
}

} // namespace tournel
