#include "SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <unistd.h>

namespace cl {

namespace {
// A request is the code byte followed by the files as one length-prefixed block of paths, each
// ended by a NUL (the one byte no path holds). The answer is the code byte alone.
constexpr quint8 kComeForward = '1';
constexpr quint8 kAnswered = '2';
// Far more than any command line; a larger request is not from a copy of this program.
constexpr qint64 kLargestRequest = 1 << 20;

QByteArray encodeFiles(const QStringList& files) {
    QByteArray block;
    for (const QString& file : files)
        block += QFile::encodeName(file) + '\0';
    return block;
}

QStringList decodeFiles(const QByteArray& block) {
    QStringList files;
    for (const QByteArray& name : block.split('\0'))
        if (!name.isEmpty()) files << QFile::decodeName(name);
    return files;
}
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
    if (socket->bytesAvailable() > kLargestRequest) {
        socket->abort();
        return;
    }
    QDataStream in(socket);
    in.startTransaction();
    quint8 code = 0;
    QByteArray files;
    in >> code >> files;
    if (!in.commitTransaction()) return; // the rest is still on its way
    if (code != kComeForward) {
        socket->abort();
        return;
    }
    emit comeForwardRequested(decodeFiles(files));
    socket->write(QByteArray(1, char(kAnswered)));
    socket->flush();
}

bool SingleInstanceGuard::askRunningCopyToComeForward(const QStringList& files, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    QDataStream out(&socket);
    out << kComeForward << encodeFiles(files);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    return socket.waitForReadyRead(timeoutMs) && socket.read(1) == QByteArray(1, char(kAnswered));
}

} // namespace cl
