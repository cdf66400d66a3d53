#include "MailFixture.h"

#include "base/Text.h"
#include "sharing/mail/MailMessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

class MailTest : public SharingTest {
protected:
    Settings settings;
    ScriptedMailDialogs dialogs;
    RecordingMailProgress progress;
    MailSetup setup;
    MailForm form;
    // The SMTP peer's output folder, passed as its first argument.
    fs::path received = outside / "received";
    // Counts the calls of setup.playSentSound.
    int soundsPlayed = 0;

    // Shared by all tests of the suite: made in SetUpTestSuite and dropped in TearDownTestSuite.
    static inline std::unique_ptr<TempDir> certificates;

    static void SetUpTestSuite() {
        certificates = std::make_unique<TempDir>();
        const ProgramRun made = runProgram(
            "openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                        (*certificates / "key.pem").string(), "-out", (*certificates / "cert.pem").string()});
        ASSERT_EQ(made.exitCode, 0) << "openssl could not make a certificate: " << made.err;
    }
    static void TearDownTestSuite() { certificates.reset(); }
    static QString certificate() { return QString::fromStdString((*certificates / "cert.pem").string()); }
    static QString key() { return QString::fromStdString((*certificates / "key.pem").string()); }

    void SetUp() override {
        SharingTest::SetUp();
        fs::create_directories(received);
        settings.EmailAddress = "me@example.com";
        setup.signatureFolder = makeFolder(QString::fromStdString((home / "Signature").string()));
        // No pause after success, so a sending finishes without waiting.
        setup.successPauseMs = 0;
        setup.playSentSound = [this] { ++soundsPlayed; };
        // Two recipients, one of them with a display name.
        form.to = "Ann <ann@example.com>, bob@example.org";
        form.subject = "Travel";
        form.message = "Hello";
    }
    QStringList smtpArguments(const QStringList& extra = {}) const {
        return QStringList{QString::fromStdString(received.string())} + extra;
    }
    // The package file of a Mail package: random bytes in the Temp folder.
    QString packageFile(size_t size) {
        std::string data(size, '\0');
        // A fixed seed and fixed shift-and-xor steps make every run write the same bytes.
        uint32_t x = 2463534242u;
        for (char& c : data)
            c = static_cast<char>((x ^= x << 13, x ^= x >> 17, x ^= x << 5) & 0xFF);
        const QString path =
            makeFolder(QString::fromStdString((home / "Temp").string())) + "Travel installer.exe";
        writeFile(toFsPath(path), data);
        return path;
    }
    MailResult send(const Peer& smtp) {
        settings.SMTPserver = "127.0.0.1:" + std::to_string(smtp.port());
        return send();
    }
    // If finished was already emitted inside send(), there is nothing to wait for; otherwise it
    // waits up to a minute. A missing signal gives Failed, so the test fails instead of hanging.
    MailResult send() {
        MailSending sending(settings, dialogs, progress);
        QSignalSpy done(&sending, &MailSending::finished);
        sending.send(form, setup);
        if (done.isEmpty()) {
            EXPECT_TRUE(done.wait(60000));
        }
        EXPECT_EQ(done.size(), 1);
        return done.isEmpty() ? MailResult::Failed : done.front().front().value<MailResult>();
    }
    // Reads the peer's JSON facts about message n, the first by default.
    QJsonObject facts(int n = 1) const {
        return QJsonDocument::fromJson(
                   QByteArray::fromStdString(readFile(received / (std::to_string(n) + ".json"))))
            .object();
    }
    QStringList recipients() const {
        QStringList list;
        for (const auto& value : facts().value("rcpt_tos").toArray())
            list.append(value.toString());
        return list;
    }
};

TEST_F(MailTest, MessageReachesTheServerAsComposed) {
    const Peer smtp("smtp_peer.py", smtpArguments());
    // emailCopyme "Yes" adds the own address as the last envelope recipient, after To, Cc and Bcc.
    settings.emailCopyme = "Yes";
    form.cc = "carl@example.net";
    form.bcc = "hidden@example.net; Dora <dora@example.net>";
    // The CR LF in the subject must not start a new header; it arrives as two spaces.
    form.subject = "Grüße aus Zürich |x|x|\r\nBcc: injected@example.com";
    form.message = "First line\nSecond line ü\n|z|z|";
    form.useSignature = form.attachCurrent = form.attachPersonal = true;
    writeFile(toFsPath(setup.signatureFolder + "Signature.txt"), "-- \nMe, Zürich");
    const QString personal = addCardlinker(setup.signatureFolder, "Grüße \"me\".gif");
    const QString current = addCardlinker(collection("Travel"), "x.gif", 500);
    setup.currentCardlinker = current;
    setup.packageFile = packageFile(300'000);
    const std::string package = bytes(setup.packageFile);

    ASSERT_EQ(send(smtp), MailResult::Sent);

    const QJsonObject mail = readMail(received / "1.eml");
    const QJsonObject headers = mail.value("headers").toObject();
    EXPECT_EQ(headers.value("From").toString(), "me@example.com");
    EXPECT_EQ(headers.value("Reply-To").toString(), "me@example.com");
    EXPECT_EQ(headers.value("To").toString(), "Ann <ann@example.com>, bob@example.org");
    EXPECT_EQ(headers.value("Cc").toString(), "carl@example.net");
    EXPECT_EQ(headers.value("Subject").toString(), "Grüße aus Zürich |x|x|  Bcc: injected@example.com");
    // Bcc addresses are only in the envelope, never in the headers.
    EXPECT_FALSE(headers.contains("Bcc"));
    EXPECT_TRUE(headers.contains("Date"));
    EXPECT_EQ(mail.value("content_type").toString(), "multipart/mixed");
    EXPECT_EQ(recipients(), (QStringList{"ann@example.com", "bob@example.org", "carl@example.net",
                                         "hidden@example.net", "dora@example.net", "me@example.com"}));
    EXPECT_EQ(facts().value("mail_from").toString(), "me@example.com");

    const QJsonArray parts = mail.value("parts").toArray();
    ASSERT_EQ(parts.size(), 4);
    const QJsonObject text = parts[0].toObject();
    EXPECT_EQ(text.value("type").toString(), "text/plain");
    // The signature follows the text after an empty line.
    EXPECT_EQ(partData(text),
              "First line\nSecond line ü\n|z|z|\n\n-- \nMe, Zürich"); // lines as Python gives them
    // On the wire the body is quoted-printable with CR LF line ends, so "ü" appears as "=C3=BC".
    EXPECT_NE(readFile(received / "1.eml").find("First line\r\nSecond line =C3=BC\r\n"), std::string::npos);
    // The attachments come in this order, package, current cardlinker, personal cardlinker, each
    // base64 encoded and identical to its file.
    const std::vector<std::pair<QString, std::string>> files = {
        {"Travel installer.exe", package}, {"x.gif", bytes(current)}, {"Grüße \"me\".gif", bytes(personal)}};
    for (size_t i = 0; i < files.size(); ++i) {
        const QJsonObject part = parts[static_cast<int>(i) + 1].toObject();
        EXPECT_EQ(part.value("filename").toString(), files[i].first);
        EXPECT_EQ(part.value("encoding").toString(), "base64");
        EXPECT_EQ(partData(part), files[i].second) << files[i].first.toStdString();
    }
    EXPECT_EQ(parts[2].toObject().value("type").toString(), "image/gif");

    // The package file is deleted once it is sent.
    EXPECT_FALSE(QFileInfo::exists(setup.packageFile));
    EXPECT_EQ(progress.opened, QStringList{"Sending Mail To: " + form.to});
    EXPECT_FALSE(progress.isOpen);
    EXPECT_EQ(progress.percents.back(), 100);
    EXPECT_TRUE(progress.statuses.contains("Start transfer to 127.0.0.1"));
    EXPECT_TRUE(progress.statuses.contains(message::TransferInProgress));
    // At least one server reply starting with "250 " reaches the status list.
    EXPECT_EQ(progress.statuses.filter(QRegularExpression("^250 ")).isEmpty(), false);
    EXPECT_EQ(progress.statuses.last(), message::SentSuccessfully);
    EXPECT_EQ(soundsPlayed, 1);
    EXPECT_TRUE(dialogs.questions.asked.empty());
}

// A list for a whole club and names in other scripts: folded and encoded as headers must be.
TEST_F(MailTest, LongListsAndNamesInOtherScriptsReachTheServer) {
    const Peer smtp("smtp_peer.py", smtpArguments());
    QStringList club{QStringLiteral("Анна Петрова <anna@example.com>")};
    for (int i = 0; i < 60; ++i)
        club.append(QStringLiteral("member%1@example.com").arg(i));
    form.to = club.join(", ");
    form.cc = QStringLiteral("\"Zoë, Jr.\" <zoe@example.net>");

    ASSERT_EQ(send(smtp), MailResult::Sent) << progress.statuses.join("\n").toStdString();

    // 60 members plus Anna plus Zoë make 62 envelope recipients.
    EXPECT_EQ(recipients().size(), 62);
    const QJsonObject headers = readMail(received / "1.eml").value("headers").toObject();
    EXPECT_EQ(headers.value("To").toString(), form.to);
    EXPECT_EQ(headers.value("Cc").toString(), "\"Zoë, Jr.\" <zoe@example.net>");
    const std::string raw = readFile(received / "1.eml");
    // Every header line, up to the first empty line, must stay within 998 bytes and hold only
    // ASCII; a zero byte or any byte of 0x7F or above fails.
    for (const auto& line : splitLines(raw.substr(0, raw.find("\r\n\r\n")))) {
        EXPECT_LE(line.size(), 998u) << line;
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c > 0 && c < 0x7F; })) << line;
    }
}

