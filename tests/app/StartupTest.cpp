/*
 * Starts the built application as a child process on a throwaway profile folder and checks what
 * start-up prints and leaves behind: the environment line, data migrations that run once, a legacy
 * key moved out of the preferences into the secret file, and an error window when a migration
 * fails. startApp and runToEnd both launch a program with merged output and hand everything it
 * printed to keyAuditChildOutput. startApp stops the child itself once a given text appears, while
 * runToEnd waits for the program to end on its own. pngSize reads a screenshot's dimensions from
 * its header. After the child has stopped, the tests read the profile's INI files directly with
 * QSettings.
 */
#include "BuildPaths.h"
#include "KeyAudit.h"
#include "TestUtil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tournel::test::appProgram;

namespace {

// Each child inherits the caller's environment plus its profile folder, the "file" secret backend,
// and Qt's offscreen platform with the software Quick renderer, so it runs without a display.
QProcessEnvironment appEnvironment(const QString& profile) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("TOURNEL_PROFILE_DIR", profile);
    env.insert("TOURNEL_SECRET_BACKEND", "file");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_QUICK_BACKEND", "software");
    return env;
}

/// Starts the application on a profile, waits for the console to show `until` (or for a
/// short while), then stops it and returns everything it printed.
QString startApp(const QString& profile, const QString& until, int waitMs = 15000) {
    QProcess app;
    app.setProcessEnvironment(appEnvironment(profile));
    // With merged channels, `until` is found whichever stream prints it.
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(appProgram(), {});
    EXPECT_TRUE(app.waitForStarted(10000));
    QString out;
    // Each poll waits up to 50 ms for output and appends it. Polling stops when the text appears,
    // when the program has ended, or after waitMs. Example: the second start below waits for a
    // text that is never printed, so it always takes the full 3000 ms.
    tournel::test::spinUntil(
        [&] {
            app.waitForReadyRead(50);
            out += QString::fromUtf8(app.readAll());
            return out.contains(until) || app.state() == QProcess::NotRunning;
        },
        waitMs);
    // The child is killed even after `until` has been seen; output still buffered is read
    // afterwards.
    app.kill();
    app.waitForFinished(5000);
    out += QString::fromUtf8(app.readAll());
    tournel::test::keyAuditChildOutput(out);
    return out;
}

TEST(Startup, FreshProfileMigratesOnceAndLaterStartsPrintNoMigrationLine) {
    QTemporaryDir profile;
    const QString first = startApp(profile.path(), QStringLiteral("terminé"));
    EXPECT_TRUE(first.contains(QStringLiteral("[Env] Chargé: .env.prod"))) << first.toStdString();
    // An empty profile runs both steps, v0 to v1 and v1 to v2.
    EXPECT_TRUE(first.contains(QStringLiteral("📦 [Migration] tournel: v0 → v2 (2 migration(s))")));
    EXPECT_TRUE(first.contains(QStringLiteral("📦 [Migration] tournel: exécution v0 → v1")));
    EXPECT_TRUE(first.contains(QStringLiteral("📦 [Migration] tournel: terminé (v2)")));
    // Env line before the migrations.
    EXPECT_LT(first.indexOf(QStringLiteral("[Env]")), first.indexOf(QStringLiteral("[Migration]")));
    // The reached version is stored in the profile's preferences, and the second start is expected
    // to print no migration line on that profile.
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
        tournel::test::keyAuditSecret("legacy-secret-123");
    }
    const QString out = startApp(profile.path(), QStringLiteral("terminé"));
    EXPECT_FALSE(out.contains("legacy-secret-123"));
    QSettings prefs(profile.path() + "/config/preferences.ini", QSettings::IniFormat);
    // The key must be gone from the preferences and present, unchanged, in the profile's secret
    // file.
    EXPECT_FALSE(prefs.contains("api_key"));
    QSettings secrets(profile.path() + "/data/secrets.ini", QSettings::IniFormat);
    EXPECT_EQ(secrets.value("api_key").toString(), "legacy-secret-123");
}

/// Width and height of a PNG file (from its header), or 0x0 when it is none.
QSize pngSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A PNG starts with the 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // then width and height as big-endian 32-bit numbers at bytes 16 and 20. 24 bytes cover all of
    // that.
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    // The uchar casts stop bytes above 0x7F from being sign-extended. Example: bytes 00 00 02 D0
    // at offset 16 give 0x2D0 = 720.
    auto be32 = [&](int at) {
        return (uchar(head[at]) << 24) | (uchar(head[at + 1]) << 16) | (uchar(head[at + 2]) << 8) | uchar(head[at + 3]);
    };
    return QSize(int(be32(16)), int(be32(20)));
}

// exited tells whether the program ended within the time limit; exitCode starts at -1.
struct Finished {
    int exitCode = -1;
    bool exited = false;
    QString output;
};

/// Runs `program` to its end (at most `waitMs`) and returns what it printed.
Finished runToEnd(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
             int waitMs = 30000) {
    QProcess app;
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(program, arguments);
    Finished run;
    // False means the time ran out or the program did not start. The process is then killed, and
    // its exit code is read after that.
    run.exited = app.waitForFinished(waitMs);
    if (!run.exited) {
        app.kill();
        app.waitForFinished(5000);
    }
    run.exitCode = app.exitCode();
    // After the end, one readAll of the merged channel gets everything that is left.
    run.output = QString::fromUtf8(app.readAll());
    tournel::test::keyAuditChildOutput(run.output);
    return run;
}

