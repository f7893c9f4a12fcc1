// The client form's panel and page states against the in-process stand-in server: validation
// and coordinates, the bodies sent (cleared fields), both save sequences, their failure paths
// (a failed save keeps everything, a second save is refused, late answers are dropped, a
// half-done page save carries on), and the locations of both variants.

#include "ClientFormContentState.h"
#include "ClientFormScreenState.h"
#include "DevServerFixture.h"
#include "feedback/SnackBar.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tournel;
using namespace tournel::test;

namespace {

class ClientFormTest : public DevServerTest {
protected:
    QStringList notices;
    QMetaObject::Connection noticeConnection;

    void SetUp() override {
        startServer(testOptions("none"));
        noticeConnection = QObject::connect(&SnackBar::instance(), &SnackBar::shown,
                                            [this](const QString& text, int, int) { notices << text; });
        run(api->createZone({QStringLiteral("zone-nord"), QStringLiteral("Nord")}));
        run(api->createZone({QStringLiteral("zone-old"), QStringLiteral("Ancienne")}));
        run(api->deleteZone(QStringLiteral("zone-old")));
        run(api->createVisitDefinition({QStringLiteral("visit-3"), QStringLiteral("timesPerWeek"),
                                        std::nullopt, {0, 2, 4}}));
    }
    void TearDown() override {
        QObject::disconnect(noticeConnection);
        SnackBar::instance().clear();
    }

    template <class State>
    std::unique_ptr<State> open(std::optional<Client> client = std::nullopt) {
        auto s = std::make_unique<State>();
        s->setApiService(api.get());
        if (client)
            s->setClient(QVariant::fromValue(*client));
        run(s->open());
        server->requests().clear();
        return s;
    }
    /// A stored client with every field, and the locations given.
    Client storedClient(QStringList locations = {}) {
        ClientCreate c;
        c.clientId = QStringLiteral("client-dupont");
        c.name = QStringLiteral("Dupont");
        c.address = QStringLiteral("1 rue du Port");
        c.zoneId = QStringLiteral("zone-nord");
        c.visitId = QStringLiteral("visit-3");
        c.phone = QStringLiteral("0262 00 00 00");
        c.email = QStringLiteral("dupont@example.com");
        c.latitude = -20.9;
        c.longitude = 55.4;
        run(api->createClient(c));
        for (const QString& d : locations)
            run(api->createClientLocation(c.clientId.value(),
                                          {generateLocationIdFor(d), c.clientId.value(), d}));
        return serverClient(QStringLiteral("client-dupont")).value();
    }
    static QString generateLocationIdFor(const QString& d) {
        return QStringLiteral("site:client-dupont:") + d.toLower().replace(u' ', u'-');
    }
    std::optional<Client> serverClient(const QString& id) {
        for (const Client& c : run(api->getClients()))
            if (c.clientId == id)
                return c;
        return std::nullopt;
    }
    QStringList liveLocations(const QString& clientId) {
        QStringList out;
        if (auto c = serverClient(clientId))
            for (const ClientLocation& l : c->locations)
                if (!l.deletedAt)
                    out << l.locationId + u'=' + l.description;
        out.sort();
        return out;
    }
    /// "METHOD path" of the requests since the form opened.
    QStringList requests() {
        QStringList out;
        for (const auto& r : server->requests().entries())
            out << QString::fromStdString(r.method + " " + r.path).remove(QStringLiteral("/api/admin"));
        return out;
    }
    std::string lastBody() { return server->requests().entries().back().body; }
    static QStringList descriptions(const ClientFormState& s) {
        QStringList out;
        for (const auto& item : s.locationItems())
            out << item.description;
        return out;
    }
};

TEST(ClientFormRules, CoordinatesAreReadWithTheCLocale) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const struct {
        const char* text;
        Coordinate which;
        bool stored;
        std::optional<double> value;
        const char* error;
    } cases[] = {
        {" -20.2471 ", Coordinate::latitude, false, -20.2471, ""},
        {"45", Coordinate::latitude, false, 45.0, ""},
        {"", Coordinate::longitude, false, std::nullopt, ""},
        {"45,5", Coordinate::latitude, false, std::nullopt, "Latitude must be a number, e.g. -20.2471"},
        {"1,000", Coordinate::longitude, false, std::nullopt, "Longitude must be a number, e.g. 57.4930"},
        {"abc", Coordinate::latitude, false, std::nullopt, "Latitude must be a number, e.g. -20.2471"},
        {"nan", Coordinate::latitude, false, std::nullopt, "Latitude must be a number, e.g. -20.2471"},
        {"90.5", Coordinate::latitude, false, std::nullopt, "Latitude must be between -90 and 90"},
        {"-180", Coordinate::longitude, false, -180.0, ""},
        {"180.01", Coordinate::longitude, false, std::nullopt, "Longitude must be between -180 and 180"},
        {"  ", Coordinate::latitude, true, std::nullopt, "Coordinates can be changed but not removed"},
    };
    for (const auto& c : cases) {
        const CoordinateReading r = readCoordinate(QString::fromLatin1(c.text), c.which, c.stored);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.error, QString::fromLatin1(c.error)) << c.text;
    }
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(coordinateText(45), "45.0");
    EXPECT_EQ(coordinateText(-20.2471), "-20.2471");
}

