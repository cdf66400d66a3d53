/*
 * Starts the Python test web server as a child process, reads the port it prints on its first line
 * of output, and builds URLs on that port. The destructor ends the child by closing its input and
 * kills it if it has not exited within 10 s. mostInFlight asks the running server for its /stats
 * JSON over a raw HTTP/1.0 socket. closedPort and writeCardlinker give tests an unused port and a
 * saved cardlinker with a chosen name and address.
 */
#include "LinkServer.h"

#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"
#include "support/TestFiles.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <stdexcept>

namespace cl::test {

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");
constexpr int kStartMs = 60000; // a loaded machine starts Python slowly

} // namespace

LinkServer::LinkServer() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(kPython, {QStringLiteral(CARDLINKER_LINK_SERVER)});
    if (!process_.waitForStarted(kStartMs)) {
        error =
            "cannot start /usr/bin/python3 (Debian package python3): " + process_.errorString().toStdString();
        return;
    }
    // Waits until a whole line can be read or a wait times out; on failure port_ stays empty,
    // which sets error and makes url() return an empty string.
    while (!process_.canReadLine() && process_.waitForReadyRead(kStartMs)) {
    }
    port_ = QString::fromLatin1(process_.readLine()).trimmed().toStdString();
    if (port_.empty()) error = "the web server did not say its port";
}

LinkServer::~LinkServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel(); // the script ends when its input closes
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

std::string LinkServer::url(const std::string& path) const {
    return port_.empty() ? std::string() : "http://127.0.0.1:" + port_ + path;
}

std::string LinkServer::namedUrl(const std::string& path) const {
    return port_.empty() ? std::string() : "http://localhost:" + port_ + path;
}

int LinkServer::mostInFlight() const {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(std::stoi(port_)));
    if (!socket.waitForConnected(10000)) return -1;
    socket.write("GET /stats HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    // Reads until 10 s pass with no more data or the connection ends, collecting the whole answer.
    while (socket.waitForReadyRead(10000))
        answer += socket.readAll();
    const QByteArray body = answer.mid(answer.indexOf("\r\n\r\n") + 4);
    // Takes the body after the blank line that ends the headers; the result is -1 if the body is
    // not JSON or has no mostInFlight.
    return QJsonDocument::fromJson(body).object().value(QStringLiteral("mostInFlight")).toInt(-1);
}

int closedPort() {
    QTcpServer server;
    // Port 0 lets the system pick a free port, and closing the server leaves no one listening on
    // it.
    server.listen(QHostAddress::LocalHost, 0);
    const int port = server.serverPort();
    server.close();
    return port;
}

void writeCardlinker(const std::filesystem::path& file, const std::string& siteName,
                     const std::string& address) {
    auto document = CardlinkerDocument::fromGifData(makeGif(468, 60));
    if (!document) throw std::runtime_error("cannot make a cardlinker");
    document->record.siteName = siteName;
    document->record.siteAddress = address;
    std::filesystem::create_directories(file.parent_path());
    SaveOptions options;
    options.isNew = true;
    // A fixed time text keeps the saved files independent of the clock.
    options.nowText = "today";
    if (SaveCardlinkerFile(*document, {}, file, options, FieldCipher(testKeys().recordKey)) !=
        SaveStatus::Saved)
        throw std::runtime_error("cannot save " + file.string());
}

} // namespace cl::test
