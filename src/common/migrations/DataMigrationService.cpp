/*
 * Brings stored data up to the schema version equal to the number of migrations, running each
 * pending one in turn and recording progress in the preferences.
 */
#include "migrations/DataMigrationService.h"

#include <QDebug>

namespace tournel {

QCoro::Task<> DataMigrationService::run(QString prefix, QList<Migration> migrations,
                                        PreferencesOpener openPreferences) {
    if (migrations.isEmpty())
        co_return;
    auto prefs = openPreferences();
    const QString versionKey = prefix + QStringLiteral("_data_schema_version");
    const int current = prefs->value(versionKey, 0).toInt();
    // Example: a stored version of 1 with three migrations runs indices 1 and 2, storing 2 and
    // then 3.
    const int target = static_cast<int>(migrations.size());
    if (current >= target)
        co_return;

    qInfo().noquote() << QStringLiteral("📦 [Migration] %1: v%2 → v%3 (%4 migration(s))")
                             .arg(prefix)
                             .arg(current)
                             .arg(target)
                             .arg(target - current);
    for (int i = current; i < target; ++i) {
        qInfo().noquote()
            << QStringLiteral("📦 [Migration] %1: exécution v%2 → v%3").arg(prefix).arg(i).arg(i + 1);
        co_await migrations[i]();
        // Storing and syncing after each step lets a failed or interrupted run resume at the
        // migration that did not finish.
        prefs->setValue(versionKey, i + 1);
        prefs->sync();
    }
    qInfo().noquote() << QStringLiteral("📦 [Migration] %1: terminé (v%2)").arg(prefix).arg(target);
}

} // namespace tournel