// The user's own address given with a name: the envelope and the message id take the bare address.
TEST_F(MailTest, OwnAddressWithANameIsSentFrom) {
    const Peer smtp("smtp_peer.py", smtpArguments());
    settings.EmailAddress = "Me Myself <me@example.com>";

    ASSERT_EQ(send(smtp), MailResult::Sent) << progress.statuses.join("\n").toStdString();

    EXPECT_EQ(facts().value("mail_from").toString(), "me@example.com");
    const QJsonObject headers = readMail(received / "1.eml").value("headers").toObject();
    EXPECT_EQ(headers.value("From").toString(), "Me Myself <me@example.com>");
    EXPECT_EQ(headers.value("Reply-To").toString(), "Me Myself <me@example.com>");
    const QString id = headers.value("Message-ID").toString();
    // The Message-ID takes its domain from the bare own address.
    EXPECT_TRUE(QRegularExpression("^<[0-9a-f.]+@example\\.com>$").match(id).hasMatch()) << id.toStdString();
}

TEST_F(MailTest, StartTlsAndLogInsWhenTheServerAsks) {
    // The peer requires STARTTLS before anything else, and a login with this user and a password
    // holding '|' and 'é'.
    const Peer smtp("smtp_peer.py", smtpArguments({"--tls", certificate(), key(), "--require-tls", "--auth",
                                                   "mailuser", "s3cr3t|x|é"}));
    const fs::path popLog = outside / "pop3.log";
    // The POP3 peer logs every command it receives, with a "TLS" entry once the connection is
    // encrypted.
    const Peer pop3("pop3_peer.py", {QString::fromStdString(popLog.string()), "--tls", certificate(), key()});
    settings.userIdSMTP = "mailuser";
    settings.passwordSMTP = "s3cr3t|x|é";
    // setup.pop3Port points the POP3 login before sending at this peer.
    setup.pop3Port = pop3.port();
    // The self-signed certificate is the CA trusted for both connections.
    setup.caFile = certificate();

    ASSERT_EQ(send(smtp), MailResult::Sent) << progress.statuses.join("\n").toStdString();

    EXPECT_TRUE(facts().value("tls").toBool());
    EXPECT_EQ(facts().value("login").toString(), "mailuser");
    const auto popCommands = splitLines(readFile(popLog));
    // USER and PASS must come only after the "TLS" entry.
    const auto encrypted = std::find(popCommands.begin(), popCommands.end(), "TLS");
    ASSERT_NE(encrypted, popCommands.end()) << readFile(popLog);
    EXPECT_NE(std::find(encrypted, popCommands.end(), "USER mailuser"), popCommands.end());
    EXPECT_NE(std::find(encrypted, popCommands.end(), "PASS s3cr3t|x|é"), popCommands.end());
    EXPECT_EQ(progress.statuses.first(), message::LoggingIn);
    EXPECT_TRUE(progress.statuses.contains("STARTTLS"));
    EXPECT_TRUE(progress.statuses.contains("PASS ***"));
    // The AUTH PLAIN line shows without its data, and the next two statuses are the server's empty
    // 334 prompt and the masked reply.
    const auto auth = progress.statuses.indexOf("AUTH PLAIN");
    ASSERT_NE(auth, -1) << progress.statuses.join("\n").toStdString();
    EXPECT_EQ(progress.statuses.mid(auth + 1, 2), (QStringList{"334 ", "***"}));
    // Neither the password nor its encodings in the authentication appear anywhere.
    const QString password = QString::fromStdString(settings.passwordSMTP);
    // The SASL PLAIN form: NUL, user, NUL, password.
    const QByteArray plain = QByteArray("\0mailuser\0", 10) + password.toUtf8();
    for (const QString& secret :
         {password, QString::fromLatin1(password.toUtf8().toBase64()), QString::fromLatin1(plain.toBase64())})
        for (const QString& status : progress.statuses)
            EXPECT_FALSE(status.contains(secret)) << status.toStdString();
}

