// The real program started headless: --version and --help without any display, start-up
// stopped in its error window by a server address in clear, and one copy per profile (a second
// start hands over to the running copy, another profile runs beside it, and a copy killed
// outright leaves no lock that blocks the next start).
//
// Every start reads a development environment file whose servers are closed loopback ports,
// so no copy ever talks to a stand-in that someone else runs on the usual ports.

#include "BuildPaths.h"
#include "TestUtil.h"
#include "app/AppInfo.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using tournel::test::appProgram;
using tournel::test::spinUntil;

namespace {

constexpr char kClosedServers[] = "TOURNEL_API_URL=http://127.0.0.1:1/api\nKORA_BASE_URL=http://127.0.0.1:1\n"
                                  "TOURNEL_TILE_URL=http://127.0.0.1:1/tiles\n";

/// A profile folder and the development environment file of its starts.
struct Profile {
    QTemporaryDir dir;
    explicit Profile(const char* environment = kClosedServers) {
        QFile env(dir.filePath(QStringLiteral("dev.env")));
        env.open(QIODevice::WriteOnly);
        env.write(environment);
    }
    QString path() const { return dir.path(); }
    QProcessEnvironment environment() const {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOURNEL_PROFILE_DIR"), dir.path());
        env.insert(QStringLiteral("TOURNEL_DEV_ENV_FILE"), dir.filePath(QStringLiteral("dev.env")));
        env.insert(QStringLiteral("TOURNEL_SECRET_BACKEND"), QStringLiteral("file"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        return env;
    }
};

/// A started copy of the program and everything it printed so far.
class Copy {
public:
    Copy(const QProcessEnvironment& env, const QStringList& arguments = {}) {
        _process.setProcessEnvironment(env);
        _process.setProcessChannelMode(QProcess::MergedChannels);
        _process.start(appProgram(), arguments);
        _process.waitForStarted(10000);
    }
    ~Copy() {
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished(5000);
        }
    }
    /// Waits until the output holds `text` or the program ends.
    bool waitFor(const QString& text, int ms = 20000) {
        spinUntil([&] { return output().contains(text) || _process.state() == QProcess::NotRunning; }, ms);
        return output().contains(text);
    }
    /// Waits for the end; false when it still runs after `ms`.
    bool finishes(int ms) {
        spinUntil([&] { return _process.state() == QProcess::NotRunning; }, ms);
        output();
        return _process.state() == QProcess::NotRunning;
    }
    QString output() {
        _printed += QString::fromUtf8(_process.readAll());
        return _printed;
    }
    int exitCode() const { return _process.exitCode(); }
    void killOutright() {
        _process.kill();
        _process.waitForFinished(5000);
    }

private:
    QProcess _process;
    QString _printed;
};

TEST(ReleaseApp, VersionAndHelpNeedNoDisplay) {
    Profile profile;
    auto env = profile.environment();
    // A window system that is not there: any attempt to reach it would abort the program.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));

    Copy version(env, {QStringLiteral("--version")});
    ASSERT_TRUE(version.finishes(20000));
    EXPECT_EQ(version.exitCode(), 0);
    EXPECT_EQ(version.output().trimmed(), QStringLiteral("Tournel ") + tournel::appVersion());

    Copy help(env, {QStringLiteral("--help")});
    ASSERT_TRUE(help.finishes(20000));
    EXPECT_EQ(help.exitCode(), 0);
    for (const char* option : {"--version", "--help", "--screenshot <file>", "--route <name>", "--index <n>",
                               "--hide-sidebar", "--size <WxH>"})
        EXPECT_TRUE(help.output().contains(QLatin1String(option))) << option << "\n" << help.output().toStdString();

    const struct {
        QStringList arguments;
        const char* said;
    } wrong[] = {{{QStringLiteral("--bogus")}, "Unknown option 'bogus'"},
                 {{QStringLiteral("--screenshot"), QStringLiteral("x.png"), QStringLiteral("--route"), QStringLiteral("/nowhere")},
                  "Unknown route '/nowhere'"},
                 {{QStringLiteral("--screenshot"), QStringLiteral("x.png"), QStringLiteral("--size"), QStringLiteral("big")},
                  "The size must read WIDTHxHEIGHT"}};
    for (const auto& w : wrong) {
        Copy copy(env, w.arguments);
        ASSERT_TRUE(copy.finishes(20000));
        EXPECT_NE(copy.exitCode(), 0);
        EXPECT_TRUE(copy.output().contains(QLatin1String(w.said))) << copy.output().toStdString();
    }
    // Nothing was written to the profile.
    EXPECT_FALSE(QFile::exists(profile.path() + QStringLiteral("/config/preferences.ini")));
}

TEST(ReleaseApp, AnAddressInClearStopsStartUpInTheErrorWindowBeforeAnythingElse) {
    Profile profile("# A release-style file pointed at the company's servers\n"
                    "TOURNEL_API_URL=http://api.example.com/api\nKORA_BASE_URL=https://kora.example.com\n");
    const QString png = profile.dir.filePath(QStringLiteral("refused.png"));
    Copy copy(profile.environment(), {QStringLiteral("--screenshot"), png, QStringLiteral("--size"), QStringLiteral("720x480")});
    ASSERT_TRUE(copy.finishes(60000)) << copy.output().toStdString();
    EXPECT_EQ(copy.exitCode(), 0) << copy.output().toStdString();
    EXPECT_TRUE(copy.output().contains(QStringLiteral(
        "[Env] Start-up stopped: TOURNEL_API_URL \"http://api.example.com/api\" is not an https:// address")))
        << copy.output().toStdString();
    EXPECT_FALSE(copy.output().contains(QStringLiteral("[Migration]")));
    EXPECT_EQ(QImage(png).size(), QSize(720, 480));
    // Stopped before the migrations: the profile holds no schema version.
    QSettings prefs(profile.path() + QStringLiteral("/config/preferences.ini"), QSettings::IniFormat);
    EXPECT_FALSE(prefs.contains(QStringLiteral("tournel_data_schema_version")));
}

TEST(ReleaseApp, ASecondStartOnTheProfileBringsTheRunningWindowToTheFront) {
    Profile profile, other;
    Copy running(profile.environment());
    ASSERT_TRUE(running.waitFor(QStringLiteral("[Env] Chargé"))) << running.output().toStdString();

    Copy second(profile.environment());
    ASSERT_TRUE(second.finishes(20000)) << "a second copy runs on the same profile";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.output().contains(QStringLiteral("already runs on this profile"))) << second.output().toStdString();
    EXPECT_FALSE(second.output().contains(QStringLiteral("[Env]")));
    EXPECT_TRUE(running.waitFor(QStringLiteral("[Instance] Another start on this profile: window brought to the front")))
        << running.output().toStdString();

