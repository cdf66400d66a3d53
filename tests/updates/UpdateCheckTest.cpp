#include "UpdateFixture.h"

#include "collections/store/StoreFixture.h"
#include "updates/DownloadWindow.h"
#include "updates/ProgressWindowView.h"
#include "updates/UpdateChecker.h"
#include "updates/UpdateMessages.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>

namespace cl::test {
namespace {

const QString kCancel = QStringLiteral("Cancel");
const QString kAgent = QStringLiteral(" Cardlinker HTTP ver 1.0");

class ScriptedInternet final : public InternetAccess {
public:
    bool connected = true;
    bool dialSucceeds = true;
    int dials = 0;
    bool isConnected() override { return connected; }
    bool offerDial() override {
        ++dials;
        connected = dialSucceeds;
        return dialSucceeds;
    }
};

class UpdateCheckTest : public UpdateFixture {
protected:
    Settings settings;
    ScriptedDialogs dialogs;
    ScriptedInternet internet;
    ProgressWindowView progress;
    std::unique_ptr<EnhancedDownload> download;
    std::unique_ptr<DownloadWindowRunner> downloads;
    std::unique_ptr<UpdateChecker> checker;
    std::unique_ptr<QSignalSpy> updated;
    QString droppedPath;
    // A download window that shows a failure is closed as the user would close it.
    std::unique_ptr<WhenReady> closeFailedDownload;

    UpdateChecker& makeChecker() {
        if (checker) return *checker;
        download = std::make_unique<EnhancedDownload>(network, reader, limits);
        downloads = std::make_unique<DownloadWindowRunner>(*download, dialogs, QLocale::c());
        checker = std::make_unique<UpdateChecker>(
            settings, UpdateServices{network, dialogs, internet, reader, progress, *downloads},
            UpdateOptions{limits, QLocale(QLocale::English, QLocale::UnitedStates)});
        updated = std::make_unique<QSignalSpy>(checker.get(), &UpdateChecker::cardlinkerUpdated);
        closeFailedDownload = std::make_unique<WhenReady>(
            [this] {
                auto* window = downloads->window();
                return window && window->cancelButton()->text() == QStringLiteral("Close");
            },
            [this] { QTest::mouseClick(downloads->window()->cancelButton(), Qt::LeftButton); });
        return *checker;
    }

    // The user drops the cardlinker on the browser window and saves it into the collection.
    CheckResult check() { return makeChecker().cardlinkerSavedFromBrowserDrop(droppedPath); }

