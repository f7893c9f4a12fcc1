#include "TestUtil.h"
#include "storage/AppDirs.h"
#include "storage/LocalMigrations.h"
#include "storage/SecretStore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qt6keychain/keychain.h>

using namespace tournel;
using tournel::test::MessageCapture;
using tournel::test::run;

namespace {

/// A keychain that answers every call with one error, as QtKeychain does without a backend.
class FailingKeychain : public SecretStore {
public:
    explicit FailingKeychain(int code) : _code(code) {}
    QCoro::Task<std::optional<QString>> read(QString) override { throw KeychainError(_code, "Unknown error"); co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override { throw KeychainError(_code, "Unknown error"); co_return; }
    QCoro::Task<> remove(QString) override { throw KeychainError(_code, "Unknown error"); co_return; }
    QString backendName() const override { return "failing"; }
    int _code;
};

TEST(FileSecretStore, KeepsSecretsInAFileOnlyTheUserCanRead) {
    QTemporaryDir dir;
    FileSecretStore store(dir.filePath("secrets.ini"));
    EXPECT_EQ(run(store.read("api_key")), std::nullopt);
    run(store.write("api_key", "k-123"));
    EXPECT_EQ(run(store.read("api_key")), std::optional<QString>("k-123"));
    EXPECT_EQ(QFile::permissions(store.path()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    run(store.remove("api_key"));
    run(store.remove("api_key"));  // removing a missing entry is no error
    EXPECT_EQ(run(store.read("api_key")), std::nullopt);
}

TEST(AutoSecretStore, FallsBackToTheFileWithOneWarningThatNeverShowsTheSecret) {
    QTemporaryDir dir;
    auto file = std::make_unique<FileSecretStore>(dir.filePath("secrets.ini"));
    AutoSecretStore store(std::make_unique<FailingKeychain>(QKeychain::OtherError), std::move(file));
    MessageCapture console;
    run(store.write("api_key", "very-secret-key"));
    EXPECT_EQ(run(store.read("api_key")), std::optional<QString>("very-secret-key"));
    EXPECT_EQ(store.backendName(), "file");
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_FALSE(console.lines().first().contains("very-secret-key"));
}

TEST(AutoSecretStore, OtherKeychainErrorsArePassedOn) {
    QTemporaryDir dir;
    AutoSecretStore store(std::make_unique<FailingKeychain>(QKeychain::AccessDeniedByUser),
                          std::make_unique<FileSecretStore>(dir.filePath("secrets.ini")));
    EXPECT_THROW(run(store.write("api_key", "k")), KeychainError);
}

class LocalMigrationsTest : public ::testing::Test {
protected:
    test::TempProfile profile;
    QTemporaryDir dir;
    void SetUp() override {
        SecretStore::setInstance(std::make_unique<FileSecretStore>(dir.filePath("secrets.ini")));
    }
    void TearDown() override { SecretStore::setInstance(nullptr); }
};

TEST_F(LocalMigrationsTest, ApiKeyLeftInThePreferencesMovesToTheSecretStore) {
    Preferences::open()->setValue("api_key", "old-key");
    for (auto& m : localMigrations())
        run(m());
    EXPECT_FALSE(Preferences::open()->contains("api_key"));
    EXPECT_EQ(run(SecretStore::instance().read("api_key")), std::optional<QString>("old-key"));
}

TEST_F(LocalMigrationsTest, LegacyEntryDeletedAndKeychainErrorsSwallowed) {
    run(SecretStore::instance().write("solvane_credentials", "x"));
    run(localMigrations().at(0)());
    EXPECT_EQ(run(SecretStore::instance().read("solvane_credentials")), std::nullopt);

    SecretStore::setInstance(std::make_unique<FailingKeychain>(QKeychain::OtherError));
    EXPECT_NO_THROW(run(localMigrations().at(0)()));
}

// Runs only inside a private D-Bus session with an unlocked keyring (the keychain ctest entry).
TEST(RealKeychain, WritesReadsAndRemovesThroughTheSecretService) {
    if (qEnvironmentVariable("TOURNEL_REAL_KEYCHAIN") != "1")
        GTEST_SKIP() << "needs a D-Bus session with gnome-keyring";
    KeychainSecretStore store(QStringLiteral("TournelTests"));
    run(store.write("api_key", "kc-secret"));
    EXPECT_EQ(run(store.read("api_key")), std::optional<QString>("kc-secret"));
    run(store.remove("api_key"));
    EXPECT_EQ(run(store.read("api_key")), std::nullopt);
    run(store.remove("api_key"));
}

} // namespace
