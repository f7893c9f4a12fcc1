// Reading a record and writing it back gives the documented keys, in the documented order.

#include "ModelTestUtil.h"
#include "model/Records.h"

namespace tournel::test {
namespace {

struct RoundTripCase {
    const char* name;
    std::function<std::string(const std::string&)> roundTrip;
    std::string input;
    std::string expected;  // empty: same as input
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RecordRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RecordRoundTrip, WritesDocumentedKeysInOrder) {
    const auto& c = GetParam();
    EXPECT_EQ(c.roundTrip(c.input), c.expected.empty() ? c.input : c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordRoundTrip,
    ::testing::Values(
        RoundTripCase{"ClientFull", roundTrip<Client>,
                      R"({"client_id":"client-dupont","name":"Dupont","address":"1 rue X","zone_id":"zone-nord","visit_id":"v1","phone":"0102","email":"a@b.fr","latitude":45.5,"longitude":4.25,"locations":[{"location_id":"site:client-dupont:accueil","client_id":"client-dupont","description":"Accueil"}],"deleted_at":"2025-01-05T14:30:00Z"})", ""},
        // Counts are read but never written; unknown keys are ignored.
        RoundTripCase{"ClientCountsNotWritten", roundTrip<Client>,
                      R"({"client_id":"c","name":"n","address":"a","machine_count":4,"critical_machine_count":1,"friction_machine_count":2,"extra":true})",
                      R"({"client_id":"c","name":"n","address":"a"})"},
        RoundTripCase{"ClientIntegerLatitudeIsReal", roundTrip<Client>,
                      R"({"client_id":"c","name":"n","address":"a","latitude":45,"longitude":null})",
                      R"({"client_id":"c","name":"n","address":"a","latitude":45.0})"},
        RoundTripCase{"ClientEmptyLocationsNotWritten", roundTrip<Client>,
                      R"({"client_id":"c","name":"n","address":"a","locations":[]})",
                      R"({"client_id":"c","name":"n","address":"a"})"},
        // Keys may come in any order; the writer restores the documented one.
        RoundTripCase{"ClientKeysInAnyOrder", roundTrip<Client>,
                      R"({"deleted_at":"t","longitude":2.5,"address":"a","locations":[{"description":"d","client_id":"c","location_id":"l"}],"name":"n","client_id":"c"})",
                      R"({"client_id":"c","name":"n","address":"a","longitude":2.5,"locations":[{"location_id":"l","client_id":"c","description":"d"}],"deleted_at":"t"})"},
        RoundTripCase{"ClientLocation", roundTrip<ClientLocation>,
                      R"({"location_id":"l","client_id":"c","description":"d","deleted_at":"t"})", ""},
        RoundTripCase{"MachineFull", roundTrip<Machine>,
                      R"({"serial_number":"SN1","machine_type_id":"mt-krea","client_id":"c","location_id":"l","pending_serial":"SN2","pending_since":"2025-02-01T10:00:00Z","deleted_at":"t"})", ""},
        RoundTripCase{"MachineBare", roundTrip<Machine>,
                      R"({"serial_number":"uid:mt-default:generic:default","client_id":null})",
                      R"({"serial_number":"uid:mt-default:generic:default"})"},
        RoundTripCase{"MachineType", roundTrip<MachineType>,
                      R"({"machine_type_id":"mt-krea","name":"Krea","item_ids":["item-cafe","item-lait"],"deleted_at":"t"})", ""},
        RoundTripCase{"MachineTypeWithoutItems", roundTrip<MachineType>,
                      R"({"machine_type_id":"mt","name":"K"})",
                      R"({"machine_type_id":"mt","name":"K","item_ids":[]})"},
        RoundTripCase{"Item", roundTrip<Item>,
                      R"({"item_id":"item-cafe","name":"Café","category_id":"cat-boissons","unit":"kg","conversion_factor":0.5,"deleted_at":"t"})", ""},
        RoundTripCase{"ItemWithoutCategory", roundTrip<Item>,
                      R"({"item_id":"i","name":"n","unit":"u","conversion_factor":2})",
                      R"({"item_id":"i","name":"n","unit":"u","conversion_factor":2.0})"},
        RoundTripCase{"Category", roundTrip<Category>,
                      R"({"category_id":"cat-boissons","category_name":"Boissons","category_icon":"☕","deleted_at":"t"})", ""},
        RoundTripCase{"Zone", roundTrip<Zone>, R"({"zone_id":"zone-nord","name":"Nord"})", ""},
        RoundTripCase{"VisitDefinition", roundTrip<VisitDefinition>,
                      R"({"visit_id":"v","type":"timesPerWeek","times_per_week":3,"selected_days":[0,2,4],"deleted_at":"t"})", ""},
        RoundTripCase{"VisitDefinitionNullCount", roundTrip<VisitDefinition>,
                      R"({"visit_id":"v","type":"twiceDaily","selected_days":"[1,3,5]"})",
                      R"({"visit_id":"v","type":"twiceDaily","times_per_week":null,"selected_days":[1,3,5]})"},
        RoundTripCase{"Operator", roundTrip<Operator>, R"({"employee_id":"e1","name":"Ana"})", ""},
        RoundTripCase{"VanStockItem", roundTrip<VanStockItem>,
                      R"({"item_id":"i","loaded_quantity":12})", R"({"item_id":"i","loaded_quantity":12.0})"},
        RoundTripCase{"RouteFull", roundTrip<RouteModel>,
                      R"({"company_id":"co","route_id":"r1","employee_id":"e1","year":2025,"week_number":7,"created_at":"2025-02-10T08:30:00.000Z","updated_at":"2025-02-11T09:00:00.250Z","client_ids":["c1"],"machine_ids":["SN1","SN2"],"van_stock":[{"item_id":"i","loaded_quantity":1.5}]})", ""},
        RoundTripCase{"RouteBare", roundTrip<RouteModel>,
                      R"({"company_id":"co","route_id":"r1","year":2025,"week_number":53,"client_ids":null})",
                      R"({"company_id":"co","route_id":"r1","year":2025,"week_number":53,"client_ids":[],"machine_ids":[],"van_stock":[]})"},
        RoundTripCase{"RouteDatesWrittenWithMilliseconds", roundTrip<RouteModel>,
                      R"({"company_id":"co","route_id":"r","year":2025,"week_number":1,"created_at":"2025-01-01T10:00:00Z","updated_at":"2025-01-01T12:00:00+02:00"})",
                      R"({"company_id":"co","route_id":"r","year":2025,"week_number":1,"created_at":"2025-01-01T10:00:00.000Z","updated_at":"2025-01-01T12:00:00.000+02:00","client_ids":[],"machine_ids":[],"van_stock":[]})"},
        RoundTripCase{"BinItemFull", roundTrip<BinItem>,
                      R"({"id":"l1","name":"Accueil","deletedAt":"2025-01-05T14:30:00Z","activeReferenceCount":2,"activeReferences":[{"id":"SN1","name":"SN1"}],"cascadedItems":[{"id":"l2","name":"Cave"}],"allDevicesSynced":false,"parentName":"Dupont"})", ""},
        RoundTripCase{"BinItemDefaults", roundTrip<BinItem>,
                      R"({"id":"z","name":"Nord","deletedAt":"t","activeReferences":"none","cascadedItems":{}})",
                      R"({"id":"z","name":"Nord","deletedAt":"t","activeReferenceCount":0,"activeReferences":[],"cascadedItems":[],"allDevicesSynced":true,"parentName":""})"},
        RoundTripCase{"SyncStatusEntry", roundTrip<SyncStatusEntry>,
                      R"({"employeeId":"e1","employeeName":"Ana","deviceName":"Pixel","lastSyncAt":"t"})", ""},
        RoundTripCase{"SyncStatusEntryDefaults", roundTrip<SyncStatusEntry>,
                      R"({"employeeId":"e1","employeeName":null,"lastSyncAt":"t"})",
                      R"({"employeeId":"e1","employeeName":"","lastSyncAt":"t"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClientReading, DefaultsWhenOptionalKeysAreMissing) {
    const auto c = readOne<Client>(R"({"client_id":"c","name":"n","address":""})");
    EXPECT_TRUE(c.locations.isEmpty());
    EXPECT_EQ(c.machineCount, 0);
    EXPECT_EQ(c.criticalMachineCount, 0);
    EXPECT_EQ(c.frictionMachineCount, 0);
    EXPECT_FALSE(c.zoneId || c.visitId || c.phone || c.email || c.latitude || c.longitude || c.deletedAt);
}

TEST(ClientReading, CountsAndNullsAreRead) {
    const auto c = readOne<Client>(
        R"({"client_id":"c","name":"n","address":"a","zone_id":null,"machine_count":7,"critical_machine_count":2,"friction_machine_count":null})");
    EXPECT_FALSE(c.zoneId.has_value());
    EXPECT_EQ(c.machineCount, 7);
    EXPECT_EQ(c.criticalMachineCount, 2);
    EXPECT_EQ(c.frictionMachineCount, 0);
}

TEST(RouteReading, DatesKeepTheirInstant) {
    const auto r = readOne<RouteModel>(
        R"({"company_id":"co","route_id":"r","year":2025,"week_number":1,"created_at":"2025-01-01T12:00:00+02:00","updated_at":"2025-01-01T10:00:00.123Z"})");
    ASSERT_TRUE(r.createdAt && r.updatedAt);
    EXPECT_EQ(r.createdAt->toUTC(), QDateTime(QDate(2025, 1, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(r.updatedAt->toMSecsSinceEpoch() - r.createdAt->toMSecsSinceEpoch(), 123);
}

TEST(RouteReading, DatesWithMicrosecondsOrWithoutZone) {
    const auto r = readOne<RouteModel>(
        R"({"company_id":"co","route_id":"r","year":2025,"week_number":1,"created_at":"2025-01-01T10:00:00.123456Z","updated_at":"2025-01-01T10:00:00"})");
    ASSERT_TRUE(r.createdAt && r.updatedAt);
    EXPECT_EQ(r.createdAt->toMSecsSinceEpoch(),
              QDateTime(QDate(2025, 1, 1), QTime(10, 0, 0, 123), Qt::UTC).toMSecsSinceEpoch());
    EXPECT_EQ(r.updatedAt->date(), QDate(2025, 1, 1));
}

TEST(RecordsEquality, WrittenRecordsReadBackEqual) {
    const auto route = readOne<RouteModel>(
        R"({"company_id":"co","route_id":"r1","employee_id":"e1","year":2025,"week_number":7,"created_at":"2025-02-10T08:30:00Z","client_ids":["c1"],"machine_ids":["SN1"],"van_stock":[{"item_id":"i","loaded_quantity":1.5}]})");
    EXPECT_EQ(readOne<RouteModel>(writeOne(route)), route);
    RouteModel other = route;
    other.vanStock[0].loadedQuantity = 2;
    EXPECT_NE(other, route);

    const auto client = readOne<Client>(
        R"({"client_id":"c","name":"n","address":"a","latitude":1.25,"locations":[{"location_id":"l","client_id":"c","description":"d"}]})");
    EXPECT_EQ(readOne<Client>(writeOne(client)), client);
}

} // namespace
} // namespace tournel::test
