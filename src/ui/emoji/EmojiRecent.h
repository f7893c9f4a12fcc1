#pragma once

#include <QString>
#include <QStringList>

namespace tournel {

/// The picker's "recently used" list, most recent first, kept in the preferences.
namespace EmojiRecent {

/// How many emoji the list keeps: four rows of the picker's grid.
inline constexpr int limit = 28;
/// Preferences key of the list.
inline constexpr auto preferencesKey = "emoji_recent";

/// The list after `emoji` was used: moved or added to the front, cut to `max` entries.
QStringList pushed(QStringList list, const QString& emoji, int max = limit);

/// The stored list; entries that are not emoji of the catalog are dropped, at most `limit`.
QStringList load();
/// Stores the list.
void save(const QStringList& list);

} // namespace EmojiRecent

} // namespace tournel