TEST_F(MailTest, ALogInIsNeverSentUnencrypted) {
    // A server that wants a login but offers no TLS.
    const Peer smtp("smtp_peer.py", smtpArguments({"--auth", "mailuser", "s3cr3t"}));
    const fs::path popLog = outside / "pop3.log";
    const Peer pop3("pop3_peer.py", {QString::fromStdString(popLog.string())});
    settings.userIdSMTP = "mailuser";
    settings.passwordSMTP = "s3cr3t";
    setup.pop3Port = pop3.port();

    EXPECT_EQ(send(smtp), MailResult::Failed);

    // Nothing is delivered and POP3 gets no USER or password; the status names the missing
    // encryption, and the POP3 and SMTP errors are both shown.
    EXPECT_TRUE(fs::is_empty(received));
    EXPECT_EQ(readFile(popLog).find("s3cr3t"), std::string::npos) << readFile(popLog);
    EXPECT_EQ(readFile(popLog).find("USER"), std::string::npos) << readFile(popLog);
    EXPECT_FALSE(progress.statuses.join("\n").contains("AUTH")) << progress.statuses.join("\n").toStdString();
    EXPECT_TRUE(progress.statuses.join("\n").contains("no encrypted connection"))
        << progress.statuses.join("\n").toStdString();
    EXPECT_EQ(dialogs.questions.texts(), (QStringList{message::Pop3Error, message::SmtpError}));
}

