#include "Startup.h"

#include "AuthController.h"
#include "PairingController.h"
#include "TileLoader.h"
#include "api/ApiService.h"
#include "api/Errors.h"
#include "async/Guard.h"
#include "async/RunGuarded.h"
#include "services/Services.h"
#include "storage/AppDirs.h"
#include "storage/DevelopmentSettings.h"
#include "storage/EnvFile.h"
#include "storage/LocalMigrations.h"
#include "storage/SecretStore.h"
#include "storage/ServerAddress.h"
#include "storage/SnapshotStore.h"
#include "migrations/DataMigrationService.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSettings>

namespace tournel::app {

namespace {

const QString kEnvResource = QStringLiteral(":/env/.env.prod");

// A keychain that refused (locked, access denied): worth a retry once the user has unlocked
// it. The private file that stands in for a missing keychain fails as a migration does.
bool isKeychainRefusal(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const SecretFileError&) {
        return false;
    } catch (const KeychainError&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

const EnvFile& environment() {
    static EnvFile env;
    return env;
}

Startup::Startup(QObject* parent) : QObject(parent) {}

QString Startup::failure() const {
    switch (_failure) {
    case Failure::keychain: return QStringLiteral("keychain");
    case Failure::migration: return QStringLiteral("migration");
    case Failure::environment: return QStringLiteral("environment");
    case Failure::insecureAddress: return QStringLiteral("insecureAddress");
    case Failure::none: break;
    }
    return QString();
}

void Startup::_fail(Failure failure, const QString& details) {
    _failure = failure;
    _details = details;
    emit failureChanged();
}

void Startup::_setBusy(bool busy) {
    if (busy == _busy)
        return;
    _busy = busy;
    emit busyChanged();
}

QCoro::Task<bool> Startup::run() {
    auto guard = lifeGuard(this);

    if (!_environmentLoaded) {
        EnvFile& env = const_cast<EnvFile&>(environment());
        const QString devFile = DevelopmentSettings::environmentFile();
        try {
            env = EnvFile::load(devFile.isEmpty() ? kEnvResource : devFile);
        } catch (const EnvFileError& e) {
            qCritical().noquote() << "[Env] Start-up abandoned:" << e.what();
            _fail(Failure::environment, QString::fromUtf8(e.what()));
            co_return false;
        }
        if (devFile.isEmpty())
            qInfo().noquote() << QStringLiteral("[Env] Chargé: .env.prod");
        else
            qInfo().noquote() << QStringLiteral("[Env] Chargé: %1 (TOURNEL_DEV_ENV_FILE)").arg(devFile);
        // The key goes to both servers (the pairing server hands it out): an address in clear
        // stops start-up here, before any request.
        QStringList problems;
        for (const auto& [key, fallback] :
             {std::pair{QStringLiteral("TOURNEL_API_URL"), ApiService::defaultBaseUrl()},
              std::pair{QStringLiteral("KORA_BASE_URL"), PairingController::defaultServerBaseUrl()}}) {
            const QString problem = ServerAddress::problem(key, env.value(key, fallback));
            if (!problem.isEmpty())
                problems.append(problem);
        }
        if (!problems.isEmpty()) {
            qCritical().noquote() << "[Env] Start-up stopped:" << problems.join(QStringLiteral("; "));
            _fail(Failure::insecureAddress, problems.join(QLatin1Char('\n')));
            co_return false;
        }
        if (const QString untrusted = DevelopmentSettings::trustDevelopmentAuthorities(); !untrusted.isEmpty())
            qWarning().noquote() << "[Env]" << untrusted;
        // The map's tile server and whether its tiles are our own come from the same file.
        map::TileLoader::configure(environment());
        _environmentLoaded = true;
    }

    std::exception_ptr failure;
    if (!_migrated) {
        try {
            auto migrating = DataMigrationService::run(QStringLiteral("tournel"), localMigrations(),
                                                       &Preferences::open);
            co_await std::move(migrating);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!guard)
            co_return false;
        if (failure) {
            qCritical().noquote() << "[Migration] Start-up stopped:" << errorText(failure);
            _fail(isKeychainRefusal(failure) ? Failure::keychain : Failure::migration, errorText(failure));
            co_return false;
        }
        _migrated = true;
    }

    if (!_servicesCreated) {
        // _initializeServices: the API client reads its key from the secret store.
        auto* api = new ApiService;
        try {
            co_await api->init(environment());
        } catch (...) {
            failure = std::current_exception();
        }
        if (!guard || failure) {
            delete api;
            if (!guard)
                co_return false;
            qCritical().noquote() << "[Start-up] The stored API key cannot be read:" << errorText(failure);
            _fail(Failure::keychain, errorText(failure));
            co_return false;
        }
        // The lists it reads are kept in the refills file, to be shown while the server
        // cannot be reached.
        api->setSnapshotStore(&SnapshotStore::instance());
        Services::instance().registerPermanent(api);
        auto* auth = new AuthController;
        Services::instance().registerPermanent(auth);
        PairingController::setServerBaseUrl(environment().value(
            QStringLiteral("KORA_BASE_URL"), PairingController::defaultServerBaseUrl()));
        auth->onInit();  // not awaited: the name may show up a moment after the window opens
        _servicesCreated = true;
    }

    if (_failure != Failure::none)
        _fail(Failure::none, QString());
    co_return true;
}

void Startup::retry() {
    if (_busy || !canRetry())
        return;
    _setBusy(true);
    runGuarded(this, run(), [this](Outcome<bool> done) {
        _setBusy(false);
        if (done.ok() && done.get())
            emit ready();
    });
}

void Startup::quit() {
    QCoreApplication::exit(1);
}

} // namespace tournel::app
