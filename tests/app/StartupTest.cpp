#include "TestUtil.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

/// Starts the application on a profile, waits for the console to show `until` (or for a
/// short while), then stops it and returns everything it printed.
QString startApp(const QString& profile, const QString& until, int waitMs = 15000) {
    QProcess app;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("TOURNEL_PROFILE_DIR", profile);
    env.insert("TOURNEL_SECRET_BACKEND", "file");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_QUICK_BACKEND", "software");
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(TOURNEL_APP_BINARY), {});
    EXPECT_TRUE(app.waitForStarted(10000));
    QString out;
    tournel::test::spinUntil(
        [&] {
            app.waitForReadyRead(50);
            out += QString::fromUtf8(app.readAll());
            return out.contains(until) || app.state() == QProcess::NotRunning;
        },
        waitMs);
    app.kill();
    app.waitForFinished(5000);
    return out + QString::fromUtf8(app.readAll());
}

TEST(Startup, FreshProfileMigratesOnceAndLaterStartsPrintNoMigrationLine) {
    QTemporaryDir profile;
    const QString first = startApp(profile.path(), QStringLiteral("terminé"));
    EXPECT_TRUE(first.contains(QStringLiteral("[Env] Chargé: .env.prod"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("📦 [Migration] tournel: v0 → v2 (2 migration(s))")));
    EXPECT_TRUE(first.contains(QStringLiteral("📦 [Migration] tournel: exécution v0 → v1")));
    EXPECT_TRUE(first.contains(QStringLiteral("📦 [Migration] tournel: terminé (v2)")));
    // Env line before the migrations.
    EXPECT_LT(first.indexOf(QStringLiteral("[Env]")), first.indexOf(QStringLiteral("[Migration]")));
    QSettings prefs(profile.path() + "/config/preferences.ini", QSettings::IniFormat);
    EXPECT_EQ(prefs.value("tournel_data_schema_version").toInt(), 2);

    const QString second = startApp(profile.path(), QStringLiteral("never printed"), 3000);
    EXPECT_TRUE(second.contains(QStringLiteral("[Env] Chargé: .env.prod")));
    EXPECT_FALSE(second.contains(QStringLiteral("[Migration]"))) << second.toStdString();
}

TEST(Startup, KeyLeftInThePreferencesIsMovedAndNeverPrinted) {
    QTemporaryDir profile;
    {
        QSettings prefs(profile.path() + "/config/preferences.ini", QSettings::IniFormat);
        prefs.setValue("api_key", "legacy-secret-123");
    }
    const QString out = startApp(profile.path(), QStringLiteral("terminé"));
    EXPECT_FALSE(out.contains("legacy-secret-123"));
    QSettings prefs(profile.path() + "/config/preferences.ini", QSettings::IniFormat);
    EXPECT_FALSE(prefs.contains("api_key"));
    QSettings secrets(profile.path() + "/data/secrets.ini", QSettings::IniFormat);
    EXPECT_EQ(secrets.value("api_key").toString(), "legacy-secret-123");
}

} // namespace