    // The screenshot command on a profile in use stops without disturbing the running copy.
    Copy screenshot(profile.environment(), {QStringLiteral("--screenshot"), profile.dir.filePath(QStringLiteral("x.png"))});
    ASSERT_TRUE(screenshot.finishes(20000));
    EXPECT_EQ(screenshot.exitCode(), 1);
    EXPECT_EQ(running.output().count(QStringLiteral("[Instance] Another start")), 1);

    // Another profile runs beside it.
    Copy beside(other.environment());
    EXPECT_TRUE(beside.waitFor(QStringLiteral("[Env] Chargé"))) << beside.output().toStdString();
    EXPECT_FALSE(beside.finishes(1500)) << beside.output().toStdString();
}

TEST(ReleaseApp, ACopyKilledOutrightDoesNotBlockTheNextStart) {
    Profile profile;
    {
        Copy killed(profile.environment());
        ASSERT_TRUE(killed.waitFor(QStringLiteral("[Env] Chargé"))) << killed.output().toStdString();
        killed.killOutright();
    }
    ASSERT_TRUE(QFile::exists(profile.path() + QStringLiteral("/config/tournel.lock"))) << "the lock was left behind";

    Copy next(profile.environment());
    ASSERT_TRUE(next.waitFor(QStringLiteral("[Env] Chargé"))) << next.output().toStdString();
    EXPECT_FALSE(next.finishes(1500)) << next.output().toStdString();
    // ... and holds the profile in its turn.
    Copy third(profile.environment());
    ASSERT_TRUE(third.finishes(20000));
    EXPECT_TRUE(third.output().contains(QStringLiteral("already runs on this profile"))) << third.output().toStdString();
    // The running copy reads the request once its start-up has let its event loop run, which
    // takes a while when the whole test suite shares the machine.
    EXPECT_TRUE(next.waitFor(QStringLiteral("[Instance] Another start"), 60000))
        << next.output().toStdString() << "\n-- third:\n" << third.output().toStdString();
}

} // namespace
