// The machine form's state against the in-process stand-in: temporary serial numbers, the
// duplicate warning, the drop-downs, create and update bodies ("None" on a stored value), the
// serial rename with its links, and the failure paths.

#include "MachineFormContentState.h"
#include "MachineVariant.h"
#include "MachinesTestData.h"
#include "TsTranslator.h"
#include "display/WidgetEnums.h"
#include "model/RouteModel.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <memory>

using namespace tournel;
using namespace tournel::test;

namespace {

// Each test drives one MachineFormContentState against the test server prepared by
// MachinesServerTest. The sample machines, clients and types (SN-4471, AB-9, X-1, Alpha, Beta,
// Krea and others) are added before every test, and `open` replaces the form, so a test can reopen
// another machine partway through.
class MachineFormTest : public MachinesServerTest {
protected:
    // Held by pointer so that a test can destroy the form while one of its requests is still
    // running, and then check that the late answer has no effect.
    std::unique_ptr<MachineFormContentState> form;

    void SetUp() override {
        MachinesServerTest::SetUp();
        addSample();
    }
    void TearDown() override {
        // The form is destroyed before the base fixture tears down, so it never outlives the api
        // object it was given.
        form.reset();
        MachinesServerTest::TearDown();
    }

    /// A loaded form for the stored machine `serial`, or for a new one.
    void open(const std::optional<QString>& serial, QStringList existing = {}, bool page = false) {
        form = std::make_unique<MachineFormContentState>();
        form->setApiService(api.get());
        // With `page` false the form does not load serials itself, so duplicate checks see only
        // the `existing` list passed here. With true it fetches every serial, deleted machines
        // included.
        form->setLoadsExistingSerials(page);
        // A stored machine is handed over as its variant. An empty QVariant makes the form a new
        // machine.
        form->setMachine(serial ? QVariant(machineToVariant(*stored(*serial))) : QVariant());
        form->setExistingSerials(existing);
        run(form->_loadData());
        // A failed load stops the test here, with the load error as its message.
        ASSERT_TRUE(form->loadError().isEmpty()) << form->loadError().toStdString();
        // The load's requests and notices are cleared, so later checks of bodiesOf and notices see
        // only what the test itself triggers.
        server->requests().clear();
        notices.clear();
    }
    // Returns the index of the option whose "text" matches, or -1 when none does. The choose
    // helpers pass that -1 straight on to the form.
    static int entry(const QVariantList& options, const QString& text) {
        for (qsizetype i = 0; i < options.size(); ++i)
            if (options[i].toMap()["text"].toString() == text)
                return int(i);
        return -1;
    }
    QStringList texts(const QVariantList& options) {
        QStringList out;
        for (const QVariant& o : options)
            out << o.toMap()["text"].toString();
        return out;
    }
    void chooseType(const QString& text) { form->chooseType(entry(form->typeOptions(), text)); }
    void chooseClient(const QString& text) { form->chooseClient(entry(form->clientOptions(), text)); }
    void chooseLocation(const QString& text) { form->chooseLocation(entry(form->locationOptions(), text)); }
};

TEST_F(MachineFormTest, NewMachineWithoutSerialSendsTheGeneratedIdentifier) {
    open(std::nullopt);
    EXPECT_FALSE(form->isEditMode());
    EXPECT_FALSE(form->knowsSerial());
    EXPECT_EQ(form->title(), "New machine");
    // Nothing is chosen yet, so the identifier is built from placeholders. After Krea, Alpha and
    // Accueil are chosen it becomes uid:mt-krea:client-a:accueil.
    EXPECT_EQ(form->shownUid(), "uid:mt-default:generic:default");
    // Only live records are offered; the location waits for a client.
    EXPECT_EQ(texts(form->typeOptions()), QStringList({"None", "Krea"}));
    EXPECT_EQ(texts(form->clientOptions()), QStringList({"None", "Alpha", "Beta"}));
    // The location list stays disabled until a client is chosen, because locations belong to a
    // client.
    EXPECT_FALSE(form->locationEnabled());

    chooseType(QStringLiteral("Krea"));
    chooseClient(QStringLiteral("Alpha"));
    EXPECT_EQ(texts(form->locationOptions()), QStringList({"None", "Accueil"}));
    chooseLocation(QStringLiteral("Accueil"));
    EXPECT_EQ(form->shownUid(), "uid:mt-krea:client-a:accueil");

    QSignalSpy saved(form.get(), &MachineFormContentState::saved);
    // With the switch off and no serial typed, the generated identifier is sent as serial_number
    // in the POST body.
    EXPECT_TRUE(run(form->_save()));
    ASSERT_EQ(saved.count(), 1);
    EXPECT_TRUE(saved.at(0).at(0).toBool());
    // After a successful save, saving() stays true.
    EXPECT_TRUE(form->saving());  // the form is leaving
    EXPECT_EQ(notices.last(), "Created successfully");
    EXPECT_EQ(bodiesOf("POST"), QStringList({R"({"serial_number":"uid:mt-krea:client-a:accueil",)"
                                             R"("machine_type_id":"mt-krea","client_id":"client-a",)"
                                             R"("location_id":"site:client-a:accueil"})"}));
    EXPECT_TRUE(stored(QStringLiteral("uid:mt-krea:client-a:accueil")));
}

TEST_F(MachineFormTest, ClientChangesEmptyTheLocation) {
    open(QStringLiteral("SN-4471"));
    EXPECT_EQ(form->locationIndex(), entry(form->locationOptions(), QStringLiteral("Accueil")));
    chooseClient(QStringLiteral("Beta"));
    // The chosen location belonged to Alpha, so switching to Beta clears it. Beta has no
    // locations, so only "None" is offered.
    EXPECT_FALSE(form->locationId());
    EXPECT_EQ(texts(form->locationOptions()), QStringList({"None"}));
    chooseClient(QStringLiteral("None"));
    EXPECT_FALSE(form->locationEnabled());
    // Index 1 is ignored while the list is disabled, so no location can be set without a client.
    form->chooseLocation(1);  // inert while disabled
    EXPECT_FALSE(form->locationId());
}

TEST_F(MachineFormTest, DeletedAndUnknownReferencesAreKept) {
    // AB-9: a deleted type and a deleted location, shown as such and kept when saved.
    open(QStringLiteral("AB-9"));
    EXPECT_EQ(texts(form->typeOptions()), QStringList({"None", "Old (deleted)", "Krea"}));
    // The stored type is selected at its deleted entry, not at "None", and that entry is marked
    // with the deleted state.
    EXPECT_EQ(form->typeOptions()[form->typeIndex()].toMap()["state"].toInt(), int(DependencyState::deleted));
    EXPECT_EQ(texts(form->locationOptions()), QStringList({"None", "Cave (deleted)", "Accueil"}));
    EXPECT_EQ(form->locationIndex(), 1);
    run(form->_save());
    // The deleted type and location are sent back by their ids, so saving does not unlink them.
    EXPECT_EQ(bodiesOf("PUT"), QStringList({R"({"serial_number":"AB-9","machine_type_id":"mt-old",)"
                                            R"("client_id":"client-a","location_id":"site:client-a:cave"})"}));

    // X-1: type and client not loaded are kept by their ids; its location, not among the
    // (unknown) client's locations, is dropped when the lists arrive.
    open(QStringLiteral("X-1"));
    EXPECT_EQ(form->machineTypeId(), QStringLiteral("mt-ghost"));
    // An id missing from the loaded lists gets an option whose text is the raw id, and that option
    // is selected.
    EXPECT_EQ(form->typeOptions()[form->typeIndex()].toMap()["text"].toString(), "mt-ghost");
    EXPECT_EQ(form->clientId(), QStringLiteral("client-ghost"));
    EXPECT_FALSE(form->locationId());
}

TEST_F(MachineFormTest, NoneOnAStoredValueClearsIt) {
    open(QStringLiteral("SN-4471"));
    EXPECT_TRUE(form->knowsSerial());
    chooseType(QStringLiteral("None"));
    chooseClient(QStringLiteral("None"));
    // Choosing "None" for the client also clears the location, because the location depends on the
    // client.
    ASSERT_TRUE(run(form->_save()));
    EXPECT_EQ(notices.last(), "Updated successfully");
    // An absent key would leave the stored values as they were.
    EXPECT_EQ(bodiesOf("PUT"), QStringList({R"({"serial_number":"SN-4471","machine_type_id":"",)"
                                            R"("client_id":"","location_id":""})"}));
    const Machine m = *stored(QStringLiteral("SN-4471"));
    // The server stores the sent empty strings as absent values.
    EXPECT_FALSE(m.machineTypeId);
    EXPECT_FALSE(m.clientId);
    EXPECT_FALSE(m.locationId);

    // Nothing stored and nothing chosen: nothing sent for it.
    open(QStringLiteral("SN-4471:2"));
    run(form->_save());
    // SN-4471:2 has no stored location and none was chosen, so the location_id key is left out
    // entirely instead of being sent as "".
    EXPECT_EQ(bodiesOf("PUT"), QStringList({R"({"serial_number":"SN-4471:2","machine_type_id":"mt-krea",)"
                                            R"("client_id":"client-b"})"}));
}

TEST_F(MachineFormTest, TemporarySerialIsKeptWhileTypeAndLocationStay) {
    // Two machines saved with the same temporary identifier: the second got the ":2" suffix.
    addMachine(QStringLiteral("uid:mt-krea:client-a:accueil"), QStringLiteral("mt-krea"),
               QStringLiteral("client-a"), QStringLiteral("site:client-a:accueil"));
    // The second insert of the same serial is stored as uid:mt-krea:client-a:accueil:2, the name
    // opened below.
    addMachine(QStringLiteral("uid:mt-krea:client-a:accueil"), QStringLiteral("mt-krea"),
               QStringLiteral("client-a"), QStringLiteral("site:client-a:accueil"));
    open(QStringLiteral("uid:mt-krea:client-a:accueil:2"));
    // A serial starting with "uid:" counts as temporary, so the switch starts off.
    EXPECT_FALSE(form->knowsSerial());
    EXPECT_EQ(form->shownUid(), "uid:mt-krea:client-a:accueil:2");
    ASSERT_TRUE(run(form->_save()));
    // Type, client and location are unchanged, so the suffixed identifier is sent as it is and not
    // rebuilt without ":2".
    EXPECT_TRUE(bodiesOf("PUT").first().startsWith(R"({"serial_number":"uid:mt-krea:client-a:accueil:2",)"));
    EXPECT_TRUE(stored(QStringLiteral("uid:mt-krea:client-a:accueil:2")));

    // Another type: the identifier follows the choices.
    open(QStringLiteral("uid:mt-default:generic:default"));
    chooseType(QStringLiteral("Krea"));
    EXPECT_EQ(form->shownUid(), "uid:mt-krea:generic:default");
    ASSERT_TRUE(run(form->_save()));
    EXPECT_TRUE(stored(QStringLiteral("uid:mt-krea:generic:default")));
    // The PUT renames the machine, so the old temporary identifier no longer exists.
    EXPECT_FALSE(stored(QStringLiteral("uid:mt-default:generic:default")));

    // The switch turned on shows the stored serial number in the editable field.
    open(QStringLiteral("uid:mt-krea:generic:default"));
    form->setKnowsSerial(true);
    // Turning the switch on copies the stored serial into the editable field, even when that
    // serial is temporary.
    EXPECT_EQ(form->serialText(), "uid:mt-krea:generic:default");
}

TEST_F(MachineFormTest, RealSerialReplacesTheTemporaryOneAndKeepsEveryLink) {
    addMachine(QStringLiteral("uid:mt-krea:client-a:accueil"), QStringLiteral("mt-krea"),
               QStringLiteral("client-a"), QStringLiteral("site:client-a:accueil"));
    // This operator row provides emp-1 for the route created below.
    server->withStore([](devserver::Store& store) {
        store.db().run("INSERT INTO operators (employee_id, name, last_sync_at) VALUES (?, ?, ?)",
                       std::string("emp-1"), std::string("Ana"), std::string("2025-01-01T00:00:00Z"));
    });
    const RouteModel route = run(api->createRoute({QStringLiteral("emp-1"), 2025, 10}));
    // The route points at the temporary serial, and every rename below must carry this link with
    // it.
    run(api->addMachineToRoute(route.routeId, QStringLiteral("uid:mt-krea:client-a:accueil")));

    struct Case {
        const char* typed;
        const char* result;  // a taken serial gets the ":" suffix
    } cases[] = {{"KT-1", "KT-1"}, {"SN-4471", "SN-4471:3"}};
    QString current = QStringLiteral("uid:mt-krea:client-a:accueil");
    for (const Case& c : cases) {
        // The current serials are passed each time, so the form knows which ones are taken.
        open(current, storedSerials());
        form->setKnowsSerial(true);
        form->setSerialText(QLatin1String(c.typed));
        ASSERT_TRUE(run(form->_save())) << c.typed;
        EXPECT_EQ(server->requests().entries().back().path,
                  "/api/admin/machines/" + current.toStdString());
        current = QLatin1String(c.result);
        const std::optional<Machine> m = stored(current);
        ASSERT_TRUE(m) << c.result;
        EXPECT_EQ(m->machineTypeId, QStringLiteral("mt-krea"));
        EXPECT_EQ(m->clientId, QStringLiteral("client-a"));
        EXPECT_EQ(m->locationId, QStringLiteral("site:client-a:accueil"));
        // The route's machine list follows the rename and holds only the new serial.
        EXPECT_EQ(run(api->getRoutesByWeek(2025, 10)).first().machineIds, QStringList({current}));
    }
    EXPECT_FALSE(stored(QStringLiteral("uid:mt-krea:client-a:accueil")));
    // The intermediate serial KT-1 was renamed in turn, so it no longer exists.
    EXPECT_FALSE(stored(QStringLiteral("KT-1")));
}

TEST_F(MachineFormTest, DuplicateWarning) {
    open(QStringLiteral("AB-9"), storedSerials());
    const struct {
        const char* typed;
        const char* duplicate;
    } cases[] = {
        {"SN-4471", "SN-4471"},   {" SN-4471 ", "SN-4471"}, {"AB-9", ""},  // its own serial
        {"sn-4471", ""},          {"DEL-1", "DEL-1"},                       // deleted ones count
        {"", ""},
    };
    for (const auto& c : cases) {
        // The check trims spaces and compares case-sensitively. The form's own serial never counts
        // as a duplicate, deleted machines' serials do, and an empty text never matches.
        form->setSerialText(QLatin1String(c.typed));
        EXPECT_EQ(form->duplicateSerial(), QLatin1String(c.duplicate)) << c.typed;
    }
    form->setSerialText(QStringLiteral("SN-4471"));
    form->setKnowsSerial(false);  // informative only, and still shown
    // The warning does not depend on the switch.
    EXPECT_EQ(form->duplicateSerial(), "SN-4471");

    // Without existing serial numbers (the frame's page) nothing is ever a duplicate.
    open(std::nullopt);
    form->setKnowsSerial(true);
    form->setSerialText(QStringLiteral("SN-4471"));
    EXPECT_TRUE(form->duplicateSerial().isEmpty());

    // The page loads them itself, deleted machines included.
    open(std::nullopt, {}, true);
    // All 7 sample machines are loaded, including the deleted DEL-1 and G-1.
    EXPECT_EQ(form->existingSerials().size(), 7);
    form->setKnowsSerial(true);
    form->setSerialText(QStringLiteral("DEL-1"));
    EXPECT_EQ(form->duplicateSerial(), "DEL-1");
}

TEST_F(MachineFormTest, BlankSerialIsRefused) {
    open(std::nullopt);
    form->setKnowsSerial(true);
    form->setSerialText(QStringLiteral("   "));
    // A serial made only of spaces is refused before any request is made, and saving() returns to
    // false.
    EXPECT_FALSE(run(form->_save()));
    EXPECT_EQ(form->serialError(), "Serial number is required");
    EXPECT_FALSE(form->saving());
    EXPECT_TRUE(server->requests().entries().empty());
    form->setSerialText(QStringLiteral("KT-5"));
    // Typing a valid serial clears the error without another save.
    EXPECT_TRUE(form->serialError().isEmpty());
}

TEST_F(MachineFormTest, FailedSaveKeepsWhatWasTyped) {
    open(QStringLiteral("SN-4471"));
    form->setSerialText(QStringLiteral("KT-77"));
    chooseClient(QStringLiteral("Beta"));
    // Only the next PUT answers 409, with "taken" as its body, which reappears in the notice.
    addFault({{"path", "/api/admin/machines/*"}, {"method", "PUT"}, {"status", 409},
              {"body", "taken"}, {"times", 1}});
    QSignalSpy saved(form.get(), &MachineFormContentState::saved);
    EXPECT_FALSE(run(form->_save()));
    EXPECT_EQ(saved.count(), 0);
    EXPECT_FALSE(form->saving());
    EXPECT_EQ(form->serialText(), "KT-77");
    EXPECT_EQ(form->clientId(), QStringLiteral("client-b"));
    EXPECT_EQ(notices.last(), "Error: ApiException: 409 - taken");
    // The failed rename left the stored machine under its old serial.
    EXPECT_TRUE(stored(QStringLiteral("SN-4471")));

    // No special wording for connection errors in this form.
    server->stop();
    // With the server stopped, the save fails on the connection and still ends with saving()
    // false.
    EXPECT_FALSE(run(form->_save()));
    EXPECT_TRUE(notices.last().startsWith("Error: ")) << notices.last().toStdString();
    EXPECT_FALSE(form->saving());
}

TEST_F(MachineFormTest, SecondSaveIsRefusedWhileOneRuns) {
    open(std::nullopt);
    form->setKnowsSerial(true);
    form->setSerialText(QStringLiteral("KT-8"));
    // The POST is held back by 300 ms, so the first save is still running when the second one
    // starts.
    addFault({{"path", "/api/admin/machines"}, {"method", "POST"}, {"delay_ms", 300}, {"times", 1}});
    auto first = form->_save();
    EXPECT_TRUE(form->saving());
    // The second save returns false at once because saving() is true. It sends nothing.
    EXPECT_FALSE(run(form->_save()));
    ASSERT_TRUE(spinUntil([&] { return first.isReady(); }));
    EXPECT_EQ(bodiesOf("POST").size(), 1);
    // Only one request reached the server, so exactly one KT-8 is stored.
    EXPECT_EQ(storedSerials().count(QStringLiteral("KT-8")), 1);
}

TEST_F(MachineFormTest, FormClosedMidRequestDropsTheAnswer) {
    open(std::nullopt);
    form->setKnowsSerial(true);
    form->setSerialText(QStringLiteral("KT-9"));
    addFault({{"path", "/api/admin/machines"}, {"method", "POST"}, {"delay_ms", 300}, {"times", 1}});
    auto save = form->_save();
    // The form is destroyed while its POST is held back; the answer that arrives later produces no
    // notice.
    form.reset();
    ASSERT_TRUE(spinUntil([&] { return save.isReady(); }));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(", ").toStdString();

    form = std::make_unique<MachineFormContentState>();
    form->setApiService(api.get());
    addFault({{"path", "/api/admin/clients"}, {"method", "GET"}, {"delay_ms", 300}, {"times", 1}});
    auto load = form->_loadData();
    bool loadedSignal = false;
    // The signal is connected after the load started but before the form is destroyed, so any late
    // emission would be caught.
    QObject::connect(form.get(), &MachineFormContentState::loaded, [&] { loadedSignal = true; });
    form.reset();
    ASSERT_TRUE(spinUntil([&] { return load.isReady(); }));
    EXPECT_FALSE(loadedSignal);
}

TEST_F(MachineFormTest, LoadFailureAndRetry) {
    form = std::make_unique<MachineFormContentState>();
    form->setApiService(api.get());
    // A single failed list makes the whole load fail, with its status and body in loadError. The
    // fault applies only once.
    addFault({{"path", "/api/admin/machine-types"}, {"method", "GET"}, {"status", 500}, {"body", "down"},
              {"times", 1}});
    run(form->_loadData());
    EXPECT_FALSE(form->loading());
    EXPECT_EQ(form->loadError(), "ApiException: 500 - down");
    // The retry runs without the fault and clears the error.
    run(form->_loadData());
    EXPECT_TRUE(form->loadError().isEmpty());
    EXPECT_EQ(texts(form->typeOptions()), QStringList({"None", "Krea"}));
}

TEST_F(MachineFormTest, PendingSerialAndFrenchTexts) {
    Machine m = *stored(QStringLiteral("SN-4471:2"));
    m.pendingSerial = QStringLiteral("SN-9");
    form = std::make_unique<MachineFormContentState>();
    form->setApiService(api.get());
    form->setMachine(machineToVariant(m));
    // setMachine alone exposes the pending serial, without loading. pendingSince is empty because
    // the machine has no date for it.
    EXPECT_EQ(form->pendingSerial(), "SN-9");
    EXPECT_TRUE(form->pendingSince().isEmpty());

    Language french(QStringLiteral("fr"));
    open(QStringLiteral("AB-9"));
    EXPECT_EQ(form->title(), "Modifier la machine");
    EXPECT_EQ(form->saveText(), "Modifier");
    EXPECT_EQ(texts(form->typeOptions()).mid(0, 2), QStringList({"Aucun", QString::fromUtf8("Old (supprimé)")}));
    form->setKnowsSerial(true);
    // With the switch on, an empty serial gets the required-field error, here in French.
    form->setSerialText({});
    run(form->_save());
    EXPECT_EQ(form->serialError(), QString::fromUtf8("Le numéro de série est obligatoire"));
}

} // namespace