    void dropNaming(const QString& sitePath, const std::string& name = kName) {
        droppedPath = dropCardlinker(server->url(sitePath), name);
    }
    QStringList requests() const { return server->requests(); }
    static QString asked(const QString& method, const QString& path) {
        return method + QLatin1Char(' ') + path + kAgent;
    }
    // The download ran and the enhanced version now stands alone under the dropped file's name.
    void expectReplacedBy(const CheckResult& result, const std::string& enhanced,
                          const std::string& name = kName) {
        ASSERT_EQ(result.outcome, CheckOutcome::Downloaded);
        ASSERT_TRUE(result.download.has_value());
        EXPECT_EQ(result.download->result, DownloadResult::Replaced);
        EXPECT_EQ(readFile(dropped(name)), enhanced);
        EXPECT_EQ(namesIn(collection), std::vector<std::string>{name});
    }
    QString offerText(size_t bytes) const {
        return message::EnhancedVersionOffer(static_cast<qint64>(bytes),
                                             QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

TEST_F(UpdateCheckTest, AnEnhancedVersionAtTheRootIsOfferedWithItsSizeAndReplacesTheCardlinker) {
    const std::string enhanced = offerEnhanced("cardlinker/full/" + kName);
    serve();
    dropNaming(QStringLiteral("/shop/index.html"));
    dialogs.plan({answer::Yes, answer::Yes});

    const CheckResult result = check();

    expectReplacedBy(result, enhanced);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].text, message::AskBeforeCheck);
    EXPECT_EQ(dialogs.asked[0].buttons, (QStringList{answer::Yes, answer::No}));
    EXPECT_EQ(dialogs.asked[1].text, offerText(enhanced.size()));
    EXPECT_TRUE(dialogs.asked[1].text.contains(QStringLiteral("The size is: ") +
                                               QString::number(enhanced.size() / 1024) +
                                               QStringLiteral(" Kbytes")));
    EXPECT_EQ(dialogs.asked[1].buttons, (QStringList{answer::Yes, kCancel}));
    ASSERT_EQ(updated->count(), 1) << "the preview window of the collection reloads";
    EXPECT_EQ(updated->at(0).at(0).toString(),
              QString::fromStdString(collection.string()) + QLatin1Char('/'));
    EXPECT_EQ(updated->at(0).at(1).toString(), QString::fromStdString(kName));
    EXPECT_EQ(requests(),
              (QStringList{asked(QStringLiteral("HEAD"), QStringLiteral("/cardlinker/full/banner.gif")),
                           asked(QStringLiteral("GET"), QStringLiteral("/cardlinker/full/banner.gif"))}));
}

TEST_F(UpdateCheckTest, AnErrorAtTheRootTriesTheSiteFolder) {
    const std::string enhanced = offerEnhanced("shop/cardlinker/full/" + kName);
    serve();
    dropNaming(QStringLiteral("/shop/index.html"));
    dialogs.plan({answer::Yes, answer::Yes});

    const CheckResult result = check();

    expectReplacedBy(result, enhanced);
    EXPECT_EQ(
        requests(),
        (QStringList{asked(QStringLiteral("HEAD"), QStringLiteral("/cardlinker/full/banner.gif")),
                     asked(QStringLiteral("HEAD"), QStringLiteral("/shop/cardlinker/full/banner.gif")),
                     asked(QStringLiteral("GET"), QStringLiteral("/shop/cardlinker/full/banner.gif"))}));
}

struct NoDownload {
    const char* name;
    const char* mode;
    const char* sitePath;  // the dropped cardlinker's site address on the server
    const char* offeredAt; // where the enhanced version lies; empty for nowhere
    int timeoutMs;         // 0 for the default
    int hops;
    CheckOutcome expected;
    const char* message; // what the user is told after the first question; empty for nothing
};

void PrintTo(const NoDownload& c, std::ostream* os) {
    *os << c.name;
}

class NoDownloadChecks : public UpdateCheckTest, public ::testing::WithParamInterface<NoDownload> {};

TEST_P(NoDownloadChecks, TellTheUserAndLeaveTheCardlinker) {
    const NoDownload& c = GetParam();
    if (*c.offeredAt) offerEnhanced(c.offeredAt);
    if (c.timeoutMs) limits.timeoutMs = c.timeoutMs;
    ServerOptions options;
    options.mode = QString::fromLatin1(c.mode);
    options.hops = c.hops;
    serve(options);
    dropNaming(QString::fromLatin1(c.sitePath));
    dialogs.plan({answer::Yes});

    EXPECT_EQ(check().outcome, c.expected);

    QStringList expected{message::AskBeforeCheck};
    const QString told = QString::fromLatin1(c.message);
    if (told == QLatin1String("too large"))
        expected.append(message::EnhancedVersionTooLarge(200LL * 1024 * 1024, limits.downloadLimitBytes,
                                                         QLocale(QLocale::English, QLocale::UnitedStates)));
    else if (!told.isEmpty())
        expected.append(told);
    EXPECT_EQ(dialogs.texts(), expected);
    for (const QString& request : requests())
        EXPECT_FALSE(request.startsWith(QLatin1String("GET"))) << request.toStdString();
    expectUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Servers, NoDownloadChecks,
    ::testing::Values(NoDownload{"NowhereWithASiteFolder", "files", "/shop/index.html", "", 0, 0,
                                 CheckOutcome::EndedSilently, ""},
                      NoDownload{"NowhereWithoutASiteFolder", "files", "/", "", 0, 0, CheckOutcome::NotFound,
                                 "Could not find an updated Cardlinker..."},
                      NoDownload{"NoLength", "no-length", "/shop/", "cardlinker/full/banner.gif", 0, 0,
                                 CheckOutcome::NotFound, "Could not find an updated Cardlinker..."},
                      NoDownload{"Announces200MB", "huge", "/", "cardlinker/full/banner.gif", 0, 0,
                                 CheckOutcome::TooLarge, "too large"},
                      NoDownload{"Stalls", "stall", "/shop/", "", 1000, 0, CheckOutcome::NotFound,
                                 "Could not find an updated Cardlinker..."},
                      NoDownload{"SixRedirects", "redirect", "/", "cardlinker/full/banner.gif", 0, 6,
                                 CheckOutcome::NotFound, "Could not find an updated Cardlinker..."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(UpdateCheckTest, ARefusedConnectionIsReported) {
    droppedPath = dropCardlinker(QStringLiteral("http://127.0.0.1:%1/shop/").arg(ClosedPort()));
    dialogs.plan({answer::Yes});

    EXPECT_EQ(check().outcome, CheckOutcome::NotFound);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{message::AskBeforeCheck, message::ConnectionRefused, message::NoUpdateFound}));
    expectUntouched();
}

struct BadDownload {
    const char* name;
    const char* mode;
    bool plainPicture; // the server has a plain GIF where the enhanced version should be
    DownloadResult expected;
};

void PrintTo(const BadDownload& c, std::ostream* os) {
    *os << c.name;
}

class BadDownloads : public UpdateCheckTest, public ::testing::WithParamInterface<BadDownload> {};

TEST_P(BadDownloads, LeaveTheCardlinkerByteForByte) {
    const BadDownload& c = GetParam();
    if (c.plainPicture)
        offerFile("cardlinker/full/" + kName, makeGif(468, 60));
    else
        offerEnhanced("cardlinker/full/" + kName);
    ServerOptions options;
    options.mode = QString::fromLatin1(c.mode);
    serve(options);
    dropNaming(QStringLiteral("/"));
    dialogs.plan({answer::Yes, answer::Yes});

    const CheckResult result = check();

    ASSERT_EQ(result.outcome, CheckOutcome::Downloaded);
    EXPECT_EQ(result.download->result, c.expected);
    EXPECT_TRUE(closeFailedDownload->acted()) << "the window showed the failure until it was closed";
    EXPECT_EQ(updated->count(), 0);
    expectUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Servers, BadDownloads,
    ::testing::Values(BadDownload{"HtmlPage", "html", false, DownloadResult::NotCardlinker},
                      BadDownload{"PlainPicture", "files", true, DownloadResult::NotCardlinker},
                      BadDownload{"ClosedHalfWay", "truncate", false, DownloadResult::Incomplete}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(UpdateCheckTest, CancelDuringTheDownloadKeepsTheCardlinker) {
    offerEnhanced("cardlinker/full/" + kName);
    ServerOptions options;
    options.mode = QStringLiteral("slow");
    options.piece = 20000;
    serve(options);
    dropNaming(QStringLiteral("/"));
    dialogs.plan({answer::Yes, answer::Yes});
    makeChecker();
    QString shownOnCancel;
    const WhenReady cancelOnceDataArrives(
        [this] {
            auto* window = downloads->window();
            return window && window->nameLine()->text().endsWith(message::BytesDownloaded);
        },
        [&] {
            QTest::mouseClick(downloads->window()->cancelButton(), Qt::LeftButton);
            shownOnCancel = downloads->window()->outputLine()->text();
        });

    const CheckResult result = check();

    ASSERT_EQ(result.outcome, CheckOutcome::Downloaded);
    EXPECT_EQ(result.download->result, DownloadResult::Cancelled);
    EXPECT_EQ(shownOnCancel, message::CancellingUpdate);
    EXPECT_EQ(downloads->window(), nullptr) << "the window closed";
    EXPECT_EQ(updated->count(), 0);
    expectUntouched();
}

TEST_F(UpdateCheckTest, ClosingTheProgressWindowEndsTheCheckWithoutAMessage) {
    ServerOptions options;
    options.mode = QStringLiteral("stall");
    serve(options);
    dropNaming(QStringLiteral("/shop/"));
    dialogs.plan({answer::Yes});
    QStringList progressLines;
    const WhenReady cancelWhileWaiting(
        [this] { return progress.window() && progress.window()->isVisible(); },
        [&] {
            progressLines << progress.window()->line1()->text() << progress.window()->line2()->text();
            QTest::mouseClick(progress.window()->cancelButton(), Qt::LeftButton);
        });

    EXPECT_EQ(check().outcome, CheckOutcome::Cancelled);
    EXPECT_EQ(progressLines, (QStringList{message::CheckingServer, server->url(QStringLiteral("/"))}));
    EXPECT_EQ(dialogs.texts(), QStringList{message::AskBeforeCheck});
    EXPECT_EQ(progress.window(), nullptr);
    expectUntouched();
}

TEST_F(UpdateCheckTest, SwitchedOffAsksNothingAndSendsNothing) {
    offerEnhanced("cardlinker/full/" + kName);
    serve();
    dropNaming(QStringLiteral("/"));
    settings.CheckEnhanced = "No";

    EXPECT_EQ(check().outcome, CheckOutcome::SwitchedOff);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(UpdateCheckTest, WithoutTheFirstQuestionTheOfferComesAtOnce) {
    const std::string enhanced = offerEnhanced("cardlinker/full/" + kName);
    serve();
    dropNaming(QStringLiteral("/"));
    settings.alwaysAskbeforeEnhancedCheck = "No";
    dialogs.plan({kCancel});

    EXPECT_EQ(check().outcome, CheckOutcome::OfferDeclined);
    EXPECT_EQ(dialogs.texts(), QStringList{offerText(enhanced.size())});
    EXPECT_EQ(requests(),
              QStringList{asked(QStringLiteral("HEAD"), QStringLiteral("/cardlinker/full/banner.gif"))});
    expectUntouched();
}

struct DialCase {
    const char* name;
    const char* askBeforeConnecting;
    QStringList answers; // to the first question and, when asked, the connection question
    bool dialSucceeds;
    CheckOutcome expected;
    int dials;
    bool connectionQuestion;
};

void PrintTo(const DialCase& c, std::ostream* os) {
    *os << c.name;
}

class DialChecks : public UpdateCheckTest, public ::testing::WithParamInterface<DialCase> {};

TEST_P(DialChecks, ConnectFirst) {
    const DialCase& c = GetParam();
    serve();
    dropNaming(QStringLiteral("/"));
    internet.connected = false;
    internet.dialSucceeds = c.dialSucceeds;
    settings.askBeforeConnectingModem = c.askBeforeConnecting;
    dialogs.plan(c.answers);

    EXPECT_EQ(check().outcome, c.expected);
    EXPECT_EQ(internet.dials, c.dials);
    EXPECT_EQ(dialogs.texts().contains(message::CheckNeedsConnection), c.connectionQuestion);
    EXPECT_EQ(!requests().isEmpty(), c.expected == CheckOutcome::NotFound)
        << "asked the server only when connected";
}

INSTANTIATE_TEST_SUITE_P(
    Connections, DialChecks,
    ::testing::Values(
        DialCase{
            "DeclinedToConnect", "Yes", {answer::Yes, answer::No}, true, CheckOutcome::NotConnected, 0, true},
        DialCase{"DialFailed", "Yes", {answer::Yes, answer::Yes}, false, CheckOutcome::NotConnected, 1, true},
        DialCase{"Dialled", "Yes", {answer::Yes, answer::Yes}, true, CheckOutcome::NotFound, 1, true},
        DialCase{"DialsWithoutAsking", "No", {answer::Yes}, true, CheckOutcome::NotFound, 1, false},
        DialCase{
            "DialsWithoutAskingAndFails", "No", {answer::Yes}, false, CheckOutcome::NotConnected, 1, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(UpdateCheckTest, ASingleCardlinkerDroppedOnAPreviewWindowIsCheckedAMomentLater) {
    serve();
    dropNaming(QStringLiteral("/shop/index.html"));
    dialogs.plan({answer::No});

    makeChecker().cardlinkersDroppedOnPreview({droppedPath});

    ASSERT_TRUE(checker->checkRequest().has_value());
    EXPECT_EQ(checker->checkRequest()->targetFolder,
              QString::fromStdString(collection.string()) + QLatin1Char('/'));
    EXPECT_EQ(checker->checkRequest()->fileName, QString::fromStdString(kName));
    EXPECT_EQ(checker->checkRequest()->siteAddress, server->url(QStringLiteral("/shop/index.html")));
    EXPECT_TRUE(checker->previewDropCheckPending());
    EXPECT_TRUE(dialogs.asked.empty()) << "the check waits";
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dialogs.asked.empty(); }, 60000));
    EXPECT_EQ(dialogs.texts(), QStringList{message::AskBeforeCheck});
}

TEST_F(UpdateCheckTest, TwoCardlinkersDroppedAtOnceStartNoCheck) {
    serve();
    dropNaming(QStringLiteral("/"));
    const QString second = dropCardlinker(server->url(QStringLiteral("/")), "second.gif");

    makeChecker().cardlinkersDroppedOnPreview({droppedPath, second});

    EXPECT_FALSE(checker->checkRequest().has_value());
    EXPECT_FALSE(checker->previewDropCheckPending());
}

TEST_F(UpdateCheckTest, ABrowserDropIsCheckedOnlyInTheFullUpdateMode) {
    serve();
    dropNaming(QStringLiteral("/"));
    settings.autoUpdateMode = "Min";
    EXPECT_EQ(check().outcome, CheckOutcome::NoRequest);
    EXPECT_TRUE(dialogs.asked.empty());

    settings.autoUpdateMode = "Full";
    dialogs.plan({answer::No});
    EXPECT_EQ(check().outcome, CheckOutcome::Declined);
    EXPECT_EQ(dialogs.texts(), QStringList{message::AskBeforeCheck});
}

TEST_F(UpdateCheckTest, NamesThatAreNotPlainAsciiTravelAndLandUnderTheirOwnName) {
    const std::string name = "Bänner #1 |x|x| ?.gif";
    const std::string enhanced = offerEnhanced("cardlinker/full/" + name);
    serve();
    dropNaming(QStringLiteral("/"), name);
    dialogs.plan({answer::Yes, answer::Yes});

    const CheckResult result = check();

    expectReplacedBy(result, enhanced, name);
}

class HttpsCheck : public UpdateCheckTest {
protected:
    void SetUp() override {
        UpdateCheckTest::SetUp();
        ASSERT_TRUE(MakeLocalCertificate(home.path())) << "the test needs openssl";
        ServerOptions options;
        options.certificate = home / "certificate.pem";
        options.key = home / "key.pem";
        serve(options);
    }
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(original_); }
    void trustTheServer() {
        QSslConfiguration trusting = original_;
        trusting.addCaCertificates(QString::fromStdString((home / "certificate.pem").string()));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }

private:
    QSslConfiguration original_ = QSslConfiguration::defaultConfiguration();
};

TEST_F(HttpsCheck, AnHttpsSiteWorksLikeAnHttpOne) {
    trustTheServer();
    const std::string enhanced = offerEnhanced("cardlinker/full/" + kName);
    dropNaming(QStringLiteral("/shop/"));
    dialogs.plan({answer::Yes, answer::Yes});

    const CheckResult result = check();

    expectReplacedBy(result, enhanced);
}

TEST_F(HttpsCheck, AnUntrustedCertificateFindsNothing) {
    offerEnhanced("cardlinker/full/" + kName);
    dropNaming(QStringLiteral("/"));
    dialogs.plan({answer::Yes});

    EXPECT_EQ(check().outcome, CheckOutcome::NotFound);
    EXPECT_EQ(dialogs.texts(), (QStringList{message::AskBeforeCheck, message::NoUpdateFound}));
    expectUntouched();
}

} // namespace
} // namespace cl::test
