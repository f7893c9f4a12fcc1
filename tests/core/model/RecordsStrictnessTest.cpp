// Readers fail as a whole with a FormatError that names the bad value's path.

#include "ModelTestUtil.h"
#include "model/Records.h"

namespace tournel::test {
namespace {

struct StrictCase {
    const char* name;
    std::function<void(const std::string&)> read;
    std::string input;
    std::string path;
};

void PrintTo(const StrictCase& c, std::ostream* os) { *os << c.name; }

template <class T>
void one(const std::string& text) { readOne<T>(text); }
template <class T>
void many(const std::string& text) { readMany<T>(text); }

class RecordStrictness : public ::testing::TestWithParam<StrictCase> {};

TEST_P(RecordStrictness, FailsNamingThePath) {
    const auto& c = GetParam();
    EXPECT_EQ(errorPath([&] { c.read(c.input); }), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordStrictness,
    ::testing::Values(
        StrictCase{"ClientMissingName", one<Client>, R"({"client_id":"c","address":"a"})", "name"},
        StrictCase{"ClientNullAddress", one<Client>, R"({"client_id":"c","name":"n","address":null})", "address"},
        StrictCase{"ClientNumericId", one<Client>, R"({"client_id":12,"name":"n","address":"a"})", "client_id"},
        StrictCase{"ClientTextLatitude", one<Client>, R"({"client_id":"c","name":"n","address":"a","latitude":"45"})", "latitude"},
        StrictCase{"ClientRealCount", one<Client>, R"({"client_id":"c","name":"n","address":"a","machine_count":2.0})", "machine_count"},
        StrictCase{"ClientExponentCount", one<Client>, R"({"client_id":"c","name":"n","address":"a","machine_count":1e2})", "machine_count"},
        StrictCase{"ClientLocationsNotArray", one<Client>, R"({"client_id":"c","name":"n","address":"a","locations":{}})", "locations"},
        StrictCase{"ClientBadLocation", one<Client>,
                   R"({"client_id":"c","name":"n","address":"a","locations":[{"location_id":"l","client_id":"c","description":"d"},{"location_id":"l","client_id":"c"}]})",
                   "locations[1].description"},
        StrictCase{"ClientNotObject", one<Client>, R"(["c"])", "$"},
        StrictCase{"LocationMissingClient", one<ClientLocation>, R"({"location_id":"l","description":"d"})", "client_id"},
        StrictCase{"MachineMissingSerial", one<Machine>, R"({"client_id":"c"})", "serial_number"},
        StrictCase{"MachineNumericPending", one<Machine>, R"({"serial_number":"s","pending_serial":5})", "pending_serial"},
        StrictCase{"MachineTypeNumericItem", one<MachineType>, R"({"machine_type_id":"m","name":"n","item_ids":["a",3]})", "item_ids[1]"},
        StrictCase{"ItemMissingConversion", one<Item>, R"({"item_id":"i","name":"n","unit":"kg"})", "conversion_factor"},
        StrictCase{"ItemNullConversion", one<Item>, R"({"item_id":"i","name":"n","unit":"kg","conversion_factor":null})", "conversion_factor"},
        StrictCase{"ItemMissingUnit", one<Item>, R"({"item_id":"i","name":"n","conversion_factor":1})", "unit"},
        StrictCase{"CategoryMissingIcon", one<Category>, R"({"category_id":"c","category_name":"n"})", "category_icon"},
        StrictCase{"ZoneNumericDeletedAt", one<Zone>, R"({"zone_id":"z","name":"n","deleted_at":1})", "deleted_at"},
        StrictCase{"VisitMissingType", one<VisitDefinition>, R"({"visit_id":"v","selected_days":[]})", "type"},
        StrictCase{"VisitRealCount", one<VisitDefinition>, R"({"visit_id":"v","type":"timesPerWeek","times_per_week":2.0})", "times_per_week"},
        StrictCase{"OperatorMissingId", one<Operator>, R"({"name":"n"})", "employee_id"},
        StrictCase{"VanStockTextQuantity", one<VanStockItem>, R"({"item_id":"i","loaded_quantity":"3"})", "loaded_quantity"},
        StrictCase{"RouteRealYear", one<RouteModel>, R"({"company_id":"co","route_id":"r","year":2025.0,"week_number":1})", "year"},
        StrictCase{"RouteMissingWeek", one<RouteModel>, R"({"company_id":"co","route_id":"r","year":2025})", "week_number"},
        StrictCase{"RouteBadDate", one<RouteModel>, R"({"company_id":"co","route_id":"r","year":2025,"week_number":1,"created_at":"yesterday"})", "created_at"},
        StrictCase{"RouteBadVanStock", one<RouteModel>,
                   R"({"company_id":"co","route_id":"r","year":2025,"week_number":1,"van_stock":[{"item_id":"i"}]})",
                   "van_stock[0].loaded_quantity"},
        StrictCase{"RouteHugeYear", one<RouteModel>, R"({"company_id":"co","route_id":"r","year":99999999999,"week_number":1})", "year"},
        StrictCase{"ListSecondZoneMissingName", many<Zone>, R"([{"zone_id":"a","name":"A"},{"zone_id":"b"}])", "[1].name"},
        StrictCase{"ListElementNotObject", many<Operator>, R"([{"employee_id":"e","name":"n"},"e2"])", "[1]"},
        StrictCase{"ListNotArray", many<Zone>, R"({"zone_id":"a"})", "$"},
        StrictCase{"BinMissingDeletedAt", one<BinItem>, R"({"id":"i","name":"n"})", "deletedAt"},
        StrictCase{"BinRealCount", one<BinItem>, R"({"id":"i","name":"n","deletedAt":"t","activeReferenceCount":1.5})", "activeReferenceCount"},
        StrictCase{"BinTextSynced", one<BinItem>, R"({"id":"i","name":"n","deletedAt":"t","allDevicesSynced":"yes"})", "allDevicesSynced"},
        StrictCase{"BinReferenceWithoutName", one<BinItem>, R"({"id":"i","name":"n","deletedAt":"t","activeReferences":[{"id":"r"}]})", "activeReferences[0].name"},
        StrictCase{"BinCascadedWithoutId", one<BinItem>, R"({"id":"i","name":"n","deletedAt":"t","cascadedItems":[{"name":"r"}]})", "cascadedItems[0].id"},
        StrictCase{"BinTextParentName", one<BinItem>, R"({"id":"i","name":"n","deletedAt":"t","parentName":3})", "parentName"},
        StrictCase{"SyncMissingLastSync", one<SyncStatusEntry>, R"({"employeeId":"e"})", "lastSyncAt"},
        StrictCase{"SyncNumericDeviceName", one<SyncStatusEntry>, R"({"employeeId":"e","deviceName":4,"lastSyncAt":"t"})", "deviceName"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListReading, NullListReadsEmpty) {
    EXPECT_TRUE(readMany<Zone>("null").isEmpty());
    const auto zones = readMany<Zone>(R"([{"zone_id":"a","name":"A"},{"zone_id":"b","name":"B","deleted_at":"t"}])");
    ASSERT_EQ(zones.size(), 2);
    EXPECT_EQ(zones[1], (Zone{"b", "B", QStringLiteral("t")}));
}

TEST(FormatErrorText, NamesPathAndDetail) {
    try {
        readMany<Zone>(R"([{"zone_id":"a","name":"A"},{"zone_id":"b","name":7}])");
        FAIL() << "no error";
    } catch (const FormatError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("FormatError: [1].name: expected string, got integer"));
    }
}

} // namespace
} // namespace tournel::test
