#include "Startup.h"

#include "AuthController.h"
#include "PairingController.h"
#include "api/ApiService.h"
#include "services/Services.h"
#include "storage/AppDirs.h"
#include "storage/EnvFile.h"
#include "storage/LocalMigrations.h"
#include "migrations/DataMigrationService.h"

#include <QDebug>
#include <QSettings>

namespace tournel::app {

namespace {
const QString kEnvResource = QStringLiteral(":/env/.env.prod");
} // namespace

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
        co_await DataMigrationService::run(QStringLiteral("tournel"), localMigrations(), &Preferences::open);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qCritical().noquote() << "[Migration] Start-up abandoned:" << errorText(failure);
        co_return false;
    }

    // _initializeServices
    auto* api = new ApiService;
    try {
        co_await api->init(env);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qCritical().noquote() << "[Start-up] The stored API key cannot be read:" << errorText(failure);
        delete api;
        co_return false;
    }
    Services::instance().registerPermanent(api);
    auto* auth = new AuthController;
    Services::instance().registerPermanent(auth);
    PairingController::setServerBaseUrl(
        env.value(QStringLiteral("KORA_BASE_URL"), PairingController::defaultServerBaseUrl()));
    auth->onInit();  // not awaited: the name may show up a moment after the window opens
    co_return true;
}

} // namespace tournel::app