TEST_F(MailTest, RequiredTlsRefusesAServerWithoutIt) {
    const Peer smtp("smtp_peer.py", smtpArguments());
    // TlsPolicy::Required, with a peer started without --tls.
    setup.tls = TlsPolicy::Required;
    setup.packageFile = packageFile(1000);

    EXPECT_EQ(send(smtp), MailResult::Failed);

    EXPECT_TRUE(fs::is_empty(received));
    EXPECT_FALSE(QFileInfo::exists(setup.packageFile));
    EXPECT_EQ(dialogs.questions.texts(), QStringList{message::SmtpError});
}

TEST_F(MailTest, RefusedRecipientShowsTheErrorAndDeletesThePackage) {
    // The peer refuses this one recipient.
    const Peer smtp("smtp_peer.py", smtpArguments({"--refuse", "nobody@example.com"}));
    form.to = "nobody@example.com";
    setup.packageFile = packageFile(1000);

    EXPECT_EQ(send(smtp), MailResult::Failed);

    // The server's refusal text appears after "ERROR Event: " in the status list.
    EXPECT_TRUE(progress.statuses.contains("ERROR Event: 5505.1.1 No such user here"))
        << progress.statuses.join("\n").toStdString();
    EXPECT_EQ(dialogs.questions.texts(), QStringList{message::SmtpError});
    EXPECT_FALSE(QFileInfo::exists(setup.packageFile));
    EXPECT_FALSE(progress.isOpen);
    EXPECT_TRUE(fs::is_empty(received));
}

