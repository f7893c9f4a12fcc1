// The attribution panel and its machine assignment dialog grabbed to PNG in English and
// French, light and dark, against the stand-in's demo data: the panel, the dialog after one
// assignment, and the panel once the dialog closed and the change was saved. Views this
// program does not hold yet show their placeholders. Images go to TOURNEL_SCREENSHOT_DIR, or
// to a temporary folder.

#include "DevServer.h"
#include "MachineAssignmentDialogState.h"
#include "RoutePlanningController.h"
#include "TestUtil.h"
#include "api/ApiService.h"
#include "feedback/SnackBar.h"
#include "services/Services.h"
#include "storage/SecretStore.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_PlanningPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_AttributionPlugin)

using namespace tournel;
using namespace tournel::test;

namespace {

constexpr const char* kKey = "gallery-key";

class AttributionGallery : public ::testing::TestWithParam<std::pair<const char*, bool>> {
protected:
    std::unique_ptr<devserver::DevServer> server;
    QTemporaryDir profile;
    std::unique_ptr<FileSecretStore> secrets;
    QTemporaryDir temporaryOutput;
    QList<QTranslator*> translators;
    QString outputDir;

    void SetUp() override {
        devserver::DevServerOptions o;
        o.apiPort = 0;
        o.pairingPort = 0;
        o.seed = "demo";
        o.apiKeys = {kKey};
        server = std::make_unique<devserver::DevServer>(o);
        server->start();
        secrets = std::make_unique<FileSecretStore>(profile.filePath(QStringLiteral("secrets.ini")));
        auto* api = new ApiService(*secrets);
        run(api->init(QString::fromStdString(server->apiBaseUrl())));
        run(api->setApiKey(QString::fromLatin1(kKey)));
        Services::instance().registerService(api);

        outputDir = qEnvironmentVariable("TOURNEL_SCREENSHOT_DIR");
        if (outputDir.isEmpty())
            outputDir = temporaryOutput.path();
        QDir().mkpath(outputDir);
        if (QLatin1String(GetParam().first) == QLatin1String("fr")) {
            for (const char* table : {"tournel_fr.qm", "common_fr.qm"}) {
                auto* t = new QTranslator;
                if (t->load(QStringLiteral(TOURNEL_QM_DIR "/") + QLatin1String(table))) {
                    QCoreApplication::installTranslator(t);
                    translators << t;
                } else {
                    delete t;
                }
            }
            ASSERT_EQ(translators.size(), 2);
        }
    }
    void TearDown() override {
        for (QTranslator* t : translators) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        SnackBar::instance().clear();
        Services::instance().reset();
        server.reset();
    }

    QString name(const QString& what) const {
        return QStringLiteral("%1/%2_%3_%4.png")
            .arg(outputDir, what, QLatin1String(GetParam().first),
                 GetParam().second ? QStringLiteral("dark") : QStringLiteral("light"));
    }

    std::unique_ptr<QQuickWindow> open(QQmlEngine& engine) {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tournel.Ui
import Tournel.Attribution
ApplicationWindow {
    id: window
    width: 1280; height: 800; visible: true
    Material.theme: %1 ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Binding { target: Theme; property: "dark"; value: window.Material.theme === Material.Dark }
    property alias panel: panel
    AttributionScreenContent { id: panel; anchors.fill: parent; isSidebarVisible: false; toggleSidebar: function() {} }
    SnackBarHost { parent: Overlay.overlay }
})")
                              .arg(GetParam().second ? QStringLiteral("true") : QStringLiteral("false"))
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/gallery/Window.qml")));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        if (window)
            object.release();
        return std::unique_ptr<QQuickWindow>(window);
    }

    void grab(QQuickWindow* window, const QString& what) {
        SnackBar::instance().clear();
        spinUntil([] { return false; }, 400);  // lets animations and layouts settle
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(name(what))) << name(what).toStdString();
    }
};

TEST_P(AttributionGallery, PanelAndDialog) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto window = open(engine);
    ASSERT_TRUE(window);
    RoutePlanningController* controller = RoutePlanningController::ensure();
    ASSERT_TRUE(spinUntil([&] { return controller->hasState() && !controller->isLoading(); }));
    grab(window.get(), QStringLiteral("attribution_panel"));

    // The client with the most machines.
    const PlanningState state = *controller->state();
    QString clientId;
    qsizetype most = 0;
    for (const Client& c : state.clients()) {
        const qsizetype n = state.machinesOfClient(c.clientId).size();
        if (!c.deletedAt && n > most) {
            most = n;
            clientId = c.clientId;
        }
    }
    ASSERT_FALSE(clientId.isEmpty());
    QObject* panel = window->property("panel").value<QObject*>();
    QObject* dialog = panel->property("assignmentDialog").value<QObject*>();
    ASSERT_TRUE(dialog);
    QMetaObject::invokeMethod(dialog, "show", Q_ARG(QVariant, clientId), Q_ARG(QVariant, QVariant::fromValue(state)));
    auto* dialogState = qobject_cast<MachineAssignmentDialogState*>(dialog->property("dialogState").value<QObject*>());
    ASSERT_TRUE(dialogState);
    // One machine to the first operator, the rest left selected.
    dialogState->_selectAll();
    const QStringList serials = dialogState->selectedSerials();
    ASSERT_FALSE(serials.isEmpty());
    dialogState->_clearSelection();
    dialogState->toggle(serials.first());
    dialogState->assign(state.operators().first().employeeId);
    dialogState->_selectUnassigned();
    grab(window.get(), QStringLiteral("attribution_dialog"));

    QMetaObject::invokeMethod(dialog, "close");
    ASSERT_TRUE(spinUntil([&] { return panel->property("panelState").value<QObject*>()->property("hasSaved").toBool()
                                       && !controller->isLoading(); }));
    // With its notice.
    spinUntil([] { return false; }, 400);
    const QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(name(QStringLiteral("attribution_saved"))));

    // A change not saved: leaving asks first, and Cancel stays with the change.
    auto evaluate = [&](const QString& script) {
        QQmlExpression expression(qmlContext(window.get()), window.get(), script);
        const QVariant value = expression.evaluate();
        EXPECT_FALSE(expression.hasError()) << expression.error().toString().toStdString();
        return value;
    };
    EXPECT_FALSE(evaluate(QStringLiteral("(function() { panel.panelState.assign(['%1'], ''); let left = false; "
                                         "panel.confirmLeave(function() { left = true }); return left })()")
                              .arg(serials.first()))
                     .toBool());
    ASSERT_TRUE(spinUntil([&] { return evaluate(QStringLiteral("panel.leaveDialog.opened")).toBool(); }));
    grab(window.get(), QStringLiteral("attribution_leave"));
    evaluate(QStringLiteral("panel.leaveDialog._answer(0)"));
    EXPECT_EQ(evaluate(QStringLiteral("panel.panelState.pendingCount")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Looks, AttributionGallery,
                         ::testing::Values(std::pair{"en", false}, std::pair{"en", true},
                                           std::pair{"fr", false}, std::pair{"fr", true}),
                         [](const auto& info) {
                             return std::string(info.param.first) + (info.param.second ? "_dark" : "_light");
                         });

} // namespace
