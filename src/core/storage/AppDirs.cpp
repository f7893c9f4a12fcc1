#include "storage/AppDirs.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace tournel {

namespace {
QString ensure(const QString& path) {
    QDir().mkpath(path);
    return path;
}
QString profileRoot() { return qEnvironmentVariable("TOURNEL_PROFILE_DIR"); }
} // namespace

QString AppDirs::configDir() {
    const QString root = profileRoot();
    if (!root.isEmpty())
        return ensure(root + QStringLiteral("/config"));
    return ensure(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString AppDirs::dataDir() {
    const QString root = profileRoot();
    if (!root.isEmpty())
        return ensure(root + QStringLiteral("/data"));
    return ensure(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString AppDirs::cacheDir() {
    const QString root = profileRoot();
    if (!root.isEmpty())
        return ensure(root + QStringLiteral("/cache"));
    return ensure(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

QString Preferences::filePath() { return AppDirs::configDir() + QStringLiteral("/preferences.ini"); }

std::unique_ptr<QSettings> Preferences::open() {
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

} // namespace tournel
