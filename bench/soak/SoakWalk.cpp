// A long session, scripted: the main frame against a stand-in, every screen of the screen table
// opened in turn, round after round, offscreen. After each round, once the screens' loads are
// done and the released objects are gone, one line:
//   round=R rss_kb=N fds=N qobjects=N
// (resident memory, open file descriptors, live QObjects). scripts/soak starts the stand-in,
// runs this program and judges the curve.
//
//   tournel_soak ROUNDS     with TOURNEL_SOAK_API_URL, TOURNEL_SOAK_API_KEY,
//                           TOURNEL_SOAK_TILE_URL (optional) and TOURNEL_PROFILE_DIR set.
//
// Start-up itself (the packaged environment file, the migrations) is left out: this program
// sets up the services as start-up does, against the stand-in's address.

#include "AuthController.h"
#include "DashboardScreenState.h"
#include "FeaturePlugins.h"
#include "ScreenTable.h"
#include "TileLoader.h"
#include "api/ApiService.h"
#include "navigation/Navigator.h"
#include "navigation/Routes.h"
#include "services/Services.h"
#include "storage/EnvFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QApplication>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <qcorotask.h>

#include <atomic>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_AppPlugin)

// Qt's hooks for tools that follow objects (GammaRay and the like): an exported table whose
// entries 3 and 4 are called as each QObject is made and destroyed.
extern Q_DECL_IMPORT quintptr qtHookData[];

namespace {

std::atomic<qint64> liveObjects{0};
constexpr int kAddObjectHook = 3;
constexpr int kRemoveObjectHook = 4;

void objectAdded(QObject*) { ++liveObjects; }
void objectRemoved(QObject*) { --liveObjects; }

void countObjects() {
    qtHookData[kAddObjectHook] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[kRemoveObjectHook] = reinterpret_cast<quintptr>(&objectRemoved);
}

long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

qsizetype openFiles() {
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
}

/// Runs the event loop until `done` holds or `ms` pass.
template <class F>
bool spin(F done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool requestsInFlight(tournel::ApiService& api) {
    for (QNetworkReply* reply : api.network()->findChildren<QNetworkReply*>())
        if (reply->isRunning())
            return true;
    return false;
}

/// Waits until the shown screen has loaded: at least `dwellMs`, then no request of the API
/// client in flight for a while.
void settle(tournel::ApiService& api, int dwellMs) {
    QElapsedTimer shown;
    shown.start();
    QElapsedTimer quiet;
    quiet.start();
    spin(
        [&] {
            if (requestsInFlight(api))
                quiet.restart();
            return shown.elapsed() >= dwellMs && quiet.elapsed() >= 150;
        },
        60000);
}

} // namespace

int main(int argc, char* argv[]) {
    countObjects();
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Light");
    // A QApplication, as the program's: the trends' charts draw with Graphics View.
    QApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Tournel"));
    QGuiApplication::setApplicationName(QStringLiteral("Tournel"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    bool ok = false;
    const int rounds = app.arguments().value(1).toInt(&ok);
    const QString apiUrl = qEnvironmentVariable("TOURNEL_SOAK_API_URL");
    const QString key = qEnvironmentVariable("TOURNEL_SOAK_API_KEY");
    if (!ok || rounds < 1 || apiUrl.isEmpty() || key.isEmpty() || qEnvironmentVariableIsEmpty("TOURNEL_PROFILE_DIR")) {
        std::fprintf(stderr, "usage: TOURNEL_SOAK_API_URL=... TOURNEL_SOAK_API_KEY=... TOURNEL_PROFILE_DIR=... "
                             "tournel_soak ROUNDS\n");
        return 2;
    }
    const int dwellMs = qEnvironmentVariableIntValue("TOURNEL_SOAK_DWELL_MS") > 0
                            ? qEnvironmentVariableIntValue("TOURNEL_SOAK_DWELL_MS")
                            : 300;

    // The services, as start-up makes them.
    QString envText = QStringLiteral("TOURNEL_API_URL=%1\n").arg(apiUrl);
    if (!qEnvironmentVariableIsEmpty("TOURNEL_SOAK_TILE_URL"))
        envText += QStringLiteral("TOURNEL_TILE_URL=%1\n").arg(qEnvironmentVariable("TOURNEL_SOAK_TILE_URL"));
    const tournel::EnvFile env = tournel::EnvFile::parse(envText);
    tournel::map::TileLoader::configure(env);
    auto* api = tournel::Services::instance().registerPermanent(new tournel::ApiService);
    QCoro::waitFor(api->init(env));
    QCoro::waitFor(api->setApiKey(key));
    auto* auth = tournel::Services::instance().registerPermanent(new tournel::AuthController);
    QCoro::waitFor(auth->onInit());

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    tournel::Navigator::instance().replaceAll(tournel::routes::dashboard);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tournel/App/TournelApp.qml")));
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "the main window did not load\n");
        return 1;
    }
    window->resize(1280, 800);
    tournel::app::DashboardScreenState* frame = nullptr;
    spin([&] { return (frame = window->findChild<tournel::app::DashboardScreenState*>()) != nullptr; }, 20000);
    if (!frame) {
        std::fprintf(stderr, "the main frame did not open\n");
        return 1;
    }
    settle(*api, dwellMs);

    for (int round = 1; round <= rounds; ++round) {
        for (const tournel::app::ScreenInfo& screen : tournel::app::screenTable()) {
            frame->selectFromSidebar(tournel::screenIndex(screen.screen));
            settle(*api, dwellMs);
        }
        // Back home, then what is released is really gone before counting.
        frame->selectFromSidebar(0);
        settle(*api, dwellMs);
        for (int i = 0; i < 3; ++i) {
            engine.collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        std::printf("round=%d rss_kb=%ld fds=%lld qobjects=%lld\n", round, residentKilobytes(),
                    static_cast<long long>(openFiles()), static_cast<long long>(liveObjects.load()));
        std::fflush(stdout);
    }
    return 0;
}
