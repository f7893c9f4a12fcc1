#include "storage/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace tournel {

namespace {

constexpr char kActivate[] = "activate\n";

QString lockPath(const QString& profileDir) { return profileDir + QStringLiteral("/tournel.lock"); }

// The private runtime folder of the session, or the temporary folder (the socket is then
// made accessible to its user only).
QString socketFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QDir(runtime).exists() ? runtime : QDir::tempPath();
}

QString ensured(const QString& dir) {
    QDir().mkpath(dir);
    return dir;
}

} // namespace

SingleInstance::SingleInstance(QString profileDir, QObject* parent)
    : QObject(parent), _profileDir(ensured(profileDir)), _lock(lockPath(_profileDir)) {
    // Only a process that no longer runs leaves a stale lock: a copy that has run for days
    // keeps its lock however old the file is.
    _lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (_server)
        _server->close();
}

QString SingleInstance::socketName(const QString& profileDir) {
    const QString canonical = QDir(profileDir).canonicalPath();
    const QByteArray hash = QCryptographicHash::hash((canonical.isEmpty() ? QDir::cleanPath(profileDir) : canonical).toUtf8(),
                                                     QCryptographicHash::Sha256);
    return socketFolder() + QStringLiteral("/tournel-") + QString::fromLatin1(hash.toHex().left(16));
}

qint64 SingleInstance::holderPid() const {
    qint64 pid = 0;
    QString host, app;
    return _lock.getLockInfo(&pid, &host, &app) ? pid : 0;
}

SingleInstance::Claim SingleInstance::claim(bool askToShow, int waitMs) {
    if (_lock.isLocked() || _lock.tryLock(0)) {
        _listen();
        return Claim::first;
    }
    if (_lock.error() != QLockFile::LockFailedError) {
        qWarning().noquote() << "[Instance] The profile's lock file cannot be written:" << _lock.fileName();
        return Claim::unguarded;
    }
    if (!askToShow)
        return Claim::heldElsewhere;
    // Held by a running copy: ask it to come to the front. It may still be starting, so
    // the socket is tried again for a while.
    const QString name = socketName(_profileDir);
    QDeadlineTimer deadline(waitMs);
    do {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(500)) {
            socket.write(kActivate);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (sent)
                return Claim::handedOver;
        }
        // A copy that held the lock may have ended meanwhile: then this one runs.
        if (_lock.tryLock(0)) {
            _listen();
            return Claim::first;
        }
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return Claim::heldElsewhere;
}

void SingleInstance::_listen() {
    const QString name = socketName(_profileDir);
    _server = std::make_unique<QLocalServer>();
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    // Whatever is left under that name belongs to a copy that no longer runs: this one
    // holds the lock.
    QLocalServer::removeServer(name);
    if (!_server->listen(name)) {
        qWarning().noquote() << "[Instance] Later starts cannot reach this copy:" << _server->errorString();
        return;
    }
    connect(_server.get(), &QLocalServer::newConnection, this, &SingleInstance::_readRequests);
}

void SingleInstance::_readRequests() {
    while (QLocalSocket* socket = _server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto read = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine(64) == kActivate)
                    emit activationRequested();
            }
            if (socket->bytesAvailable() > 64)
                socket->abort();  // not one of ours
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        read();
    }
}

} // namespace tournel
