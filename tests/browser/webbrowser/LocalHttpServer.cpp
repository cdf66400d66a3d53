/*
 * Implements the test server: the first request line of each connection is parsed, then counted
 * and timed by path, and the request is answered at once with a generated page or a 404, or held
 * when the path is under /slow/ until releaseSlowPages. Each answer ends by closing the
 * connection.
 */
#include "LocalHttpServer.h"

#include <QUrl>

namespace cl::test {

LocalHttpServer::LocalHttpServer() {
    clock.start();
    // Port 0 lets the system pick a free port; url reads it back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

QString LocalHttpServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void LocalHttpServer::releaseSlowPages() {
    // held_ is emptied before answering; a socket already destroyed is null through QPointer and
    // is skipped.
    for (const auto& [socket, path] : std::exchange(held_, {}))
        if (socket) answer(socket, path);
}

void LocalHttpServer::onConnection() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        // A socket deletes itself once the peer disconnects, which is why held_ keeps QPointer.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::onReadable(QTcpSocket* socket) {
    // Only the request line matters; the headers are read up to their end and dropped.
    if (!socket->property("answered").isNull() || !socket->canReadLine()) return;
    const QList<QByteArray> requestLine = socket->readLine().trimmed().split(' ');
    socket->setProperty("answered", true);
    // A request line without a second field is counted under the empty path.
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
    ++counts_[path];
    arrivals_[path] = clock.nsecsElapsed();
    emit requested(path);
    if (path.startsWith(QLatin1String("/slow/")))
        held_.append({socket, path});
    else
        answer(socket, path);
}

void LocalHttpServer::answer(QTcpSocket* socket, const QString& path) {
    // The index of the second slash: for "/page/Alpha" it is 5, giving the name "Alpha"; "/" has
    // none, so it gets a 404.
    const qsizetype slash = path.indexOf(QLatin1Char('/'), 1);
    const bool blocks = slash > 0 && path.startsWith(QLatin1String("/blocks/"));
    const bool page =
        blocks ||
        (slash > 0 && (path.startsWith(QLatin1String("/page/")) || path.startsWith(QLatin1String("/slow/"))));
    QByteArray body;
    if (page) {
        // The name is percent-decoded and then HTML-escaped, and serves as both the title and the
        // body text.
        const QString name = QUrl::fromPercentEncoding(path.mid(slash + 1).toUtf8()).toHtmlEscaped();
        QString content = QStringLiteral("<p>%1</p>").arg(name);
        if (blocks) {
            content = QStringLiteral("<style>body{margin:0;background:#fff}div{position:absolute;top:0;"
                                     "width:%1px;height:%2px}</style>")
                          .arg(kBlockSize.width())
                          .arg(kBlockSize.height());
            // Blocks sit side by side from the left edge; with four colours 100 px wide, they
            // start at 0, 100, 200 and 300.
            for (qsizetype i = 0; i < kBlockColours.size(); ++i)
                content += QStringLiteral("<div style=\"left:%1px;background:%2\"></div>")
                               .arg(i * kBlockSize.width())
                               .arg(kBlockColours[i].name());
        }
        body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                              "<body>%2</body></html>")
                   .arg(name, content)
                   .toUtf8();
    }
    // A 404 has an empty body, and Content-Length is 0.
    const QByteArray status = page ? "200 OK" : "404 Not Found";
    socket->write(
        "HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n" +
        "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

} // namespace cl::test
