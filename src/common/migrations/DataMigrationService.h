#pragma once

#include <QList>
#include <QSettings>
#include <QString>
#include <qcorotask.h>

#include <functional>
#include <memory>

namespace tournel {

/// One-shot migrations of the locally stored data. Position i of the list is migration i+1.
class DataMigrationService {
public:
    using Migration = std::function<QCoro::Task<>()>;
    using PreferencesOpener = std::function<std::unique_ptr<QSettings>()>;

    /// Runs the pending migrations in order, storing "{prefix}_data_schema_version" after each
    /// one. A migration that throws stops the run; the error is passed on.
    static QCoro::Task<> run(QString prefix, QList<Migration> migrations,
                             PreferencesOpener openPreferences);
};

} // namespace tournel
