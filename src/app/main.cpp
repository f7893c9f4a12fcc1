#include "DashboardScreenState.h"
#include "FeaturePlugins.h"
#include "LanguageManager.h"
#include "navigation/Navigator.h"
#include "navigation/Routes.h"
#include "ScreenTable.h"
#include "Screenshot.h"
#include "Startup.h"
#include "StartupProbe.h"

#include <QCommandLineParser>
#include <QMetaEnum>
#include <QPointer>
#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <qcorotask.h>

#include <cstdio>
#include <cstring>
#include <optional>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_AppPlugin)

namespace {

bool hasOption(int argc, char* argv[], const char* name) {
    const std::size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0 || (std::strncmp(argv[i], name, n) == 0 && argv[i][n] == '='))
            return true;
    }
    return false;
}

// `tournel --list-screens`: one line a screen of the main frame, "INDEX NAME ROUTE" (the
// route "-" for the home panels), for the checks that open every screen. Needs no display.
int listScreens(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QMetaEnum names = QMetaEnum::fromType<tournel::Screen>();
    for (const tournel::app::ScreenInfo& info : tournel::app::screenTable()) {
        const int index = tournel::screenIndex(info.screen);
        std::printf("%d %s %s\n", index, names.valueToKey(index),
                    info.routes.isEmpty() ? "-" : qPrintable(info.routes.constFirst()));
    }
    return 0;
}

// The screenshot command: `tournel --screenshot FILE [--route NAME] [--index N]
// [--hide-sidebar] [--size WxH]`. Language and theme follow the environment. Without
// --screenshot, --route, --index and --hide-sidebar open the window on that screen instead of
// the splash screen (the accessibility check opens every screen so).
std::optional<tournel::app::ScreenshotRequest> parseCommandLine(const QGuiApplication& app,
                                                                bool* ok) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tournel"));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write a PNG of a route and quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption route(QStringLiteral("route"),
                                   QStringLiteral("Route to show (default /dashboard)."),
                                   QStringLiteral("name"), tournel::routes::dashboard);
    const QCommandLineOption index(QStringLiteral("index"),
                                   QStringLiteral("Screen index of the main frame."),
                                   QStringLiteral("n"));
    const QCommandLineOption hideSidebar(QStringLiteral("hide-sidebar"),
                                         QStringLiteral("Main frame with the sidebar hidden."));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Window size (default 1280x800)."),
                                  QStringLiteral("WxH"), QStringLiteral("1280x800"));
    parser.addOptions({screenshot, route, index, hideSidebar, size});
    parser.process(app);
    *ok = true;
    if (!parser.isSet(screenshot) && !parser.isSet(route) && !parser.isSet(index))
        return std::nullopt;

    tournel::app::ScreenshotRequest request;
    request.file = parser.value(screenshot);
    request.route = parser.value(route);
    if (parser.isSet(index)) {
        request.index = parser.value(index).toInt(ok);
        if (!*ok)
            return std::nullopt;
    }
    request.sidebarShown = !parser.isSet(hideSidebar);
    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    if (wh.size() == 2)
        request.size = QSize(wh[0].toInt(), wh[1].toInt());
    if (!tournel::Navigator::isKnownRoute(request.route) || !request.size.isValid()) {
        *ok = false;
        return std::nullopt;
    }
    return request;
}

} // namespace

int main(int argc, char* argv[]) {
    if (hasOption(argc, argv, "--list-screens"))
        return listScreens(argc, argv);
    const bool screenshotMode = hasOption(argc, argv, "--screenshot");
    if (screenshotMode) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
            qputenv("QT_QUICK_BACKEND", "software");
    }
    // The theme follows the system unless the environment forces one.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_MATERIAL_THEME"))
        qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "System");

    // A QApplication, not a QGuiApplication: the charts of Qt Charts draw with Graphics View.
    QApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Tournel"));
    QGuiApplication::setApplicationName(QStringLiteral("Tournel"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    bool argumentsOk = false;
    const auto screenshot = parseCommandLine(app, &argumentsOk);
    if (!argumentsOk) {
        qCritical().noquote() << "Invalid arguments (see --help)";
        return 2;
    }

    // A panel named in the screen table but missing from the program is a packaging fault.
    if (const QStringList missing = tournel::app::missingScreenFiles(); !missing.isEmpty()) {
        qCritical().noquote() << "Missing panels:" << missing.join(QStringLiteral(", "));
        return 1;
    }

    tournel::app::LanguageManager languages;
    languages.applySystemLanguages();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    languages.setEngine(&engine);
    engine.setUiLanguage(languages.language());
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);

    std::unique_ptr<tournel::app::Screenshot> grabber;
    std::unique_ptr<tournel::app::StartupProbe> probe;
    // Grabs `window` when the screenshot command asked for one.
    auto grabIfAsked = [&](QObject* root) {
        if (!screenshot)
            return;
        auto* window = qobject_cast<QQuickWindow*>(root);
        if (window)
            window->resize(screenshot->size);
        if (screenshot->file.isEmpty())
            return;
        grabber = std::make_unique<tournel::app::Screenshot>(window, screenshot->file);
        grabber->start();
    };
    auto openMainWindow = [&]() -> bool {
        if (screenshot) {
            if (screenshot->route == tournel::routes::dashboard)
                tournel::app::DashboardScreenState::setStartupScreen(qMax(screenshot->index, 0),
                                                                     screenshot->sidebarShown);
            tournel::Navigator::instance().replaceAll(screenshot->route);
        }
        const int before = engine.rootObjects().size();
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tournel/App/TournelApp.qml")));
        if (engine.rootObjects().size() == before)
            return false;
        grabIfAsked(engine.rootObjects().constLast());
        if (tournel::app::StartupProbe::wanted())
            probe = std::make_unique<tournel::app::StartupProbe>(
                qobject_cast<QQuickWindow*>(engine.rootObjects().constLast()), 3000);
        return true;
    };

    // Start-up never throws: what stopped it is kept for the error window.
    tournel::app::Startup startup;
    if (QCoro::waitFor(startup.run()))
        return openMainWindow() ? app.exec() : 1;
    if (!startup.canShowError())
        return 1;

    // Start-up stopped: a window says why, and never a silent exit. Retry (a keychain that
    // refused) opens the main window once start-up has gone through; Quit or closing the
    // window ends with 1.
    engine.setInitialProperties({{QStringLiteral("startup"), QVariant::fromValue<QObject*>(&startup)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tournel/App/StartupErrorWindow.qml")));
    engine.setInitialProperties({});
    if (engine.rootObjects().isEmpty())
        return 1;
    QPointer<QObject> errorWindow = engine.rootObjects().constFirst();
    QObject::connect(&startup, &tournel::app::Startup::ready, &app, [&] {
        if (!openMainWindow()) {
            QCoreApplication::exit(1);
            return;
        }
        if (errorWindow)
            errorWindow->deleteLater();
    });
    grabIfAsked(errorWindow);
    return app.exec();
}
