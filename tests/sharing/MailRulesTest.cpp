/*
 * Tests the mail rules that need no server. They cover splitting and checking addresses, parsing
 * the server setting, building headers and attachment names, hiding credentials in the protocol
 * log, the checks and the modem question before sending, the order of attachments, size texts and
 * the connection state. Most tests call free functions directly. MailChecksTest adds settings, a
 * form and scripted dialogs, so each check can be run case by case and the questions it asks
 * compared.
 */
#include "MailFixture.h"

#include "base/Text.h"

#include "sharing/mail/MailAddresses.h"
#include "sharing/mail/MailMessages.h"
#include "sharing/mail/ProtocolLog.h"

using namespace cl;
using namespace cl::test;

namespace {

TEST(MailAddressesTest, ListsSplitIntoBareAddresses) {
    // Commas and semicolons both split, a comma inside quotes does not, the empty item between
    // ";;" vanishes, and spaces around items are dropped.
    EXPECT_EQ(
        SplitAddressList(" ann@example.com, \"Bob, Jr.\" <bob@example.org>;; carl@example.net "),
        (std::vector<std::string>{"ann@example.com", "\"Bob, Jr.\" <bob@example.org>", "carl@example.net"}));
    EXPECT_EQ(MailboxAddress("\"Bob, Jr.\" <bob@example.org>"), "bob@example.org");
    // The rejects include an address carrying CR LF and an SMTP command, so no envelope or header
    // line can be injected through an address.
    for (const char* bad :
         {"ann", "@example.com", "ann@", "a@b@c", "ann @example.com", "a@b>\r\nRCPT TO:<x@y",
          "<ann@example.com", "Ann <ann@example.com> tail", "a@b\nc"})
        EXPECT_FALSE(MailboxAddress(bad)) << bad;
    // An empty list counts as valid, but one bad item makes the whole list invalid.
    EXPECT_TRUE(IsValidAddressList(""));
    EXPECT_FALSE(IsValidAddressList("ann@example.com, nobody"));
    EXPECT_EQ(RecipientAddresses({"a@x.com, B@x.com", "b@X.com", "c@x.com"}),
              (std::vector<std::string>{"a@x.com", "B@x.com", "c@x.com"}));
    // CR, LF and tab each become one space, so "\r\n" gives the two spaces before "Bcc".
    EXPECT_EQ(SingleLine("a\r\nBcc: b\tc"), "a  Bcc: b c");
}

TEST(MailServerTest, OnlyHostsAndPortsAreAccepted) {
    const auto plain = ParseMailServer(" smtp.example.com ");
    ASSERT_TRUE(plain);
    // A bare host gets port 25 for SMTP and 110 for POP3.
    EXPECT_EQ(plain->smtpUrl(), "smtp://smtp.example.com:25");
    EXPECT_EQ(plain->pop3Url(), "pop3://smtp.example.com:110");
    // Port 465 switches to the smtps scheme, and an IPv6 host keeps its brackets.
    EXPECT_EQ(ParseMailServer("mail.example.com:465")->smtpUrl(), "smtps://mail.example.com:465");
    EXPECT_EQ(ParseMailServer("[::1]:2525")->smtpUrl(), "smtp://[::1]:2525");
    for (const char* bad :
         {"", "smtp://x", "x/y", "x y", "x:0", "x:70000", "x:-1", "x:", "[::1", "x:25/z", "x\ny"})
        EXPECT_FALSE(ParseMailServer(bad)) << bad;
}

TEST(MailMessageTest, HeadersAndNames) {
    EXPECT_EQ(EncodedHeaderText("Travel"), "Travel");
    // Non-ASCII text becomes a UTF-8 base64 encoded word, while plain ASCII stays as it is.
    EXPECT_EQ(EncodedHeaderText("Grüße"), "=?UTF-8?B?R3LDvMOfZQ==?=");
    const std::string longSubject = EncodedHeaderText(std::string(10'000, 'a'));
    // Long text is folded, so no line of the result is longer than 76 characters.
    for (const auto& line : splitLines(longSubject))
        EXPECT_LE(line.size(), 76u);
    EXPECT_EQ(AttachmentDisposition("x.gif"), "attachment; filename=\"x.gif\"");
    // A name with spaces or quotes falls back to the percent-encoded filename* form.
    EXPECT_EQ(AttachmentDisposition("a \"b\".gif"), "attachment; filename*=UTF-8''a%20%22b%22.gif");
    EXPECT_EQ(WithCrLf("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");

    MailMessage message;
    message.from = "me@example.com";
    message.to = "ann@example.com";
    message.bcc = "secret@example.com";
    message.subject = "Hi";
    const auto headers = MailHeaders(message, 0);
    // The first four headers come in this order, with Reply-To repeating From.
    EXPECT_EQ(std::vector<std::string>(headers.begin(), headers.begin() + 4),
              (std::vector<std::string>{"From: me@example.com", "Reply-To: me@example.com",
                                        "To: ann@example.com", "Subject: Hi"}));
    // The Bcc address must not appear in any header, yet MailRecipients still lists it for the
    // envelope.
    for (const auto& header : headers)
        EXPECT_EQ(header.find("secret"), std::string::npos) << header;
    EXPECT_EQ(MailRecipients(message), (std::vector<std::string>{"ann@example.com", "secret@example.com"}));
}

TEST(ProtocolLogTest, AuthenticationNeverShows) {
    // The log gets the password, so it can mask that word even where it shows up outside the
    // authentication.
    ProtocolLog log("pa55");
    EXPECT_EQ(log.fromClient("AUTH PLAIN AHVzZXIAcGE1NQ==\r\n"), std::vector<std::string>{"AUTH PLAIN ***"});
    EXPECT_EQ(log.fromServer("235 ok\r\n"), std::vector<std::string>{"235 ok"});
    // After AUTH LOGIN the client's next lines are credentials and come out as "***", while the
    // server's 334 prompts show unchanged.
    EXPECT_EQ(log.fromClient("AUTH LOGIN\r\n"), std::vector<std::string>{"AUTH LOGIN"});
    EXPECT_EQ(log.fromServer("334 VXNlcm5hbWU6\r\n"), std::vector<std::string>{"334 VXNlcm5hbWU6"});
    EXPECT_EQ(log.fromClient("dXNlcg==\r\n"), std::vector<std::string>{"***"});
    EXPECT_EQ(log.fromServer("334 UGFzc3dvcmQ6\r\n"), std::vector<std::string>{"334 UGFzc3dvcmQ6"});
    EXPECT_EQ(log.fromClient("cGE1NQ==\r\n"), std::vector<std::string>{"***"});
    EXPECT_EQ(log.fromServer("535 5.7.8 no\r\n"), std::vector<std::string>{"535 5.7.8 no"});
    // The password is hidden even as the local part of an address.
    EXPECT_EQ(log.fromClient("MAIL FROM:<pa55@example.com>\r\n"),
              std::vector<std::string>{"MAIL FROM:<***@example.com>"});
    // One call may carry several lines, and each is masked on its own.
    EXPECT_EQ(log.fromClient("PASS pa55\r\nAPOP user 0123\r\n"),
              (std::vector<std::string>{"PASS ***", "APOP ***"}));
    // lastRefusal returns the 535 reply that refused the login.
    EXPECT_EQ(log.lastRefusal(), "535 5.7.8 no");
}

class MailChecksTest : public SharingTest {
protected:
    Settings settings;
    ScriptedMailDialogs dialogs;
    MailForm form;

    // Starts from a form and settings that pass every check, so each case below changes one thing.
    void SetUp() override {
        SharingTest::SetUp();
        settings.EmailAddress = "me@example.com";
        settings.SMTPserver = "smtp.example.com";
        form.to = "ann@example.com";
    }
};

TEST_F(MailChecksTest, AddressesAndServerAreCheckedBeforeSending) {
    struct Case {
        QString to;
        QString cc;
        std::string ownAddress;
        std::string server;
        QString message; // empty: accepted
        // True where the check must open the user preferences once.
        bool preferences;
    };
    const std::vector<Case> cases = {
        {"ann@example.com", "", "me@example.com", "smtp.example.com", "", false},
        {"", "", "me@example.com", "smtp.example.com", message::InvalidRecipient, false},
        {"ann", "", "me@example.com", "smtp.example.com", message::InvalidRecipient, false},
        {"ann@example.com", "carl", "me@example.com", "smtp.example.com", message::InvalidRecipient, false},
        {"ann@example.com", "", "me", "smtp.example.com", message::NoOwnAddress, true},
        {"ann@example.com", "", "me@example.com", " ", message::NoSmtpServer, true},
        {"ann@example.com", "", "me@example.com", "smtp://x/", message::badSmtpServer("smtp://x/"), true},
    };
    for (const Case& c : cases) {
        // A fresh dialogs object per case keeps the questions and the preferences count apart for
        // each case.
        ScriptedMailDialogs fresh;
        form.to = c.to;
        form.cc = c.cc;
        settings.EmailAddress = c.ownAddress;
        settings.SMTPserver = c.server;
        // CheckBeforeSending returns true only for the case where no message is shown.
        EXPECT_EQ(CheckBeforeSending(form, settings, fresh), c.message.isEmpty()) << c.to.toStdString();
        EXPECT_EQ(fresh.questions.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // Recipient errors leave the preferences closed, while own-address and server errors open
        // them once.
        EXPECT_EQ(fresh.preferencesOpened, c.preferences ? 1 : 0) << c.message.toStdString();
    }
}

TEST_F(MailChecksTest, ModemUsersAreAskedToConnect) {
    int dials = 0;
    // The dial stub succeeds only on its first call.
    const auto dial = [&] { return ++dials == 1; };
    // With no modem set, Go comes back without a question, and with a modem behind a proxy it does
    // too.
    EXPECT_EQ(ConnectBeforeSending(settings, Connection::NotConnected, dialogs.questions, dial),
              ConnectDecision::Go);
    settings.connectionType = "Modem";
    EXPECT_EQ(ConnectBeforeSending(settings, Connection::Proxy, dialogs.questions, dial),
              ConnectDecision::Go);
    // Traced: "No" stops without dialing; "Yes" dials once, successfully, giving Go; "Yes" dials
    // again and fails, giving Stop; then with askBeforeConnectingModem "No" it dials without
    // asking and fails. That makes three dials and three questions.
    dialogs.questions.plan({"No", "Yes", "Yes"});
    EXPECT_EQ(ConnectBeforeSending(settings, Connection::NotConnected, dialogs.questions, dial),
              ConnectDecision::Stop);
    EXPECT_EQ(ConnectBeforeSending(settings, Connection::NotConnected, dialogs.questions, dial),
              ConnectDecision::Go);
    EXPECT_EQ(ConnectBeforeSending(settings, Connection::NotConnected, dialogs.questions, dial),
              ConnectDecision::Stop);
    settings.askBeforeConnectingModem = "No";
    EXPECT_EQ(ConnectBeforeSending(settings, Connection::NotConnected, dialogs.questions, dial),
              ConnectDecision::Stop);
    EXPECT_EQ(dials, 3);
    EXPECT_EQ(dialogs.questions.texts(), QStringList(3, message::connectForMail()));
    EXPECT_TRUE(message::connectForMail().contains("right now.\n\r\n\rWould you like to connect?"));
}

TEST_F(MailChecksTest, AttachmentsComeInTheirOrder) {
    MailSetup setup;
    setup.signatureFolder = makeFolder(QString::fromStdString((home / "Signature").string()));
    setup.packageFile = "/t/Travel.zip";
    setup.currentCardlinker = "/c/x.gif";
    writeFile(toFsPath(setup.signatureFolder + "signature.TXT"), "sig");
    writeFile(toFsPath(setup.signatureFolder + "b.gif"), "b");
    writeFile(toFsPath(setup.signatureFolder + "A.gif"), "a");
    // A folder named like a gif must not be attached.
    makeFolder(setup.signatureFolder + "folder.gif");

    // With neither box ticked, only the package file goes.
    EXPECT_EQ(MailAttachments(form, setup), (std::vector<std::filesystem::path>{"/t/Travel.zip"}));
    form.attachCurrent = form.attachPersonal = true;
    const std::string folder = setup.signatureFolder.toStdString();
    // Package first, then the current cardlinker, then the signature folder's .gif files sorted
    // without regard to case, "A.gif" before "b.gif"; the .TXT file and the folder are left out.
    EXPECT_EQ(MailAttachments(form, setup),
              (std::vector<std::filesystem::path>{"/t/Travel.zip", "/c/x.gif", folder + "A.gif",
                                                  folder + "b.gif"}));
    // A.gif holds one byte, and a missing file counts as 0.
    EXPECT_EQ(MailSizeEstimate({folder + "A.gif", folder + "missing"}), 1);
    EXPECT_EQ(MailSizeEstimate({}), 0);
}

TEST(MailSizeTest, PackageSizeInTheTopText) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Small, zero and negative sizes all show "1"; the thousands separator comes from the given
    // locale.
    EXPECT_EQ(PackageMailKilobytes(700, english), "1");
    EXPECT_EQ(PackageMailKilobytes(0, english), "1");
    EXPECT_EQ(PackageMailKilobytes(-1, english), "1");
    EXPECT_EQ(PackageMailKilobytes(1'000'000, english), "1,367");
}

TEST(ConnectionStateTest, ProxyFromTheEnvironment) {
    QProcessEnvironment environment;
    // An empty environment and no probe give NotConnected, while a probe returning true gives
    // Connected.
    EXPECT_EQ(ConnectionState(environment), Connection::NotConnected);
    EXPECT_EQ(ConnectionState(environment, [] { return true; }), Connection::Connected);
    // A proxy variable holding only spaces does not count.
    environment.insert("HTTPS_PROXY", " ");
    EXPECT_EQ(ConnectionState(environment), Connection::NotConnected);
    // The variable name is matched without regard to case, so "Http_Proxy" gives Proxy.
    environment.insert("Http_Proxy", "http://proxy:3128");
    EXPECT_EQ(ConnectionState(environment), Connection::Proxy);
    EXPECT_EQ(ConnectionText(Connection::Proxy), "Proxy");
    EXPECT_EQ(ConnectionText(Connection::Connected), "Connected");
    EXPECT_EQ(ConnectionText(Connection::NotConnected), "NotConnected");
}

} // namespace
