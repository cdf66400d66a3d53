/*
 * Runs the test web server as a Python child process. The constructor passes it the served root,
 * the misbehaviour options and a log path. It then takes the first line of the child's standard
 * output as the port and builds the origin that url() prefixes. requests() reads the log the
 * script writes. The destructor closes the child's input, kills it if it has not ended within ten
 * seconds, and deletes the log. A failed start leaves the origin empty and puts the reason in
 * error.
 */
#include "UpdateServer.h"

#include <QFile>
#include <QTcpServer>

namespace cl::test {

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");
constexpr int kStartMs = 60000; // a loaded machine starts Python slowly

} // namespace

UpdateServer::UpdateServer(const std::filesystem::path& root, ServerOptions options)
    : log_(root.parent_path() / ("server-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".log")) {
    if (!QFile::exists(kPython)) {
        error = QStringLiteral("the tests need /usr/bin/python3 (Debian package python3)");
        return;
    }
    QStringList arguments{QStringLiteral(CARDLINKER_UPDATE_SERVER),
                          QStringLiteral("--root"),
                          QString::fromStdString(root.string()),
                          QStringLiteral("--mode"),
                          options.mode,
                          QStringLiteral("--hops"),
                          QString::number(options.hops),
                          QStringLiteral("--piece"),
                          QString::number(options.piece),
                          QStringLiteral("--delay"),
                          QString::number(options.delay),
                          QStringLiteral("--log"),
                          QString::fromStdString(log_.string())};
    // An empty certificate path means plain http. With a certificate, the key is passed as well
    // and the origin becomes https.
    const bool tls = !options.certificate.empty();
    if (tls)
        arguments << QStringLiteral("--certificate") << QString::fromStdString(options.certificate.string())
                  << QStringLiteral("--key") << QString::fromStdString(options.key.string());
    // Only standard error goes through to the test's own. Standard output stays readable here,
    // where the port arrives.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(kPython, arguments);
    if (!process_.waitForStarted(kStartMs)) {
        error = QStringLiteral("cannot start the web server: ") + process_.errorString();
        return;
    }
    // Loops until a whole line is buffered or a wait of up to a minute fails. If the wait fails,
    // the empty port check below reports it.
    while (!process_.canReadLine() && process_.waitForReadyRead(kStartMs)) {
    }
    const QString port = QString::fromLatin1(process_.readLine()).trimmed();
    if (port.isEmpty()) {
        error = QStringLiteral("the web server did not say its port");
        return;
    }
    origin_ = (tls ? QStringLiteral("https://127.0.0.1:") : QStringLiteral("http://127.0.0.1:")) + port;
}

UpdateServer::~UpdateServer() {
    // A server that never started has no child to end, and this return also leaves its log in
    // place.
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel(); // the script ends when its input closes
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
    }
    std::error_code ignored;
    std::filesystem::remove(log_, ignored);
}

QString UpdateServer::url(const QString& path) const {
    // An empty URL is how a test sees a server that did not start.
    return origin_.isEmpty() ? QString() : origin_ + path;
}

QStringList UpdateServer::requests() const {
    QFile log(QString::fromStdString(log_.string()));
    if (!log.open(QIODevice::ReadOnly)) return {};
    // Empty lines, such as the one after the final newline, are dropped.
    QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines;
}

// Binds an ephemeral loopback port and closes it again before returning the number, so nothing of
// this process listens there.
quint16 ClosedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

bool MakeLocalCertificate(const std::filesystem::path& folder) {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), QString::fromStdString((folder / "key.pem").string()),
                   QStringLiteral("-out"), QString::fromStdString((folder / "certificate.pem").string())});
    // Success needs openssl to finish within a minute, exit normally and return code 0.
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

} // namespace cl::test
