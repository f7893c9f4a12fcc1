#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace tournel {

/// One running copy of the program per profile: two copies would write the same preferences,
/// keychain entry and refills cache at once.
///
/// The first start on a profile takes the lock file in the profile's preferences folder and
/// listens on a local socket named after a hash of that folder. A later start on the same
/// profile finds the lock held by a running process, asks the running copy through the socket
/// to bring its window to the front, and ends. A lock left by a process that no longer runs
/// (killed, crashed) is taken over. Another profile has another lock and another socket.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        /// This copy holds the profile: it runs.
        first,
        /// A running copy holds the profile and was asked to come to the front.
        handedOver,
        /// A running copy holds the profile (and could not be reached, or was not asked).
        heldElsewhere,
        /// The lock file cannot be written (a read-only profile): this copy runs unguarded.
        unguarded,
    };

    /// `profileDir`: the folder whose state the copy would write (it is created if needed).
    explicit SingleInstance(QString profileDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// Takes the profile or, when `askToShow`, hands over to the running copy, trying for at
    /// most `waitMs` to reach it (it may be starting: the lock comes a moment before the
    /// socket).
    Claim claim(bool askToShow = true, int waitMs = 3000);

    /// The local socket's full name for a profile folder.
    static QString socketName(const QString& profileDir);
    /// The process that holds the profile's lock, or 0.
    qint64 holderPid() const;

signals:
    /// Another start on this profile asked this copy to show its window.
    void activationRequested();

private:
    void _listen();
    void _readRequests();

    QString _profileDir;
    QLockFile _lock;
    std::unique_ptr<QLocalServer> _server;
};

} // namespace tournel