TEST_F(ClientFormTest, PanelCreateValidatesSendsTrimmedValuesAndTurnsIntoTheEditor) {
    auto form = open<ClientFormContentState>();
    QSignalSpy created(form.get(), &ClientFormContentState::clientCreated);
    form->form()->setName(QStringLiteral("  "));
    form->form()->setAddress(QStringLiteral("somewhere"));
    EXPECT_FALSE(run(form->_save()));
    EXPECT_EQ(form->form()->nameError(), "Name is required");
    EXPECT_TRUE(requests().isEmpty());

    form->form()->setName(QStringLiteral(" Café du Port "));
    form->form()->setAddress(QStringLiteral(" 2 quai Ouest "));
    form->form()->setEmail(QStringLiteral(" port@example.com "));
    form->form()->setLatitude(QStringLiteral("abc"));
    EXPECT_FALSE(run(form->_save()));
    EXPECT_EQ(notices.last(), "Error: Latitude must be a number, e.g. -20.2471");
    EXPECT_TRUE(requests().isEmpty());

    form->form()->setLatitude(QStringLiteral("-20.5"));
    form->setZoneIndex(1);  // "No zone assigned", then Nord (the deleted zone is not offered)
    EXPECT_TRUE(run(form->_save()));
    EXPECT_EQ(requests(), QStringList({"POST /clients"}));
    EXPECT_EQ(lastBody(), R"({"client_id":"client-cafeduport","name":"Café du Port","address":"2 quai Ouest",)"
                          R"("zone_id":"zone-nord","email":"port@example.com","latitude":-20.5})");
    EXPECT_EQ(created.size(), 1);
    EXPECT_EQ(created[0][0].toString(), "client-cafeduport");
    EXPECT_TRUE(form->editing());
    EXPECT_EQ(form->title(), "Edit client");
    EXPECT_EQ(form->currentTab(), ClientFormContentState::LocationsTab);
    EXPECT_EQ(notices.last(), "Client created");
    EXPECT_EQ(form->form()->name(), " Café du Port ");  // the fields keep what was typed
}

TEST_F(ClientFormTest, PanelUpdateSendsClearedTextsAndRefusesClearedCoordinates) {
    auto form = open<ClientFormContentState>(storedClient());
    QSignalSpy saved(form.get(), &ClientFormContentState::saved);
    EXPECT_EQ(form->form()->latitude(), "-20.9");

    form->form()->setLatitude({});
    form->form()->setPhone(QStringLiteral(" "));
    EXPECT_FALSE(run(form->_save()));
    EXPECT_EQ(form->form()->latitudeError(), "Coordinates can be changed but not removed");
    EXPECT_TRUE(requests().isEmpty());

    form->form()->setLatitude(QStringLiteral("-21"));
    form->setZoneIndex(0);  // "No zone assigned"
    EXPECT_TRUE(run(form->_save()));
    EXPECT_EQ(requests(), QStringList({"PUT /clients/client-dupont"}));
    EXPECT_EQ(lastBody(), R"({"name":"Dupont","address":"1 rue du Port","zone_id":"","visit_id":"visit-3",)"
                          R"("phone":"","email":"dupont@example.com","latitude":-21.0,"longitude":55.4})");
    EXPECT_EQ(saved.size(), 1);
    const Client after = serverClient(QStringLiteral("client-dupont")).value();
    EXPECT_TRUE(after.phone.value_or(QString()).isEmpty());  // cleared on the server
    EXPECT_TRUE(after.zoneId.value_or(QString()).isEmpty());
    EXPECT_EQ(after.email, "dupont@example.com");  // untouched
    EXPECT_EQ(after.latitude, -21.0);
}

