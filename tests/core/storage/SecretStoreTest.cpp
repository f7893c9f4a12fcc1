/*
 * Tests the secret stores: a store kept in a file, an automatic store that prefers a keychain and
 * falls back to that file, the local migrations that move old secrets, and a check against a real
 * keychain that runs only behind an environment switch. Two fake keychains subclass SecretStore.
 * One throws a fixed KeychainError from every call. The other keeps its entries in a shared map
 * that outlives it, so a second AutoSecretStore sees what the first one wrote. Coroutine tasks are
 * driven to completion with run, and MessageCapture collects console lines so tests can count
 * warnings and check that no secret is printed.
 */
#include "TestUtil.h"
#include "storage/AppDirs.h"
#include "storage/LocalMigrations.h"
#include "storage/SecretStore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qt6keychain/keychain.h>

#include <map>
#include <memory>

using namespace tournel;
using tournel::test::MessageCapture;
using tournel::test::run;

namespace {

/// A keychain that answers every call with one error, as QtKeychain does without a backend.
class FailingKeychain : public SecretStore {
public:
    explicit FailingKeychain(int code) : _code(code) {}
    // The co_return that never runs is what makes this body a coroutine. Because of it, the throw
    // is carried by the returned task and raised when the task is awaited, not when read is
    // called.
    QCoro::Task<std::optional<QString>> read(QString) override { throw KeychainError(_code, "Unknown error"); co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override { throw KeychainError(_code, "Unknown error"); co_return; }
    QCoro::Task<> remove(QString) override { throw KeychainError(_code, "Unknown error"); co_return; }
    QString backendName() const override { return "failing"; }
    int _code;
};

// Covers a full round trip: an absent key reads as nullopt, a written key reads back, and removing
// twice leaves nothing behind.
TEST(FileSecretStore, KeepsSecretsInAFileOnlyTheUserCanRead) {
    QTemporaryDir dir;
    FileSecretStore store(dir.filePath("secrets.ini"));
    EXPECT_EQ(run(store.read("api_key")), std::nullopt);
    run(store.write("api_key", "k-123"));
    EXPECT_EQ(run(store.read("api_key")), std::optional<QString>("k-123"));
    // Masking with the group and other bits must leave an empty set, so neither group nor other
    // may read or write the file. The owner's own bits are not checked.
    EXPECT_EQ(QFile::permissions(store.path()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    run(store.remove("api_key"));
    run(store.remove("api_key"));  // removing a missing entry is no error
    EXPECT_EQ(run(store.read("api_key")), std::nullopt);
}

/// A keychain held in memory; its entries outlive it (the next run sees them). It can fail
/// every call with one QtKeychain error, or only the writes.
class MemoryKeychain : public SecretStore {
public:
    using Entries = std::map<QString, QString>;
    // failWith makes every call throw with that code, and writesFailWith makes only write throw.
    // The default NoError means no failure. The map is held through a shared_ptr so the test and
    // later keychains see the same entries.
    explicit MemoryKeychain(std::shared_ptr<Entries> entries, int failWith = QKeychain::NoError,
                            int writesFailWith = QKeychain::NoError)
        : _entries(std::move(entries)), _failWith(failWith), _writesFailWith(writesFailWith) {}
    // The failure check comes before the lookup, so a failing keychain never reveals whether a key
    // exists. A missing key is answered as nullopt, not as an error.
    QCoro::Task<std::optional<QString>> read(QString key) override {
        fail(_failWith);
        const auto it = _entries->find(key);
        co_return it == _entries->end() ? std::nullopt : std::optional<QString>(it->second);
    }
    QCoro::Task<> write(QString key, QString value) override {
        fail(_failWith);
        // This check runs after the general one, which gives a keychain that reads normally but
        // refuses to store anything. The refusal test relies on this.
        fail(_writesFailWith);
        (*_entries)[key] = value;
        co_return;
    }
    QCoro::Task<> remove(QString key) override {
        fail(_failWith);
        _entries->erase(key);
        co_return;
    }
    QString backendName() const override { return "keychain"; }

private:
    // Throws only for a real error code. NoError returns silently, which lets both failure
    // settings be passed unconditionally.
    static void fail(int code) {
        if (code != QKeychain::NoError)
            throw KeychainError(code, "keychain error");
    }
    std::shared_ptr<Entries> _entries;
    int _failWith;
    int _writesFailWith;
};

/// What the private file holds now.
QVariantMap fileOf(const QTemporaryDir& dir) {
    // Reads the INI file directly with QSettings rather than through the store, so tests see what
    // is actually on disk.
    QSettings file(dir.filePath("secrets.ini"), QSettings::IniFormat);
    QVariantMap values;
    for (const QString& key : file.allKeys())
        values.insert(key, file.value(key));
    return values;
}

// With no keychain backend, the secret goes to the file and reads back from it. backendName then
// reports "file". Exactly one console line warns about the switch, and that line must not contain
// the secret.
TEST(AutoSecretStore, FallsBackToTheFileWithOneWarningThatNeverShowsTheSecret) {
    QTemporaryDir dir;
    auto file = std::make_unique<FileSecretStore>(dir.filePath("secrets.ini"));
    AutoSecretStore store(std::make_unique<FailingKeychain>(QKeychain::NoBackendAvailable), std::move(file));
    MessageCapture console;
    run(store.write("api_key", "very-secret-key"));
    EXPECT_EQ(run(store.read("api_key")), std::optional<QString>("very-secret-key"));
    EXPECT_EQ(store.backendName(), "file");
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_FALSE(console.lines().first().contains("very-secret-key"));
}

// Only NoBackendAvailable and NotImplemented fall back to the file while the service is reachable.
// OtherError falls back only when the reachability callable returns false. Access and delete
// errors never fall back, even when the service is unreachable.
TEST(AutoSecretStore, OnlyAMissingBackendFallsBackToTheFile) {
    struct Case {
        const char* name;
        int code;
        bool serviceReachable;
        bool fallsBack;
    };
    const Case cases[] = {
        {"no backend", QKeychain::NoBackendAvailable, true, true},
        {"not implemented", QKeychain::NotImplemented, true, true},
        {"no D-Bus session or keyring daemon", QKeychain::OtherError, false, true},
        {"other error of a running keychain", QKeychain::OtherError, true, false},
        {"denied by the user", QKeychain::AccessDeniedByUser, false, false},
        {"locked / denied", QKeychain::AccessDenied, false, false},
        {"cannot delete", QKeychain::CouldNotDeleteEntry, false, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // The lambda captures c by reference. That is valid only because each store is destroyed
        // at the end of its loop iteration, before c changes.
        AutoSecretStore store(std::make_unique<FailingKeychain>(c.code),
                              std::make_unique<FileSecretStore>(dir.filePath("secrets.ini")),
                              [&] { return c.serviceReachable; });
        MessageCapture console;
        if (c.fallsBack) {
            EXPECT_NO_THROW(run(store.write("api_key", "k"))) << c.name;
            EXPECT_EQ(run(store.read("api_key")), std::optional<QString>("k")) << c.name;
            EXPECT_EQ(store.backendName(), "file") << c.name;
        } else {
            // For a refused case, both read and write must throw. The store must also not create
            // the file and must stay silent on the console, so no error code is hidden behind a
            // quiet fallback.
            EXPECT_THROW(run(store.read("api_key")), KeychainError) << c.name;
            EXPECT_THROW(run(store.write("api_key", "k")), KeychainError) << c.name;
            EXPECT_NE(store.backendName(), "file") << c.name;
            EXPECT_FALSE(QFile::exists(dir.filePath("secrets.ini"))) << c.name;
            EXPECT_TRUE(console.lines().isEmpty()) << c.name;
        }
    }
}

// The shared map plays the keychain across two runs. The first run has no backend, so the key
// lands in the file. The second run has a working keychain: reading the key copies it into the
// keychain and deletes it from the file. This happens once, with a single "[Secrets] " line that
// does not show the secret.
TEST(AutoSecretStore, AKeyKeptInTheFileMovesIntoTheKeychainWhenItIsBack) {
    QTemporaryDir dir;
    auto keychain = std::make_shared<MemoryKeychain::Entries>();
    auto reachable = [] { return false; };
    {
        // A run without keychain keeps the key in the file.
        AutoSecretStore first(std::make_unique<MemoryKeychain>(keychain, QKeychain::NoBackendAvailable),
                              std::make_unique<FileSecretStore>(dir.filePath("secrets.ini")), reachable);
        run(first.write("api_key", "kept-in-file"));
        EXPECT_EQ(first.backendName(), "file");
    }
    EXPECT_TRUE(keychain->empty());
    EXPECT_EQ(fileOf(dir).value("api_key").toString(), "kept-in-file");

    // The next run has its keychain again: the key is still read, and moves.
    AutoSecretStore next(std::make_unique<MemoryKeychain>(keychain),
                         std::make_unique<FileSecretStore>(dir.filePath("secrets.ini")), reachable);
    MessageCapture console;
    EXPECT_EQ(run(next.read("api_key")), std::optional<QString>("kept-in-file"));
    EXPECT_EQ(keychain->at("api_key"), "kept-in-file");
    EXPECT_FALSE(fileOf(dir).contains("api_key"));
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines().first().startsWith("[Secrets] ")) << console.lines().first().toStdString();
    EXPECT_FALSE(console.lines().first().contains("kept-in-file"));

    EXPECT_EQ(run(next.read("api_key")), std::optional<QString>("kept-in-file"));
    // The second read finds the key in the keychain, so no further move happens and no new line is
    // logged.
    EXPECT_EQ(console.lines().size(), 1);  // moved once
    EXPECT_EQ(run(next.read("other")), std::nullopt);
}

TEST(AutoSecretStore, AKeyTheKeychainRefusesStaysInTheFileUntilRemoved) {
    QTemporaryDir dir;
    // A temporary FileSecretStore writes the key straight into the file, so the AutoSecretStore
    // starts with a key only the file knows.
    run(FileSecretStore(dir.filePath("secrets.ini")).write("api_key", "kept-in-file"));
    auto entries = std::make_shared<MemoryKeychain::Entries>();
    // This keychain reads normally but throws AccessDenied on every write, so the attempt to move
    // the key into it fails.
    AutoSecretStore store(std::make_unique<MemoryKeychain>(entries, QKeychain::NoError, QKeychain::AccessDenied),
                          std::make_unique<FileSecretStore>(dir.filePath("secrets.ini")), [] { return true; });

    // The keychain answers "not found" but refuses the write: the key is still read, and stays.
    MessageCapture console;
    // The read is still answered from the file. The keychain stays empty, the file keeps its copy,
    // and one warning without the secret is logged.
    EXPECT_EQ(run(store.read("api_key")), std::optional<QString>("kept-in-file"));
    EXPECT_TRUE(entries->empty());
    EXPECT_EQ(fileOf(dir).value("api_key").toString(), "kept-in-file");
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_FALSE(console.lines().first().contains("kept-in-file"));

    // Removing through the keychain (logout) also removes the copy in the file.
    run(store.remove("api_key"));
    EXPECT_FALSE(fileOf(dir).contains("api_key"));
    EXPECT_EQ(run(store.read("api_key")), std::nullopt);
}

class LocalMigrationsTest : public ::testing::Test {
protected:
    test::TempProfile profile;
    QTemporaryDir dir;
    void SetUp() override {
        // Each test gets a new fixture and therefore a new temporary directory, so the global
        // instance always starts on an empty file.
        SecretStore::setInstance(std::make_unique<FileSecretStore>(dir.filePath("secrets.ini")));
    }
    // Clearing the global instance stops later tests from using a store whose directory has
    // already been deleted.
    void TearDown() override { SecretStore::setInstance(nullptr); }
};

TEST_F(LocalMigrationsTest, ApiKeyLeftInThePreferencesMovesToTheSecretStore) {
    Preferences::open()->setValue("api_key", "old-key");
    // Runs every migration in list order, as the application would.
    for (auto& m : localMigrations())
        run(m());
    EXPECT_FALSE(Preferences::open()->contains("api_key"));
    EXPECT_EQ(run(SecretStore::instance().read("api_key")), std::optional<QString>("old-key"));
}

TEST_F(LocalMigrationsTest, LegacyEntryDeletedAndKeychainErrorsSwallowed) {
    run(SecretStore::instance().write("solvane_credentials", "x"));
    // Migration 0 removes the "solvane_credentials" entry from the secret store.
    run(localMigrations().at(0)());
    EXPECT_EQ(run(SecretStore::instance().read("solvane_credentials")), std::nullopt);

    // With a keychain that fails every call, the same migration must swallow the error rather than
    // throw.
    SecretStore::setInstance(std::make_unique<FailingKeychain>(QKeychain::OtherError));
    EXPECT_NO_THROW(run(localMigrations().at(0)()));
}

// Runs only inside a private D-Bus session with an unlocked keyring (the keychain ctest entry).
TEST(RealKeychain, WritesReadsAndRemovesThroughTheSecretService) {
    // The test is skipped unless the variable is exactly "1".
    if (qEnvironmentVariable("TOURNEL_REAL_KEYCHAIN") != "1")
        GTEST_SKIP() << "needs a D-Bus session with gnome-keyring";
    KeychainSecretStore store(QStringLiteral("TournelTests"));
    run(store.write("api_key", "kc-secret"));
    EXPECT_EQ(run(store.read("api_key")), std::optional<QString>("kc-secret"));
    run(store.remove("api_key"));
    EXPECT_EQ(run(store.read("api_key")), std::nullopt);
    // A second remove of an entry that is already gone must not throw.
    run(store.remove("api_key"));
}

} // namespace
