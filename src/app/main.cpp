#include "CommandLine.h"
#include "DashboardScreenState.h"
#include "FeaturePlugins.h"
#include "LanguageManager.h"
#include "navigation/Navigator.h"
#include "navigation/Routes.h"
#include "ScreenTable.h"
#include "Screenshot.h"
#include "Startup.h"
#include "StartupProbe.h"
#include "app/AppInfo.h"
#include "storage/AppDirs.h"
#include "storage/SingleInstance.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <qcorotask.h>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_AppPlugin)

namespace {

QStringList argumentList(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Shows the running window of this profile in front of the others (another start asked).
void bringToFront(const QQmlApplicationEngine& engine) {
    for (QObject* root : engine.rootObjects()) {
        auto* window = qobject_cast<QQuickWindow*>(root);
        if (!window)
            continue;
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->requestActivate();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setOrganizationName(QStringLiteral("Tournel"));
    QCoreApplication::setApplicationName(QStringLiteral("Tournel"));
    QCoreApplication::setApplicationVersion(tournel::appVersion());

    // --help, --version and wrong arguments are answered before any window system is needed.
    tournel::app::CommandLine commandLine;
    if (!commandLine.parse(argumentList(argc, argv))) {
        QCoreApplication console(argc, argv);
        return commandLine.answerOnConsole();
    }
    // The screen request: with a file, the screenshot command; without one, the window opens
    // on that screen (the accessibility check opens every screen so).
    const auto& screenshot = commandLine.screenshot();
    if (screenshot && !screenshot->file.isEmpty()) {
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
    // The desktop entry (and with it the icon the desktop shows) has the application id.
    QGuiApplication::setDesktopFileName(tournel::appId());
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tournel.svg")));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // One copy per profile: a second start brings the running window to the front and ends.
    // The screenshot command leaves a running copy alone.
    tournel::SingleInstance instance(tournel::AppDirs::configDir());
    switch (instance.claim(!screenshot)) {
    case tournel::SingleInstance::Claim::first:
    case tournel::SingleInstance::Claim::unguarded:
        break;
    case tournel::SingleInstance::Claim::handedOver:
        qInfo().noquote() << "[Instance] Tournel already runs on this profile: its window was brought to the front";
        return 0;
    case tournel::SingleInstance::Claim::heldElsewhere:
        qCritical().noquote() << "[Instance] Tournel already runs on this profile, in process"
                              << instance.holderPid();
        return 1;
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
    QObject::connect(&instance, &tournel::SingleInstance::activationRequested, &app, [&engine] {
        qInfo().noquote() << "[Instance] Another start on this profile: window brought to the front";
        bringToFront(engine);
    });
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
