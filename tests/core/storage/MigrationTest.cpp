#include "TestUtil.h"
#include "storage/AppDirs.h"
#include "migrations/DataMigrationService.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace tournel;
using tournel::test::MessageCapture;
using tournel::test::TempProfile;

namespace {

const QString kVersionKey = QStringLiteral("tournel_data_schema_version");

class MigrationRunner : public ::testing::Test {
protected:
    TempProfile profile;
    QStringList ran;

    DataMigrationService::Migration step(const QString& name, bool fail = false) {
        return [this, name, fail]() -> QCoro::Task<> {
            ran << name;
            if (fail)
                throw std::runtime_error("boom");
            co_return;
        };
    }
    void run(QList<DataMigrationService::Migration> list) {
        test::run(DataMigrationService::run(QStringLiteral("tournel"), list, &Preferences::open));
    }
    QVariant storedVersion() { return Preferences::open()->value(kVersionKey); }
};

TEST_F(MigrationRunner, FreshProfileRunsAllAndPrintsTheThreeLines) {
    MessageCapture console;
    run({step("m1")});
    EXPECT_EQ(ran, QStringList{"m1"});
    EXPECT_EQ(storedVersion().toInt(), 1);
    EXPECT_EQ(console.lines(), (QStringList{
                                   QStringLiteral("📦 [Migration] tournel: v0 → v1 (1 migration(s))"),
                                   QStringLiteral("📦 [Migration] tournel: exécution v0 → v1"),
                                   QStringLiteral("📦 [Migration] tournel: terminé (v1)"),
                               }));
}

TEST_F(MigrationRunner, SecondStartRunsNothingAndPrintsNothing) {
    run({step("m1")});
    MessageCapture console;
    ran.clear();
    run({step("m1")});
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(console.lines().isEmpty());
}

TEST_F(MigrationRunner, StoredVersionAboveTheListIsLeftAlone) {
    Preferences::open()->setValue(kVersionKey, 5);
    run({step("m1"), step("m2")});
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(storedVersion().toInt(), 5);
}

TEST_F(MigrationRunner, RunsOnlyPendingOnesInOrder) {
    Preferences::open()->setValue(kVersionKey, 1);
    MessageCapture console;
    run({step("m1"), step("m2"), step("m3")});
    EXPECT_EQ(ran, (QStringList{"m2", "m3"}));
    EXPECT_TRUE(console.contains(QStringLiteral("v1 → v3 (2 migration(s))")));
    EXPECT_EQ(storedVersion().toInt(), 3);
}

TEST_F(MigrationRunner, FailingMigrationKeepsLastCompletedVersionAndRetriesNextTime) {
    EXPECT_THROW(run({step("m1"), step("m2", true), step("m3")}), std::runtime_error);
    EXPECT_EQ(ran, (QStringList{"m1", "m2"}));
    EXPECT_EQ(storedVersion().toInt(), 1);
    ran.clear();
    run({step("m1"), step("m2"), step("m3")});
    EXPECT_EQ(ran, (QStringList{"m2", "m3"}));
    EXPECT_EQ(storedVersion().toInt(), 3);
}

TEST_F(MigrationRunner, EmptyListDoesNotOpenThePreferences) {
    bool opened = false;
    test::run(DataMigrationService::run(QStringLiteral("tournel"), {}, [&] {
        opened = true;
        return Preferences::open();
    }));
    EXPECT_FALSE(opened);
}

} // namespace
