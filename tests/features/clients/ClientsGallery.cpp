// The clients list with the side-panel form open, and the client form's page, grabbed to PNG
// in English and French, light and dark, against the demo data of the in-process stand-in.
// Images go to TOURNEL_SCREENSHOT_DIR, or to a temporary folder.

#include "ClientFormContentState.h"
#include "ClientFormScreenState.h"
#include "ClientsListContentState.h"
#include "DevServer.h"
#include "TestUtil.h"
#include "api/ApiService.h"
#include "feedback/SnackBar.h"
#include "services/Services.h"
#include "storage/SecretStore.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_ClientsPlugin)

using namespace tournel;
using namespace tournel::test;

namespace {

constexpr const char* kKey = "gallery-key";

class ClientsGallery : public ::testing::TestWithParam<std::pair<const char*, bool>> {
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
        SnackBar::instance().clear();  // no notice of the previous look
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

    std::unique_ptr<QQuickWindow> open(QQmlEngine& engine, const QString& item) {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tournel.Ui
import Tournel.Clients
ApplicationWindow {
    id: window
    width: 1280; height: 800; visible: true
    Material.theme: %1 ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Binding { target: Theme; property: "dark"; value: window.Material.theme === Material.Dark }
    property alias panel: panel
    %2 { id: panel; anchors.fill: parent }
    SnackBarHost { parent: Overlay.overlay }
})")
                              .arg(GetParam().second ? QStringLiteral("true") : QStringLiteral("false"), item)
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
        spinUntil([] { return false; }, 500);  // lets animations and layouts settle
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(name(what))) << name(what).toStdString();
    }
};

/// The items named `name` in the visual tree under `item` (list delegates have no QObject parent).
void itemsNamed(QQuickItem* item, const QString& name, QList<QQuickItem*>& out) {
    if (item->objectName() == name)
        out << item;
    for (QQuickItem* child : item->childItems())
        itemsNamed(child, name, out);
}

/// The form inside the side panel, once it is built.
template <class State>
State* findForm(QObject* root) {
    const auto all = root->findChildren<State*>();
    return all.isEmpty() ? nullptr : all.first();
}

TEST_P(ClientsGallery, ListWithTheSidePanelForm) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto window = open(engine, QStringLiteral("ClientsListContent"));
    ASSERT_TRUE(window);
    QObject* panel = window->property("panel").value<QObject*>();
    auto* list = qobject_cast<ClientsListContentState*>(panel->property("listState").value<QObject*>());
    ASSERT_TRUE(list);
    ASSERT_TRUE(spinUntil([&] { return !list->loading(); }));
    ASSERT_FALSE(list->failure().failed) << list->failure().text.toStdString();

    // A client with locations and badges, open on its Infos tab, then on its Locations tab.
    // Among the first rows, so the selected card shows.
    QString chosen = list->clients()->clientAt(0)->clientId;
    for (int row = 0; row < 8; ++row) {
        const Client* c = list->clients()->clientAt(row);
        if (c && c->locations.size() >= 2) {
            chosen = c->clientId;
            break;
        }
    }
    list->toggleClient(chosen);
    ClientFormContentState* form = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        form = findForm<ClientFormContentState>(window.get());
        return form && !form->loading();
    })) << list->sidePanelIdentity().toStdString() << " " << (form ? "found" : "none");
    grab(window.get(), QStringLiteral("clients_form_infos"));
    form->setCurrentTab(ClientFormContentState::LocationsTab);
    grab(window.get(), QStringLiteral("clients_form_locations"));

    // A new client refused for its missing name and its French-style latitude.
    list->newClient();
    ASSERT_TRUE(spinUntil([&] {
        form = nullptr;
        for (auto* f : window->findChildren<ClientFormContentState*>())
            if (!f->editing())
                form = f;
        return form && !form->loading();
    }));
    form->form()->setAddress(QStringLiteral("12 rue de la Compagnie"));
    form->form()->setLatitude(QStringLiteral("-20,9"));
    form->save();
    grab(window.get(), QStringLiteral("clients_form_new_refused"));
}

// A location field being typed in keeps its text when its row changes underneath; once it
// loses the focus it shows the description again (nothing was renamed: the text was blank).
TEST_P(ClientsGallery, LocationFieldKeepsTextBeingTyped) {
    if (GetParam() != std::pair{"en", false})
        GTEST_SKIP() << "one look is enough";
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto window = open(engine, QStringLiteral("ClientsListContent"));
    ASSERT_TRUE(window);
    QObject* panel = window->property("panel").value<QObject*>();
    auto* list = qobject_cast<ClientsListContentState*>(panel->property("listState").value<QObject*>());
    ASSERT_TRUE(list);
    ASSERT_TRUE(spinUntil([&] { return !list->loading(); }));
    const Client* client = nullptr;
    for (int row = 0; row < list->clients()->rowCount() && !client; ++row)
        if (list->clients()->clientAt(row)->locations.size() == 2)
            client = list->clients()->clientAt(row);
    ASSERT_TRUE(client);
    list->toggleClient(client->clientId);
    ClientFormContentState* form = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        form = findForm<ClientFormContentState>(window.get());
        return form && !form->loading();
    }));
    form->setCurrentTab(ClientFormContentState::LocationsTab);
    spinUntil([] { return false; }, 300);
    QList<QQuickItem*> fields;
    itemsNamed(window->contentItem(), QStringLiteral("locationField"), fields);
    ASSERT_EQ(fields.size(), 2);
    const _LocationItem first = form->locationItems().at(0);
    const QString hallId = first.id.value();
    QQuickItem* hall = fields[0]->property("text").toString() == first.description ? fields[0] : fields[1];
    ASSERT_EQ(hall->property("text").toString(), first.description);
    hall->forceActiveFocus();
    ASSERT_TRUE(hall->hasActiveFocus());
    hall->setProperty("text", QStringLiteral("Hall B"));
    form->locations()->replace(0, {hallId, QStringLiteral("Hall A")});
    EXPECT_EQ(hall->property("text").toString(), "Hall B");  // not wiped while typed in

    hall->setProperty("text", QString());
    hall->setFocus(false);
    window->contentItem()->forceActiveFocus();
    ASSERT_FALSE(hall->hasActiveFocus());
    EXPECT_EQ(hall->property("text").toString(), "Hall A");  // blank: the description comes back
}

TEST_P(ClientsGallery, FormPage) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto window = open(engine, QStringLiteral("ClientFormScreen"));
    ASSERT_TRUE(window);
    QObject* page = window->property("panel").value<QObject*>();
    auto* form = qobject_cast<ClientFormScreenState*>(page->property("formState").value<QObject*>());
    ASSERT_TRUE(form);
    ASSERT_TRUE(spinUntil([&] { return !form->loading(); }));
    form->form()->setName(QStringLiteral("<b>Café</b> du Port"));
    form->form()->setAddress(QStringLiteral("2 quai Ouest\nLe Port"));
    form->setZoneIndex(1);
    form->setVisitIndex(2);
    form->_addLocation(QStringLiteral("Accueil"));
    form->_addLocation(QStringLiteral("1er étage"));
    grab(window.get(), QStringLiteral("clients_form_page"));
}

INSTANTIATE_TEST_SUITE_P(Looks, ClientsGallery,
                         ::testing::Values(std::pair{"en", false}, std::pair{"en", true},
                                           std::pair{"fr", false}, std::pair{"fr", true}),
                         [](const auto& info) {
                             return std::string(info.param.first) + (info.param.second ? "_dark" : "_light");
                         });

} // namespace
