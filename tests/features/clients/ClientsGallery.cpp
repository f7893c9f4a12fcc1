// The clients list with the side-panel form open, and the client form's page, grabbed to PNG
// in English and French, light and dark, against the demo data of the in-process stand-in.
// Images go to TOURNEL_SCREENSHOT_DIR, or to a temporary folder.

#include "ClientFormContentState.h"
#include "ClientFormScreenState.h"
#include "ClientsListContentState.h"
#include "GalleryStandIn.h"
#include "feedback/SnackBar.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_ClientsPlugin)

using namespace tournel;
using namespace tournel::test;

namespace {

class ClientsGallery : public StandInGalleryTest {
protected:
    std::unique_ptr<QQuickWindow> open(const QString& item) {
        return openWindow({QStringLiteral("Tournel.Clients")}, item + QStringLiteral(" { id: panel; anchors.fill: parent }"));
    }

    void grab(QQuickWindow* window, const QString& what) { GalleryTest::grab(window, what, 500); }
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
    auto window = open(QStringLiteral("ClientsListContent"));
    ASSERT_TRUE(window);
    auto* list = loadedState<ClientsListContentState>(window.get(), "listState");
    ASSERT_TRUE(list);

    // A client with locations and badges, open on its Infos tab, then on its Locations tab.
    // Among the first rows, so the selected card shows.
    QString chosen = list->clients()->recordAt(0)->clientId;
    for (int row = 0; row < 8; ++row) {
        const Client* c = list->clients()->recordAt(row);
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

/// The clients panel in one look, for what depends neither on the language nor on the theme.
class ClientsPanelView : public ClientsGallery {};

// A location field being typed in keeps its text when its row changes underneath; once it
// loses the focus it shows the description again (nothing was renamed: the text was blank).
TEST_P(ClientsPanelView, LocationFieldKeepsTextBeingTyped) {
    auto window = open(QStringLiteral("ClientsListContent"));
    ASSERT_TRUE(window);
    auto* list = loadedState<ClientsListContentState>(window.get(), "listState");
    ASSERT_TRUE(list);
    const Client* client = nullptr;
    for (int row = 0; row < list->clients()->rowCount() && !client; ++row)
        if (list->clients()->recordAt(row)->locations.size() == 2)
            client = list->clients()->recordAt(row);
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
    auto window = open(QStringLiteral("ClientFormScreen"));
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

INSTANTIATE_TEST_SUITE_P(Looks, ClientsGallery, galleryLooks(), galleryLookName);
INSTANTIATE_TEST_SUITE_P(OneLook, ClientsPanelView, ::testing::Values(GalleryLook{"en", false}), galleryLookName);

} // namespace
