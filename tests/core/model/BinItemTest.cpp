#include "ModelTestUtil.h"
#include "model/BinItem.h"

namespace tournel::test {
namespace {

TEST(BinItemReading, DefaultsForOptionalKeys) {
    const auto b = readOne<BinItem>(R"({"id":"z1","name":"Nord","deletedAt":"2025-01-05T14:30:00Z","activeReferenceCount":null,"allDevicesSynced":null,"parentName":null})");
    EXPECT_EQ(b.activeReferenceCount, 0);
    EXPECT_TRUE(b.allDevicesSynced);
    EXPECT_TRUE(b.parentName.isEmpty());
    EXPECT_TRUE(b.activeReferences.isEmpty());
    EXPECT_TRUE(b.cascadedItems.isEmpty());
}

TEST(BinItemReading, ListsThatAreNotArraysReadEmpty) {
    const auto b = readOne<BinItem>(R"({"id":"i","name":"n","deletedAt":"t","activeReferences":3,"cascadedItems":"x","allDevicesSynced":false})");
    EXPECT_TRUE(b.activeReferences.isEmpty());
    EXPECT_TRUE(b.cascadedItems.isEmpty());
    EXPECT_FALSE(b.allDevicesSynced);
}

TEST(BinItemReading, ReferencesKeepServerOrder) {
    const auto b = readOne<BinItem>(R"({"id":"i","name":"n","deletedAt":"t","activeReferenceCount":2,"activeReferences":[{"id":"c2","name":"Zed"},{"id":"c1","name":"Abel"}]})");
    EXPECT_EQ(b.activeReferences, (QList<ActiveReference>{{"c2", "Zed"}, {"c1", "Abel"}}));
}

TEST(SyncStatusEntryReading, OptionalNameAndDevice) {
    const auto s = readOne<SyncStatusEntry>(R"({"employeeId":"e1","lastSyncAt":"2025-01-05T14:30:00Z"})");
    EXPECT_EQ(s, (SyncStatusEntry{"e1", "", std::nullopt, "2025-01-05T14:30:00Z"}));
}

} // namespace
} // namespace tournel::test
