#include "SingleInstance.h"

#include <QDir>
#include <QLocalSocket>

#include <unistd.h>

namespace cl {

namespace {
constexpr char kComeForward = '1';
constexpr char kAnswered = '2';
} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& name, QObject* parent)
    : QObject(parent), serverName_(QStringLiteral("%1-%2").arg(name).arg(::getuid())),
      lock_(std::make_unique<QLockFile>(QDir::temp().filePath(serverName_ + QStringLiteral(".lock")))) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (socket->bytesAvailable() > 0) answer(socket);
        }
    });
}

SingleInstanceGuard::~SingleInstanceGuard() {
    server_.close();
    if (lock_->isLocked()) lock_->unlock();
}

bool SingleInstanceGuard::claim() {
    lock_->setStaleLockTime(0); // a lock left by a crashed copy is taken over
    if (!lock_->tryLock(0)) return false;
    QLocalServer::removeServer(serverName_); // a socket file left by a crashed copy
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    return server_.listen(serverName_);
}

void SingleInstanceGuard::answer(QLocalSocket* socket) {
    const QByteArray request = socket->readAll();
    if (!request.contains(kComeForward)) return;
    emit comeForwardRequested();
    socket->write(QByteArray(1, kAnswered));
    socket->flush();
}

bool SingleInstanceGuard::askRunningCopyToComeForward(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(QByteArray(1, kComeForward));
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    return socket.waitForReadyRead(timeoutMs) && socket.readAll().contains(kAnswered);
}

} // namespace cl
