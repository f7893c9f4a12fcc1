#include "Startup.h"

#include "AuthController.h"
#include "api/ApiService.h"
#include "services/Services.h"
#include "storage/AppDirs.h"
#include "storage/EnvFile.h"
#include "storage/SecretStore.h"
#include "utils/DataMigrationService.h"

#include <QDebug>
#include <QSettings>

namespace tournel::app {

namespace {

const QString kEnvResource = QStringLiteral(":/env/.env.prod");

// Migration 1: the keychain entry of the former mobile credentials is no longer used.
QCoro::Task<> deleteLegacyCredentials() {
    try {
        co_await SecretStore::instance().remove(QStringLiteral("solvane_credentials"));
    } catch (const KeychainError&) {
        // Entry missing or keychain unavailable: nothing to clean up.
    }
}

// Migration 2: an API key left in the clear in the preferences by an older version moves to
// the secret store.
QCoro::Task<> moveApiKeyToSecretStore() {
    auto prefs = Preferences::open();
    const QString key = QStringLiteral("api_key");
    if (!prefs->contains(key))
        co_return;
    const QString value = prefs->value(key).toString();
    co_await SecretStore::instance().write(key, value);
    prefs->remove(key);
    prefs->sync();
}

} // namespace

QList<std::function<QCoro::Task<>()>> migrations() {
    return {deleteLegacyCredentials, moveApiKeyToSecretStore};
}

const EnvFile& environment() {
    static EnvFile env;
    return env;
}

QCoro::Task<bool> startUp() {
    EnvFile& env = const_cast<EnvFile&>(environment());
    try {
        env = EnvFile::load(kEnvResource);
    } catch (const EnvFileError& e) {
        qCritical().noquote() << "[Env] Start-up abandoned:" << e.what();
        co_return false;
    }
    qInfo().noquote() << QStringLiteral("[Env] Chargé: .env.prod");

    std::exception_ptr failure;
    try {
        co_await DataMigrationService::run(QStringLiteral("tournel"), migrations(), &Preferences::open);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qCritical().noquote() << "[Migration] Start-up abandoned:" << errorText(failure);
        co_return false;
    }

    // _initializeServices
    auto* api = new ApiService;
    co_await api->init(env);
    Services::instance().registerPermanent(api);
    auto* auth = new AuthController;
    Services::instance().registerPermanent(auth);
    auth->onInit();  // not awaited: the name may show up a moment after the window opens
    co_return true;
}

} // namespace tournel::app
