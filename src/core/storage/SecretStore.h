#pragma once

#include <QString>
#include <qcorotask.h>

#include <functional>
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

/// A failure of the private file that stands in for a missing keychain (cannot be created or
/// written).
class SecretFileError : public KeychainError {
public:
    using KeychainError::KeychainError;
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
/// for the rest of the run and says so once on the console. A keychain that exists but
/// refuses (locked, access denied) is not replaced by the file: its error is passed on.
///
/// A secret left in the file by a run without keychain moves into the keychain as soon as
/// the keychain answers again: reading it from the file writes it to the keychain and
/// removes it from the file. Writing or removing through the keychain also removes the copy
/// in the file, so no stale secret stays in it.
class AutoSecretStore : public SecretStore {
public:
    /// Whether a keychain service can be reached at all (asked only when the keychain fails
    /// with an unspecific error).
    using Probe = std::function<bool()>;

    AutoSecretStore(std::unique_ptr<SecretStore> keychain, std::unique_ptr<FileSecretStore> file,
                    Probe keychainReachable = &systemKeychainReachable);
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    QString backendName() const override;

    /// True for the keychain errors that mean "no keychain backend here": NoBackendAvailable
    /// and NotImplemented always; OtherError only when `keychainReachable` says that no
    /// keychain service exists (QtKeychain's Secret Service backend reports a missing D-Bus
    /// session or keyring daemon as OtherError). Denied access, a locked keychain and every
    /// other error are refusals, not a missing backend.
    static bool isUnavailable(const KeychainError& e, const Probe& keychainReachable);
    /// On Linux: a D-Bus session bus exists and a Secret Service or KWallet daemon is running
    /// on it or can be started by it. Elsewhere the platform always has its keychain.
    static bool systemKeychainReachable();

private:
    void _fallBack(const KeychainError& e);
    QCoro::Task<std::optional<QString>> _moveFromFile(QString key);
    std::unique_ptr<SecretStore> _keychain;
    std::unique_ptr<FileSecretStore> _file;
    Probe _keychainReachable;
    bool _usingFile = false;
};

} // namespace tournel
