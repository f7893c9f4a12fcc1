// A serial number is an identity that ends up in URL paths: serial numbers holding "/", "?",
// "#", "%" or spaces go through create, list, edit and delete with the panel's and the form's
// states against the stand-in, and every request addresses that machine and no other endpoint.

#include "MachineFormContentState.h"
#include "MachineVariant.h"
#include "MachinesListContentState.h"
#include "MachinesTestData.h"

using namespace tournel;
using namespace tournel::test;

namespace {

class MachineSerialRoundTripTest : public MachinesServerTest,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(MachineSerialRoundTripTest, CreateListEditDelete) {
    run(api->createMachineType({QStringLiteral("mt-krea"), QStringLiteral("Krea"), {}}));
    const QString serial = QString::fromUtf8(GetParam());

    // Create, with the switch on.
    auto create = std::make_unique<MachineFormContentState>();
    create->setApiService(api.get());
    run(create->_loadData());
    create->setKnowsSerial(true);
    create->setSerialText(serial);
    ASSERT_TRUE(run(create->_save()));

    // The list shows it; a search with its special characters finds it.
    MachinesListContentState list;
    list.setApiService(api.get());
    run(list._loadData());
    list.setSearchText(serial);
    ASSERT_EQ(list.machines()->rowCount(), 1);
    EXPECT_EQ(list.machines()->recordAt(0)->serialNumber, serial);

    // Edit it from the list's selection: a type is chosen.
    list.toggleMachine(serial);
    auto edit = std::make_unique<MachineFormContentState>();
    edit->setApiService(api.get());
    edit->setMachine(list.selectedMachine());
    edit->setExistingSerials(list.existingSerials());
    run(edit->_loadData());
    EXPECT_TRUE(edit->knowsSerial());
    EXPECT_TRUE(edit->duplicateSerial().isEmpty());  // its own serial
    edit->chooseType(1);
    server->requests().clear();
    ASSERT_TRUE(run(edit->_save()));
    ASSERT_EQ(server->requests().entries().size(), 1u);
    EXPECT_EQ(server->requests().entries()[0].path, "/api/admin/machines/" + serial.toStdString());
    EXPECT_TRUE(server->requests().entries()[0].query.empty());
    list.formSaved();
    ASSERT_TRUE(spinUntil([&] { return !list.loading(); }));
    ASSERT_EQ(list.machines()->rowCount(), 1);
    EXPECT_EQ(list.machines()->recordAt(0)->machineTypeId, QStringLiteral("mt-krea"));

    // Delete it from the list.
    run(list._deleteMachine(serial));
    ASSERT_TRUE(spinUntil([&] { return !list.loading(); }));
    EXPECT_EQ(list.machines()->rowCount(), 0);
    const auto machines = run(api->getMachines());
    ASSERT_EQ(machines.size(), 1);
    EXPECT_EQ(machines[0].serialNumber, serial);
    EXPECT_TRUE(machines[0].deletedAt.has_value());
}

INSTANTIATE_TEST_SUITE_P(Serials, MachineSerialRoundTripTest,
                         ::testing::Values("SN/12", "SN?x=1", "SN#7", "SN 4471", "A/B?C#D E%20"));

} // namespace
