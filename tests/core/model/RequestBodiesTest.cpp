// Request bodies: keys in order; create bodies leave out empty optional texts, update
// bodies send them and leave out only what is absent.

#include "ModelTestUtil.h"
#include "model/Records.h"

namespace tournel::test {
namespace {

struct BodyCase {
    const char* name;
    std::string written;
    std::string expected;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class RequestBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(RequestBody, WritesDocumentedKeys) { EXPECT_EQ(GetParam().written, GetParam().expected); }

const QString kEmpty = QString();

INSTANTIATE_TEST_SUITE_P(
    Bodies, RequestBody,
    ::testing::Values(
        BodyCase{"ClientCreateFull",
                 writeOne(ClientCreate{"client-a", "A", "1 rue", "zone-n", "v1", "0102", "a@b.fr", 45.0, 4.5}),
                 R"({"client_id":"client-a","name":"A","address":"1 rue","zone_id":"zone-n","visit_id":"v1","phone":"0102","email":"a@b.fr","latitude":45.0,"longitude":4.5})"},
        BodyCase{"ClientCreateLeavesOutEmpty",
                 writeOne(ClientCreate{kEmpty, "A", "", kEmpty, std::nullopt, kEmpty, std::nullopt, std::nullopt, 0.0}),
                 R"({"name":"A","address":"","longitude":0.0})"},
        BodyCase{"ClientUpdateSendsEmpty",
                 writeOne(ClientUpdate{"A", "", kEmpty, std::nullopt, kEmpty, std::nullopt, std::nullopt, 1.5}),
                 R"({"name":"A","address":"","zone_id":"","phone":"","longitude":1.5})"},
        BodyCase{"LocationCreate", writeOne(ClientLocationCreate{"site:c:a", "c", "A"}),
                 R"({"location_id":"site:c:a","client_id":"c","description":"A"})"},
        BodyCase{"LocationCreateWithoutId", writeOne(ClientLocationCreate{kEmpty, "c", ""}),
                 R"({"client_id":"c","description":""})"},
        BodyCase{"LocationUpdate", writeOne(ClientLocationUpdate{"", "c", "A"}),
                 R"({"location_id":"","client_id":"c","description":"A"})"},
        BodyCase{"MachineCreate", writeOne(MachineCreate{"SN", "mt-k", kEmpty, std::nullopt}),
                 R"({"serial_number":"SN","machine_type_id":"mt-k"})"},
        BodyCase{"MachineUpdate", writeOne(MachineUpdate{"SN", std::nullopt, kEmpty, "l"}),
                 R"({"serial_number":"SN","client_id":"","location_id":"l"})"},
        BodyCase{"MachineTypeCreate", writeOne(MachineTypeCreate{"mt-k", "K", {"i1", "i2"}}),
                 R"({"machine_type_id":"mt-k","name":"K","item_ids":["i1","i2"]})"},
        BodyCase{"MachineTypeCreateNoItems", writeOne(MachineTypeCreate{"mt-k", "K", {}}),
                 R"({"machine_type_id":"mt-k","name":"K","item_ids":[]})"},
        BodyCase{"MachineTypeUpdate", writeOne(MachineTypeUpdate{"K"}), R"({"name":"K"})"},
        BodyCase{"ItemCreate", writeOne(ItemCreate{"item-c", "C", "cat-b", "kg", 1.0}),
                 R"({"item_id":"item-c","name":"C","category_id":"cat-b","unit":"kg","conversion_factor":1.0})"},
        BodyCase{"ItemCreateNullCategory", writeOne(ItemCreate{"item-c", "C", std::nullopt, "g", 0.25}),
                 R"({"item_id":"item-c","name":"C","category_id":null,"unit":"g","conversion_factor":0.25})"},
        BodyCase{"ItemUpdateNullCategory", writeOne(ItemUpdate{"C", std::nullopt, "p", 6}),
                 R"({"name":"C","category_id":null,"unit":"p","conversion_factor":6.0})"},
        BodyCase{"CategoryCreate", writeOne(CategoryCreate{"cat-b", "Boissons", "☕"}),
                 R"({"category_id":"cat-b","category_name":"Boissons","category_icon":"☕"})"},
        BodyCase{"CategoryUpdate", writeOne(CategoryUpdate{"Boissons", ""}),
                 R"({"category_name":"Boissons","category_icon":""})"},
        BodyCase{"ZoneCreate", writeOne(ZoneCreate{"zone-n", "Nord"}), R"({"zone_id":"zone-n","name":"Nord"})"},
        BodyCase{"ZoneUpdate", writeOne(ZoneUpdate{"Nord"}), R"({"name":"Nord"})"},
        BodyCase{"VisitCreateNullCount", writeOne(VisitDefinitionCreate{"v", "twiceDaily", std::nullopt, {0, 2}}),
                 R"({"visit_id":"v","type":"twiceDaily","times_per_week":null,"selected_days":[0,2]})"},
        BodyCase{"VisitCreate", writeOne(VisitDefinitionCreate{"v", "timesPerWeek", 1, {3}}),
                 R"({"visit_id":"v","type":"timesPerWeek","times_per_week":1,"selected_days":[3]})"},
        BodyCase{"VisitUpdateWithoutCount", writeOne(VisitDefinitionUpdate{"twiceDaily", std::nullopt, {}}),
                 R"({"type":"twiceDaily","selected_days":[]})"},
        BodyCase{"VisitUpdate", writeOne(VisitDefinitionUpdate{"timesPerWeek", 0, {}}),
                 R"({"type":"timesPerWeek","times_per_week":0,"selected_days":[]})"},
        BodyCase{"RouteCreate", writeOne(RouteCreate{"e1", 2026, 53}),
                 R"({"employee_id":"e1","year":2026,"week_number":53})"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tournel::test
