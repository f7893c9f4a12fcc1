// The machines panel and the machine form grabbed to PNG in English and French, light and
// dark, against the stand-in's demo data: the list, a search without result, the side panel
// editing a temporary serial, editing a duplicate whose serial change is scheduled (with a
// typed duplicate), and a new machine.

#include "DevServer.h"
#include "MachineFormContentState.h"
#include "MachinesListContentState.h"
#include "TestUtil.h"
#include "api/ApiService.h"
#include "services/Services.h"
#include "storage/SecretStore.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_MachinesPlugin)

using namespace tournel;
using namespace tournel::test;

namespace {

constexpr const char* kKey = "gallery-key";

class MachinesGallery : public ::testing::TestWithParam<std::pair<const char*, bool>> {
protected:
    static inline std::unique_ptr<devserver::DevServer> server;
    static inline QTemporaryDir* profile = nullptr;
    static inline FileSecretStore* secrets = nullptr;
    QTemporaryDir temporaryOutput;
    QList<QTranslator*> translators;
    QString outputDir;

    static void SetUpTestSuite() {
        devserver::DevServerOptions o;
        o.apiPort = 0;
        o.pairingPort = 0;
        o.seed = "demo";
        o.apiKeys = {kKey};
        server = std::make_unique<devserver::DevServer>(o);
        server->start();
        profile = new QTemporaryDir;
        secrets = new FileSecretStore(profile->filePath(QStringLiteral("secrets.ini")));
        auto* api = new ApiService(*secrets);
        run(api->init(QString::fromStdString(server->apiBaseUrl())));
        run(api->setApiKey(QString::fromLatin1(kKey)));
        Services::instance().registerService(api);
    }
    static void TearDownTestSuite() {
        Services::instance().reset();
        server.reset();
        delete secrets;
        delete profile;
    }

    void SetUp() override {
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
import Tournel.Machines
ApplicationWindow {
    id: window
    width: 1280; height: 800; visible: true
    Material.theme: %1 ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Binding { target: Theme; property: "dark"; value: window.Material.theme === Material.Dark }
    property alias panel: panel
    MachinesListContent { id: panel; anchors.fill: parent; isSidebarVisible: false; toggleSidebar: function() {} }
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
        spinUntil([] { return false; }, 400);  // lets animations and layouts settle
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(name(what))) << name(what).toStdString();
    }

    /// The form of the side panel, once its lists are loaded.
    MachineFormContentState* form(QQuickWindow* window) {
        // The previous form is deleted later: let it go first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MachineFormContentState* f = nullptr;
        spinUntil([&] {
            const auto forms = window->findChildren<MachineFormContentState*>();
            f = forms.size() == 1 ? forms.first() : nullptr;
            return f && !f->loading();
        });
        return f;
    }
};

TEST_P(MachinesGallery, ListAndForm) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto window = open(engine);
    ASSERT_TRUE(window);
    QObject* panel = window->property("panel").value<QObject*>();
    auto* state = qobject_cast<MachinesListContentState*>(panel->property("listState").value<QObject*>());
    ASSERT_TRUE(state);
    ASSERT_TRUE(spinUntil([&] { return !state->loading(); }));
    ASSERT_FALSE(state->failure().failed) << state->failure().text.toStdString();
    // The quality cases of the demo come last: show them first.
    state->setSearchText(QStringLiteral("-73"));
    grab(window.get(), QStringLiteral("machines_list"));
    state->setSearchText(QStringLiteral(":"));
    grab(window.get(), QStringLiteral("machines_list_serial_issues"));

    state->setSearchText(QStringLiteral("zzz"));
    grab(window.get(), QStringLiteral("machines_no_results"));
    state->setSearchText(QStringLiteral(":"));

    // A temporary serial, edited in the side panel.
    QString temporary, duplicate;
    for (const Machine& m : state->machines()->allMachines()) {
        if (m.serialNumber.startsWith(QLatin1String("uid:")) && m.clientId && temporary.isEmpty())
            temporary = m.serialNumber;
        if (m.pendingSerial && duplicate.isEmpty())
            duplicate = m.serialNumber;
    }
    ASSERT_FALSE(temporary.isEmpty());
    ASSERT_FALSE(duplicate.isEmpty());
    state->toggleMachine(temporary);
    ASSERT_TRUE(form(window.get()));
    grab(window.get(), QStringLiteral("machines_form_temporary"));

    // The duplicate with its scheduled change, a serial of another machine typed.
    state->toggleMachine(duplicate);
    MachineFormContentState* f = form(window.get());
    ASSERT_TRUE(f);
    f->setSerialText(QStringLiteral("SN-4471"));
    ASSERT_FALSE(f->duplicateSerial().isEmpty());
    grab(window.get(), QStringLiteral("machines_form_pending"));

    state->_navigateToForm();
    f = form(window.get());
    ASSERT_TRUE(f);
    f->setKnowsSerial(true);
    QMetaObject::invokeMethod(f, "save");
    grab(window.get(), QStringLiteral("machines_form_new"));
}

INSTANTIATE_TEST_SUITE_P(Looks, MachinesGallery,
                         ::testing::Values(std::pair{"en", false}, std::pair{"en", true},
                                           std::pair{"fr", false}, std::pair{"fr", true}),
                         [](const auto& info) {
                             return std::string(info.param.first) + (info.param.second ? "_dark" : "_light");
                         });

} // namespace
