#include "SeedBin.h"

#include <QTimeZone>

namespace tournel::devserver {

namespace {

constexpr qint64 kDay = 86400;

std::string utc(const QDateTime& t) {
    return t.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

/// The same instant written in La Réunion's local time, e.g. "2025-01-05T18:30:00.000+04:00".
std::string reunion(const QDateTime& t) {
    return t.toOffsetFromUtc(4 * 3600).toString(Qt::ISODateWithMs).toStdString();
}

} // namespace

void seedBinExtras(Database& db, const QDateTime& now, const std::vector<std::string>& operatorIds) {
    if (operatorIds.size() < 2)
        return;
    // The last device has been off for six days (the main seed). The one before last
    // synchronised four days ago and its phone reports the time with its zone offset.
    const QDateTime fourDaysAgo = now.addSecs(-4 * kDay);
    db.run("UPDATE operators SET last_sync_at = ? WHERE employee_id = ?", reunion(fourDaysAgo),
           operatorIds[operatorIds.size() - 2]);

    // Deleted at the very instant that device synchronised: it is not behind, only the device
    // that has been off for six days is.
    db.run("INSERT INTO zones (zone_id, name, deleted_at) VALUES (?, ?, ?)", "zone-mafate", "Mafate",
           utc(fourDaysAgo));
    // Deleted five days ago, behind the six-day device only.
    db.run("INSERT INTO categories (category_id, category_name, category_icon, deleted_at)"
           " VALUES (?, ?, ?, ?)",
           "cat-jus", "Jus de fruits", "🧃", utc(now.addSecs(-5 * kDay)));
    // Deleted yesterday while two items still belong to it: behind both devices.
    db.run("INSERT INTO categories (category_id, category_name, category_icon, deleted_at)"
           " VALUES (?, ?, ?, ?)",
           "cat-glaces", "Glaces", "🍦", utc(now.addSecs(-kDay - 2 * 3600)));
    for (const char* item : {"Cornet vanille", "Bâtonnet coco"})
        db.run("INSERT INTO items (item_id, name, category_id, unit, conversion_factor) VALUES (?, ?, ?, ?, ?)",
               "item-" + compactSlug(item), item, "cat-glaces", "u", 1.0);
}

} // namespace tournel::devserver
