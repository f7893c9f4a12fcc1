// The planning views reach the one registered controller: QML's singleton is the controller of
// the service registry, created and registered on first use, never a second, unloaded one.

#include "RoutePlanningController.h"
#include "services/Services.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_PlanningPlugin)

namespace {

using tournel::RoutePlanningController;
using tournel::Services;

TEST(ControllerSingleton, QmlSeesTheRegisteredController) {
    Services::instance().reset();
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Tournel.Planning\n"
                          "QtObject { property QtObject controller: RoutePlanningController }",
                          QUrl(QStringLiteral("qrc:/test/Singleton.qml")));
        std::unique_ptr<QObject> object(component.create());
        ASSERT_TRUE(object) << component.errorString().toStdString();

        auto* registered = Services::instance().find<RoutePlanningController>();
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(object->property("controller").value<QObject*>(), registered);
        // Registration started the first load (here without an API service: a refusal, not silence).
        EXPECT_FALSE(registered->errorMessage().isEmpty());
        EXPECT_EQ(RoutePlanningController::ensure(), registered);
    }
    Services::instance().reset();
}

} // namespace
