#include "storage/SecretStore.h"

#include "storage/AppDirs.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <qcorosignal.h>
#include <qt6keychain/keychain.h>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#define TOURNEL_KEYCHAIN_OVER_DBUS 1
#endif

namespace tournel {

namespace {

std::unique_ptr<SecretStore>& storeSlot() {
    static std::unique_ptr<SecretStore> store;
    return store;
}

template <class Job>
QCoro::Task<> runJob(Job& job) {
    job.setAutoDelete(false);
    auto finished = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await std::move(finished);
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

SecretStore& SecretStore::instance() {
    auto& slot = storeSlot();
    if (!slot) {
        const QString forced = qEnvironmentVariable("TOURNEL_SECRET_BACKEND");
        auto file = std::make_unique<FileSecretStore>(AppDirs::dataDir() + QStringLiteral("/secrets.ini"));
        if (forced == QLatin1String("file"))
            slot = std::move(file);
        else if (forced == QLatin1String("keychain"))
            slot = std::make_unique<KeychainSecretStore>();
        else
            slot = std::make_unique<AutoSecretStore>(std::make_unique<KeychainSecretStore>(),
                                                     std::move(file));
    }
    return *slot;
}

void SecretStore::setInstance(std::unique_ptr<SecretStore> store) { storeSlot() = std::move(store); }

// --- keychain ---

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key) {
    QKeychain::ReadPasswordJob job(_service);
    job.setKey(key);
    co_await runJob(job);
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job.error() != QKeychain::NoError)
        throw KeychainError(job.error(), job.errorString());
    co_return job.textData();
}

QCoro::Task<> KeychainSecretStore::write(QString key, QString value) {
    QKeychain::WritePasswordJob job(_service);
    job.setKey(key);
    job.setTextData(value);
    co_await runJob(job);
    if (job.error() != QKeychain::NoError)
        throw KeychainError(job.error(), job.errorString());
}

QCoro::Task<> KeychainSecretStore::remove(QString key) {
    QKeychain::DeletePasswordJob job(_service);
    job.setKey(key);
    co_await runJob(job);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        throw KeychainError(job.error(), job.errorString());
}

// --- private file ---

QCoro::Task<std::optional<QString>> FileSecretStore::read(QString key) {
    QSettings file(_path, QSettings::IniFormat);
    if (!file.contains(key))
        co_return std::nullopt;
    co_return file.value(key).toString();
}

QCoro::Task<> FileSecretStore::write(QString key, QString value) {
    // Create the file with owner-only rights before anything is written to it.
    if (!QFile::exists(_path)) {
        QFile f(_path);
        if (!f.open(QIODevice::WriteOnly))
            throw SecretFileError(QKeychain::OtherError, QStringLiteral("cannot create ") + _path);
        f.close();
    }
    QFile::setPermissions(_path, kOwnerOnly);
    {
        QSettings file(_path, QSettings::IniFormat);
        file.setValue(key, value);
        file.sync();
        if (file.status() != QSettings::NoError)
            throw SecretFileError(QKeychain::OtherError, QStringLiteral("cannot write ") + _path);
    }
    QFile::setPermissions(_path, kOwnerOnly);
    co_return;
}

QCoro::Task<> FileSecretStore::remove(QString key) {
    if (QFile::exists(_path)) {
        QSettings file(_path, QSettings::IniFormat);
        file.remove(key);
        file.sync();
    }
    co_return;
}

// --- automatic choice ---

AutoSecretStore::AutoSecretStore(std::unique_ptr<SecretStore> keychain,
                                 std::unique_ptr<FileSecretStore> file, Probe keychainReachable)
    : _keychain(std::move(keychain)), _file(std::move(file)),
      _keychainReachable(std::move(keychainReachable)) {}

bool AutoSecretStore::isUnavailable(const KeychainError& e, const Probe& keychainReachable) {
    switch (e.code()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return true;
    case QKeychain::OtherError:
        // The Secret Service backend says "no D-Bus session" or "no keyring daemon" only
        // this way; any other OtherError comes from a keychain that is there.
        return !keychainReachable || !keychainReachable();
    default:
        return false;
    }
}

bool AutoSecretStore::systemKeychainReachable() {
#ifdef TOURNEL_KEYCHAIN_OVER_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    QDBusConnectionInterface* dbus = bus.interface();
    const QDBusReply<QStringList> startable = dbus->activatableServiceNames();
    for (const char* name : {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5",
                             "org.kde.kwalletd"}) {
        const QString service = QString::fromLatin1(name);
        const QDBusReply<bool> running = dbus->isServiceRegistered(service);
        if ((running.isValid() && running.value()) ||
            (startable.isValid() && startable.value().contains(service)))
            return true;
    }
    return false;
#else
    return true;
#endif
}

void AutoSecretStore::_fallBack(const KeychainError& e) {
    _usingFile = true;
    qWarning().noquote() << QStringLiteral(
                                "[Secrets] No system keychain available (%1); secrets are kept in "
                                "%2, readable only by this user")
                                .arg(QString::fromStdString(e.what()), _file->path());
}

QString AutoSecretStore::backendName() const {
    return _usingFile ? _file->backendName() : _keychain->backendName();
}

QCoro::Task<std::optional<QString>> AutoSecretStore::read(QString key) {
    if (!_usingFile) {
        try {
            auto reading = _keychain->read(key);
            std::optional<QString> value = co_await std::move(reading);
            if (value)
                co_return value;
            // Not in the keychain: perhaps kept in the file by a run without keychain.
            auto moving = _moveFromFile(key);
            co_return co_await std::move(moving);
        } catch (const KeychainError& e) {
            if (!isUnavailable(e, _keychainReachable))
                throw;
            _fallBack(e);
        }
    }
    auto reading = _file->read(key);
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<QString>> AutoSecretStore::_moveFromFile(QString key) {
    auto reading = _file->read(key);
    std::optional<QString> value = co_await std::move(reading);
    if (!value)
        co_return std::nullopt;
    try {
        auto writing = _keychain->write(key, *value);
        co_await std::move(writing);
    } catch (const KeychainError& e) {
        // The keychain answered the read but refuses the write: the secret stays where it
        // is, and is still returned.
        qWarning().noquote() << QStringLiteral("[Secrets] \"%1\" stays in %2: the system keychain "
                                               "refused it (%3)")
                                    .arg(key, _file->path(), QString::fromStdString(e.what()));
        co_return value;
    }
    auto removing = _file->remove(key);
    co_await std::move(removing);
    qInfo().noquote() << QStringLiteral("[Secrets] \"%1\" moved from %2 into the system keychain")
                             .arg(key, _file->path());
    co_return value;
}

QCoro::Task<> AutoSecretStore::write(QString key, QString value) {
    if (!_usingFile) {
        try {
            auto writing = _keychain->write(key, value);
            co_await std::move(writing);
            auto removing = _file->remove(key);  // an older copy kept in the file goes
            co_await std::move(removing);
            co_return;
        } catch (const KeychainError& e) {
            if (!isUnavailable(e, _keychainReachable))
                throw;
            _fallBack(e);
        }
    }
    auto writing = _file->write(key, value);
    co_await std::move(writing);
}

QCoro::Task<> AutoSecretStore::remove(QString key) {
    if (!_usingFile) {
        try {
            auto removing = _keychain->remove(key);
            co_await std::move(removing);
            auto removingCopy = _file->remove(key);  // nor may a copy in the file sign anyone in again
            co_await std::move(removingCopy);
            co_return;
        } catch (const KeychainError& e) {
            if (!isUnavailable(e, _keychainReachable))
                throw;
            _fallBack(e);
        }
    }
    auto removing = _file->remove(key);
    co_await std::move(removing);
}

} // namespace tournel
