#include "Startup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <qcorotask.h>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Tournel"));
    QGuiApplication::setApplicationName(QStringLiteral("Tournel"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    if (!QCoro::waitFor(tournel::app::startUp()))
        return 1;

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tournel/App/qml/TournelApp.qml")));
    return app.exec();
}
