#include "storage/LocalMigrations.h"

#include "storage/AppDirs.h"
#include "storage/SecretStore.h"

#include <QSettings>

namespace tournel {

namespace {

// The former mobile credentials are no longer used.
QCoro::Task<> deleteLegacyCredentials() {
    try {
        auto removing = SecretStore::instance().remove(QStringLiteral("solvane_credentials"));
        co_await std::move(removing);
    } catch (const KeychainError&) {
        // Entry missing or keychain unavailable: nothing to clean up.
    }
}

// An API key kept in the clear by an older version moves to the secret store.
QCoro::Task<> moveApiKeyToSecretStore() {
    const QString key = QStringLiteral("api_key");
    if (!Preferences::open()->contains(key))
        co_return;
    const QString value = Preferences::open()->value(key).toString();
    auto writing = SecretStore::instance().write(key, value);
    co_await std::move(writing);
    auto prefs = Preferences::open();
    prefs->remove(key);
    prefs->sync();
}

} // namespace

QList<std::function<QCoro::Task<>()>> localMigrations() {
    return {deleteLegacyCredentials, moveApiKeyToSecretStore};
}

} // namespace tournel
