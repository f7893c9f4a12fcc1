#pragma once

#include <QString>
#include <qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace tournel {

/// A failure reported by the system keychain (entry missing, keychain unavailable, ...).
class KeychainError : public std::runtime_error {
public:
    KeychainError(int code, const QString& message)
        : std::runtime_error(message.toStdString()), _code(code) {}
    int code() const { return _code; }

private:
    int _code;
};

/// Where secrets (the API key) are kept. Never logs a secret.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    /// Removing an entry that does not exist is no error.
    virtual QCoro::Task<> remove(QString key) = 0;
    virtual QString backendName() const = 0;

    /// The store of this run: the system keychain (service "Tournel"), or the private file of
    /// the profile when no keychain backend answers (one warning line, never the secret).
    /// TOURNEL_SECRET_BACKEND=keychain|file forces one of the two.
    static SecretStore& instance();
    /// Replaces the store of this run (tests).
    static void setInstance(std::unique_ptr<SecretStore> store);
};

/// The system keychain through QtKeychain.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = QStringLiteral("Tournel"))
        : _service(std::move(service)) {}
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    QString backendName() const override { return QStringLiteral("keychain"); }

private:
    QString _service;
};

/// A file readable and writable only by the user, for machines without a keychain backend.
class FileSecretStore : public SecretStore {
public:
    explicit FileSecretStore(QString path) : _path(std::move(path)) {}
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    QString backendName() const override { return QStringLiteral("file"); }
    QString path() const { return _path; }

private:
    QString _path;
};

/// Tries the keychain; on the first sign that no backend exists, switches to the file store
/// for the rest of the run and says so once on the console.
class AutoSecretStore : public SecretStore {
public:
    AutoSecretStore(std::unique_ptr<SecretStore> keychain, std::unique_ptr<FileSecretStore> file);
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    QString backendName() const override;

    /// True for the keychain errors that mean "no usable backend here".
    static bool isUnavailable(const KeychainError& e);

private:
    void _fallBack(const KeychainError& e);
    std::unique_ptr<SecretStore> _keychain;
    std::unique_ptr<FileSecretStore> _file;
    bool _usingFile = false;
};

} // namespace tournel
