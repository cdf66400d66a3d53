/*
 * Starts and stops the Python peers of the mail tests and reads back what they saved. A Peer runs
 * its script with the given arguments and blocks until the script's first line, "READY <port>",
 * gives the port it listens on. readMail and partData turn a saved message into JSON and into the
 * bytes of one part.
 */
#include "MailFixture.h"

#include <QJsonDocument>

namespace cl::test {

Peer::Peer(const std::string& script, const QStringList& arguments) {
    // The peer's error output goes straight to the test's own.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QString::fromStdString(kPython),
                   QStringList{QString::fromStdString(peer(script))} + arguments);
    if (!process_.waitForStarted(-1)) {
        ADD_FAILURE() << "cannot start " << kPython << " " << script;
        return;
    }
    // Waits a second at a time until a whole line is there or the process has ended.
    while (!process_.canReadLine() && process_.state() == QProcess::Running)
        process_.waitForReadyRead(1000);
    const QString line = QString::fromUtf8(process_.readLine()).trimmed();
    if (!line.startsWith("READY ")) {
        ADD_FAILURE() << script
                      << " did not start (needs the Debian package python3-aiosmtpd): " << line.toStdString();
        return;
    }
    // Six characters skip "READY "; if no such line came, port_ stays 0.
    port_ = line.mid(6).toInt();
}

Peer::~Peer() {
    // Closes standard input, then kills the peer and waits without a time limit for it to end.
    process_.closeWriteChannel();
    process_.kill();
    process_.waitForFinished(-1);
}

QJsonObject readMail(const std::filesystem::path& eml) {
    const ProgramRun run = runProgram(kPython, {peer("read_mail.py"), eml.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // run.out is the JSON that read_mail.py prints.
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
}

std::string partData(const QJsonObject& part) {
    // Each part carries its bytes base64 encoded under "data".
    return QByteArray::fromBase64(part.value("data").toString().toLatin1()).toStdString();
}

} // namespace cl::test
