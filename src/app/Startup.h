#pragma once

#include <QObject>
#include <QString>
#include <qcorotask.h>

namespace tournel {
class EnvFile;
}

namespace tournel::app {

/// Start-up before the main window opens, in this order: loads the packaged ".env.prod", runs
/// the pending local migrations, creates and registers `ApiService` and `AuthController`.
///
/// A missing or empty environment file abandons start-up (the package is broken). A server
/// address that would carry the API key in clear, a failed migration or a keychain that
/// refuses access stops it with a reason that the start-up error window shows; from there Retry runs the remaining steps again (keychain refusals
/// only) and Quit ends the program.
class Startup : public QObject {
    Q_OBJECT
    /// What stopped start-up: "keychain", "migration", "environment", "insecureAddress" (a
    /// server address that is not HTTPS), or empty while nothing has.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)
    /// The error's own text, shown as details.
    Q_PROPERTY(QString details READ details NOTIFY failureChanged)
    /// Whether Retry is offered (a keychain may be unlocked meanwhile).
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY failureChanged)
    /// True while a retry runs.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit Startup(QObject* parent = nullptr);

    /// Runs the steps not done yet; true once all are. Never throws: a failure is kept in
    /// `failure` and `details`, after one line on the console.
    QCoro::Task<bool> run();
    /// False when the environment file could not be read: nothing else can help then.
    bool canShowError() const { return _failure != Failure::environment; }

    QString failure() const;
    QString details() const { return _details; }
    bool canRetry() const { return _failure == Failure::keychain; }
    bool busy() const { return _busy; }

    /// Runs the remaining steps again; `ready` follows when they all succeed.
    Q_INVOKABLE void retry();
    /// Gives up: the program ends with exit code 1.
    Q_INVOKABLE void quit();

signals:
    void failureChanged();
    void busyChanged();
    /// Every step has succeeded: the main window may open.
    void ready();

private:
    enum class Failure { none, environment, insecureAddress, migration, keychain };
    void _fail(Failure failure, const QString& details);
    void _setBusy(bool busy);

    Failure _failure = Failure::none;
    QString _details;
    bool _busy = false;
    bool _environmentLoaded = false;
    bool _migrated = false;
    bool _servicesCreated = false;
};

/// The environment file read at start (empty before).
const EnvFile& environment();

} // namespace tournel::app