// A profile whose legacy key cannot be moved: the private file is a folder.
void prepareUnmovableKey(const QString& profile) {
    // Schema version 1 with a legacy key in the preferences. The directory created at the secret
    // file's path prevents that file from being written.
    QSettings prefs(profile + "/config/preferences.ini", QSettings::IniFormat);
    prefs.setValue("api_key", "legacy-secret-123");
    tournel::test::keyAuditSecret("legacy-secret-123");
    prefs.setValue("tournel_data_schema_version", 1);
    // Writes the preferences to disk before the directory is made and the application starts.
    prefs.sync();
    ASSERT_TRUE(QDir().mkpath(profile + "/data/secrets.ini"));
}

TEST(Startup, AFailedMigrationShowsItsErrorInAWindowInsteadOfExiting) {
    QTemporaryDir profile;
    prepareUnmovableKey(profile.path());

    // The window stays open: nothing ends the program but its user.
    QProcess app;
    app.setProcessEnvironment(appEnvironment(profile.path()));
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(appProgram(), {});
    ASSERT_TRUE(app.waitForStarted(10000));
    QString out;
    tournel::test::spinUntil(
        [&] {
            app.waitForReadyRead(50);
            out += QString::fromUtf8(app.readAll());
            // Stops at the error line or when the program has ended. An exit is then caught by the
            // waitForFinished check below.
            return out.contains("Start-up stopped") || app.state() == QProcess::NotRunning;
        },
        15000);
    EXPECT_TRUE(out.contains("[Migration] Start-up stopped:")) << out.toStdString();
    // waitForFinished failing after 1.5 s means the program is still running, with its window
    // open.
    EXPECT_FALSE(app.waitForFinished(1500)) << "exited with " << app.exitCode() << ": " << out.toStdString();
    app.kill();
    app.waitForFinished(5000);
    tournel::test::keyAuditChildOutput(out + QString::fromUtf8(app.readAll()));
    EXPECT_FALSE(out.contains("legacy-secret-123"));
    QSettings prefs(profile.path() + "/config/preferences.ini", QSettings::IniFormat);
    EXPECT_EQ(prefs.value("tournel_data_schema_version").toInt(), 1);  // retried at the next start

    // The screenshot command grabs that window.
    const QString png = profile.filePath("error.png");
    // A second run with --screenshot must end by itself with exit code 0 and write a 720x480 PNG.
    const Finished shot = runToEnd(appProgram(), {"--screenshot", png, "--size", "720x480"},
                              appEnvironment(profile.path()));
    ASSERT_TRUE(shot.exited);
    EXPECT_EQ(shot.exitCode, 0) << shot.output.toStdString();
    // pngSize gives 0x0 for a missing or non-PNG file, so this also fails when nothing was
    // written.
    EXPECT_EQ(pngSize(png), QSize(720, 480));
}

// A real Secret Service in a private D-Bus session whose keyring is locked: the legacy key
// cannot be written to it. Start-up shows the keychain's refusal (with Retry) in a window.
TEST(Startup, ALockedKeychainShowsItsRefusalInAWindow) {
    const QString dbusRun = QStandardPaths::findExecutable("dbus-run-session");
    if (dbusRun.isEmpty() || QStandardPaths::findExecutable("gnome-keyring-daemon").isEmpty())
        GTEST_SKIP() << "needs dbus-run-session and gnome-keyring-daemon";
    QTemporaryDir profile;
    QTemporaryDir keyrings;
    {
        QSettings prefs(profile.path() + "/config/preferences.ini", QSettings::IniFormat);
        prefs.setValue("api_key", "legacy-secret-123");
    }
    auto env = appEnvironment(profile.path());
    // Without the file backend setting, the application uses its default secret store.
    env.remove("TOURNEL_SECRET_BACKEND");
    env.insert("XDG_DATA_HOME", keyrings.path());  // no keyring yet: the default one is locked
    const QString png = profile.filePath("refused.png");
    // dbus-run-session runs the application on a private session bus. The 60 s limit allows for
    // starting the bus and the keyring.
    const Finished shot = runToEnd(dbusRun, {"--", appProgram(), "--screenshot", png}, env, 60000);
    ASSERT_TRUE(shot.exited) << shot.output.toStdString();
    EXPECT_TRUE(shot.output.contains("[Migration] Start-up stopped:")) << shot.output.toStdString();
    EXPECT_FALSE(shot.output.contains("No system keychain available")) << "a refusal is no missing keychain";
    EXPECT_FALSE(shot.output.contains("legacy-secret-123"));
    EXPECT_EQ(shot.exitCode, 0);
    // No --size is passed, so the test checks only that some image was written.
    EXPECT_FALSE(pngSize(png).isEmpty());
    QSettings prefs(profile.path() + "/config/preferences.ini", QSettings::IniFormat);
    EXPECT_EQ(prefs.value("api_key").toString(), "legacy-secret-123");  // kept until it can move
}

} // namespace
