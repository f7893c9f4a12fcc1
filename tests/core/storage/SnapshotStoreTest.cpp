// The kept list answers in the refills cache's file: one row per key, replaced whole, read back
// with their time; clearing leaves none of their text in the file.

#include "storage/RefillsDatabase.h"
#include "storage/SnapshotStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tournel;

namespace {

class SnapshotStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("tournel_refills.db");
    RefillsDatabase database{path};
    SnapshotStore store{database};
};

TEST_F(SnapshotStoreTest, KeptAnswerReadsBackWithItsTimeAndIsReplacedWhole) {
    const QDateTime morning(QDate(2025, 3, 14), QTime(9, 30, 0, 125), Qt::UTC);
    EXPECT_EQ(store.get("http://h/api/admin/zones"), std::nullopt);
    store.put("http://h/api/admin/zones", R"([{"zone_id":"z1"}])", morning);
    store.put("http://h/api/admin/clients", "[]", morning);

    auto zones = store.get("http://h/api/admin/zones");
    ASSERT_TRUE(zones);
    EXPECT_EQ(zones->json, R"([{"zone_id":"z1"}])");
    EXPECT_EQ(zones->receivedAt, morning);

    const QDateTime later = morning.addSecs(3600);
    store.put("http://h/api/admin/zones", "[]", later);
    zones = store.get("http://h/api/admin/zones");
    ASSERT_TRUE(zones);
    EXPECT_EQ(zones->json, "[]");
    EXPECT_EQ(zones->receivedAt, later);
    EXPECT_EQ(store.count(), 2);
    EXPECT_EQ(store.get("http://other/api/admin/zones"), std::nullopt);  // another server's key
}

TEST_F(SnapshotStoreTest, ClearingLeavesNoneOfTheTextInTheFile) {
    const QByteArray marker = "Brasserie-du-Port-7f3a91";
    QByteArray big = "[";
    for (int i = 0; i < 2000; ++i)
        big += R"({"name":")" + marker + R"("},)";
    big += "{}]";
    store.put("k1", big);
    store.put("k1", big + " ");  // the replaced row's pages are free now, their text still there
    store.put("k2", big);
    store.clear();

    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(store.get("k1"), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(marker));
}

} // namespace