// Nothing listens on the port, or the server hangs up at once.
TEST_F(MailTest, DeadServerIsToldAndThePackageIsDeleted) {
    // In the first round the port is closed before sending, so nothing listens; in the second it
    // stays open and each connection is aborted at once.
    for (const bool listening : {false, true}) {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            if (QTcpSocket* socket = server.nextPendingConnection()) socket->abort();
        });
        settings.SMTPserver = "127.0.0.1:" + std::to_string(server.serverPort());
        if (!listening) server.close();
        setup.packageFile = packageFile(1000);

        EXPECT_EQ(send(), MailResult::Failed) << listening;

        EXPECT_EQ(dialogs.questions.texts().last(), message::SmtpError);
        // Either way a status starting "ERROR Event: " with a nonzero digit is shown.
        EXPECT_FALSE(progress.statuses.filter(QRegularExpression("^ERROR Event: [1-9]")).isEmpty())
            << progress.statuses.join("\n").toStdString();
        EXPECT_FALSE(QFileInfo::exists(setup.packageFile));
        EXPECT_FALSE(progress.isOpen);
    }
}

TEST_F(MailTest, FailedPop3LogInIsToldAndTheMailStillGoes) {
    const Peer smtp("smtp_peer.py", smtpArguments({"--tls", certificate(), key(), "--auth", "u", "p"}));
    setup.caFile = certificate();
    // A port that was just free and is now closed, so the POP3 login cannot connect.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    setup.pop3Port = closed.serverPort();
    closed.close();
    settings.userIdSMTP = "u";
    settings.passwordSMTP = "p";

    // A POP3 failure is only shown as a question; the SMTP login and delivery still go ahead.
    EXPECT_EQ(send(smtp), MailResult::Sent) << progress.statuses.join("\n").toStdString();

    EXPECT_EQ(dialogs.questions.texts(), QStringList{message::Pop3Error});
    EXPECT_EQ(facts().value("login").toString(), "u");
}

TEST_F(MailTest, CancelStopsAStalledTransferAtOnce) {
    QTcpServer silent; // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    settings.SMTPserver = "127.0.0.1:" + std::to_string(silent.serverPort());
    setup.packageFile = packageFile(1000);
    MailSending sending(settings, dialogs, progress);
    QSignalSpy done(&sending, &MailSending::finished);

    sending.send(form, setup);
    // Cancel comes only once the transfer is connected and waiting.
    ASSERT_TRUE(silent.waitForNewConnection(30000));
    sending.cancel();

    EXPECT_FALSE(progress.isOpen); // closed by Cancel itself
    // The server would keep the transfer waiting for a minute; Cancel ends it long before.
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(done.front().front().value<MailResult>(), MailResult::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(setup.packageFile));
    // A cancel shows no question.
    EXPECT_TRUE(dialogs.questions.asked.empty());
}

TEST_F(MailTest, MissingSignatureIsAskedAbout) {
    // No signature file exists yet in the signature folder.
    form.useSignature = true;
    setup.packageFile = packageFile(10);

    dialogs.questions.plan({"No"});
    // The "No" answer ends the sending before any connection, and the package is still deleted.
    EXPECT_EQ(send(), MailResult::Cancelled); // nothing is sent: no server needed
    EXPECT_EQ(dialogs.questions.texts(), QStringList{message::MissingSignature});
    EXPECT_EQ(dialogs.questions.asked[0].buttons, (QStringList{"Yes", "No"}));
    EXPECT_FALSE(QFileInfo::exists(setup.packageFile));

    dialogs.questions.plan({"Yes"});
    // "Yes" goes on without a signature, and the text ends with an empty line.
    EXPECT_EQ(MailText(form, setup, dialogs.questions), "Hello\r\n\r\n");
    // The file is found despite the case of its name, and its 0xE9 byte comes out as "é".
    writeFile(toFsPath(setup.signatureFolder + "SIGNATURE.TXT"), "Sig\xE9"); // Windows-1252
    EXPECT_EQ(MailText(form, setup, dialogs.questions), "Hello\r\n\r\nSigé");
    form.useSignature = false;
    // With useSignature off, the signature file is not used.
    EXPECT_EQ(MailText(form, setup, dialogs.questions), "Hello\r\n\r\n");
}

} // namespace
