#include "storage/SecretStore.h"

#include "storage/AppDirs.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <qcorosignal.h>
#include <qt6keychain/keychain.h>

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
            throw KeychainError(QKeychain::OtherError, QStringLiteral("cannot create ") + _path);
        f.close();
    }
    QFile::setPermissions(_path, kOwnerOnly);
    {
        QSettings file(_path, QSettings::IniFormat);
        file.setValue(key, value);
        file.sync();
        if (file.status() != QSettings::NoError)
            throw KeychainError(QKeychain::OtherError, QStringLiteral("cannot write ") + _path);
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
                                 std::unique_ptr<FileSecretStore> file)
    : _keychain(std::move(keychain)), _file(std::move(file)) {}

bool AutoSecretStore::isUnavailable(const KeychainError& e) {
    // No D-Bus session or no Secret Service: QtKeychain reports these three.
    return e.code() == QKeychain::NoBackendAvailable || e.code() == QKeychain::NotImplemented ||
           e.code() == QKeychain::OtherError;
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
            co_return co_await _keychain->read(key);
        } catch (const KeychainError& e) {
            if (!isUnavailable(e))
                throw;
            _fallBack(e);
        }
    }
    co_return co_await _file->read(key);
}

QCoro::Task<> AutoSecretStore::write(QString key, QString value) {
    if (!_usingFile) {
        try {
            co_await _keychain->write(key, value);
            co_return;
        } catch (const KeychainError& e) {
            if (!isUnavailable(e))
                throw;
            _fallBack(e);
        }
    }
    co_await _file->write(key, value);
}

QCoro::Task<> AutoSecretStore::remove(QString key) {
    if (!_usingFile) {
        try {
            co_await _keychain->remove(key);
            co_return;
        } catch (const KeychainError& e) {
            if (!isUnavailable(e))
                throw;
            _fallBack(e);
        }
    }
    co_await _file->remove(key);
}

} // namespace tournel