TEST_F(ClientFormTest, PanelChecksNameAndAddressFromTheLocationsTab) {
    auto form = open<ClientFormContentState>(storedClient());
    form->setCurrentTab(ClientFormContentState::LocationsTab);
    form->form()->setAddress(QStringLiteral("   "));
    EXPECT_FALSE(run(form->_save()));
    EXPECT_EQ(form->currentTab(), ClientFormContentState::InfosTab);
    EXPECT_EQ(form->form()->addressError(), "Address is required");
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(ClientFormTest, FailedSaveKeepsEverythingAndASecondSaveIsRefused) {
    auto form = open<ClientFormContentState>(storedClient());
    form->form()->setName(QStringLiteral("Dupont et fils"));
    addFault({{"path", "/api/admin/clients/client-dupont"}, {"method", "PUT"}, {"delay_ms", 300},
              {"status", 500}, {"body", R"({"error":"disk full"})"}, {"times", 1}});
    QSignalSpy finished(form.get(), &ClientFormState::saveFinished);
    form->save();
    EXPECT_TRUE(form->saving());
    EXPECT_FALSE(run(form->_save()));  // refused at once
    ASSERT_TRUE(spinUntil([&] { return !form->saving(); }));
    EXPECT_EQ(requests().size(), 1);
    EXPECT_TRUE(notices.last().startsWith("Error: ApiException: 500")) << notices.last().toStdString();
    EXPECT_EQ(form->form()->name(), "Dupont et fils");
    EXPECT_EQ(serverClient(QStringLiteral("client-dupont"))->name, "Dupont");
    EXPECT_EQ(finished.size(), 2);
}

TEST_F(ClientFormTest, AnswersAfterTheFormClosedChangeNothing) {
    auto form = open<ClientFormContentState>(storedClient());
    form->form()->setName(QStringLiteral("Dupont 2"));
    addFault({{"path", "/api/admin/clients/client-dupont"}, {"delay_ms", 300}, {"times", 1}});
    QSignalSpy saved(form.get(), &ClientFormContentState::saved);
    form->save();
    form.reset();  // the panel closed, or the selection moved
    QTest::qWait(600);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(serverClient(QStringLiteral("client-dupont"))->name, "Dupont 2");  // the server did it
}

TEST_F(ClientFormTest, DropDownsShowDeletedSelectionsAndThePanelDropsUnknownOnes) {
    Client c = storedClient();
    c.zoneId = QStringLiteral("zone-old");
    auto panel = open<ClientFormContentState>(c);
    EXPECT_EQ(panel->zoneItems()[1].toMap()["text"].toString(), "Ancienne (deleted)");
    EXPECT_EQ(panel->zoneIndex(), 1);
    EXPECT_EQ(panel->visitItems()[1].toMap()["text"].toString(), "3×/wk");

    c.zoneId = QStringLiteral("zone-missing");
    auto dropped = open<ClientFormContentState>(c);
    EXPECT_EQ(dropped->zoneIndex(), 0);  // "No zone assigned"
    EXPECT_TRUE(run(dropped->_save()));
    EXPECT_EQ(lastBody().find("zone_id"), std::string::npos);  // not cleared on the server

    auto page = open<ClientFormScreenState>(c);
    EXPECT_EQ(page->zoneIndex(), -1);
    EXPECT_EQ(page->form()->zoneId(), "zone-missing");
}

TEST_F(ClientFormTest, FailedListLoadShowsAMessageAndLeavesTheFormUsable) {
    addFault({{"path", "/api/admin/visits"}, {"status", 503}, {"body", R"({"error":"busy"})"}, {"times", 1}});
    auto form = open<ClientFormContentState>(storedClient());
    EXPECT_FALSE(form->loading());
    EXPECT_EQ(notices.last(), "Error: ApiException: 503 - busy");
    EXPECT_EQ(form->zoneItems().size(), 1);  // "No zone assigned" alone
    EXPECT_EQ(form->form()->name(), "Dupont");
}

TEST_F(ClientFormTest, PanelLocationsAreSentAtOnce) {
    auto form = open<ClientFormContentState>(storedClient({"First Floor", "Office"}));
    EXPECT_EQ(descriptions(*form), QStringList({"First Floor", "Office"}));

    form->setAddLocationText(QStringLiteral(" first floor "));
    EXPECT_FALSE(run(form->_addLocationFromField()));
    EXPECT_EQ(notices.last(), "Description");
    EXPECT_EQ(form->addLocationText(), " first floor ");
    EXPECT_TRUE(requests().isEmpty());

    form->setAddLocationText(QStringLiteral("Accueil"));
    EXPECT_TRUE(run(form->_addLocationFromField()));
    EXPECT_EQ(descriptions(*form), QStringList({"Accueil", "First Floor", "Office"}));
    EXPECT_TRUE(form->addLocationText().isEmpty());

    // A machine on the office follows its location when the office is renamed.
    run(api->createMachine({QStringLiteral("SN-1"), std::nullopt, QStringLiteral("client-dupont"),
                            QStringLiteral("site:client-dupont:office")}));
    server->requests().clear();
    EXPECT_TRUE(run(form->_renameLocation(2, QStringLiteral("Main office"))));
    EXPECT_EQ(requests(), QStringList({"PUT /clients/client-dupont/locations/site:client-dupont:office"}));
    EXPECT_NE(lastBody().find(R"("location_id":"site:client-dupont:main-office")"), std::string::npos);
    EXPECT_EQ(descriptions(*form), QStringList({"Accueil", "First Floor", "Main office"}));
    for (const Machine& m : run(api->getMachines())) {
        if (m.serialNumber == "SN-1") {
            EXPECT_EQ(m.locationId, "site:client-dupont:main-office");
        }
    }

    EXPECT_TRUE(run(form->_removeLocation(0)));
    EXPECT_EQ(liveLocations(QStringLiteral("client-dupont")),
              QStringList({"site:client-dupont:first-floor=First Floor",
                           "site:client-dupont:main-office=Main office"}));

    // A failed rename keeps the entry as it was.
    addFault({{"path", "/api/admin/clients/client-dupont/locations/*"}, {"status", 503}, {"times", 1}});
    QSignalSpy failed(form.get(), &ClientFormContentState::locationRenameFailed);
    EXPECT_FALSE(run(form->_renameLocation(0, QStringLiteral("Ground floor"))));
    EXPECT_EQ(descriptions(*form), QStringList({"First Floor", "Main office"}));
    EXPECT_EQ(failed.size(), 1);
}

TEST_F(ClientFormTest, PageEditSendsItsChangesInOrder) {
    auto page = open<ClientFormScreenState>(storedClient({"Office", "Hall", "Shop"}));
    EXPECT_EQ(descriptions(*page), QStringList({"Office", "Hall", "Shop"}));  // server order
    EXPECT_TRUE(page->_removeLocation(1));
    EXPECT_TRUE(page->_editLocation(0, QStringLiteral("Main office")));
    EXPECT_TRUE(page->_addLocation(QStringLiteral(" Kitchen ")));
    EXPECT_TRUE(requests().isEmpty());  // nothing is sent before saving
    QSignalSpy finished(page.get(), &ClientFormScreenState::finished);

    EXPECT_TRUE(run(page->_save()));
    EXPECT_EQ(requests(), QStringList({"PUT /clients/client-dupont",
                                       "DELETE /clients/client-dupont/locations/site:client-dupont:hall",
                                       "PUT /clients/client-dupont/locations/site:client-dupont:office",
                                       "POST /clients/client-dupont/locations"}));
    EXPECT_EQ(liveLocations(QStringLiteral("client-dupont")),
              QStringList({"site:client-dupont:kitchen=Kitchen", "site:client-dupont:main-office=Main office",
                           "site:client-dupont:shop=Shop"}));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(notices.last(), "Client updated");
}

TEST_F(ClientFormTest, HalfDonePageSaveCarriesOnWhenRetried) {
    auto page = open<ClientFormScreenState>();
    page->form()->setName(QStringLiteral("Bazar"));
    page->form()->setAddress(QStringLiteral("3 rue"));
    page->_addLocation(QStringLiteral("Hall"));
    page->_addLocation(QStringLiteral("Cave"));
    addFault({{"path", "/api/admin/clients/client-bazar/locations"}, {"method", "POST"}, {"after", 1},
              {"status", 500}, {"times", 1}});
    QSignalSpy finished(page.get(), &ClientFormScreenState::finished);

    EXPECT_FALSE(run(page->_save()));
    EXPECT_TRUE(notices.last().startsWith("Error: ApiException: 500"));
    EXPECT_EQ(liveLocations(QStringLiteral("client-bazar")), QStringList({"site:client-bazar:hall=Hall"}));
    EXPECT_EQ(finished.size(), 0);
    EXPECT_FALSE(page->saving());

    server->requests().clear();
    EXPECT_TRUE(run(page->_save()));
    EXPECT_EQ(requests(), QStringList({"PUT /clients/client-bazar", "POST /clients/client-bazar/locations"}));
    EXPECT_EQ(liveLocations(QStringLiteral("client-bazar")),
              QStringList({"site:client-bazar:cave=Cave", "site:client-bazar:hall=Hall"}));
    EXPECT_EQ(notices.last(), "Client created");
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(ClientFormTest, PageLocationDialogChecks) {
    auto page = open<ClientFormScreenState>(storedClient({"Office", "Hall"}));
    const struct {
        const char* text;
        int editingIndex;
        const char* error;
    } cases[] = {
        {"  ", -1, "E.g.: 1st Floor, Main Office"},
        {"hall", -1, "Description"},
        {"HALL", 0, "Description"},
        {"hall ", 1, ""},  // its own description, in another case
        {"Kitchen", -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page->locationDialogError(QString::fromLatin1(c.text), c.editingIndex),
                  QString::fromLatin1(c.error)) << c.text;
}

} // namespace
