#include "UpdateFixture.h"

#include "support/FailureConditions.h"
#include "updates/EnhancedDownload.h"

#include <sys/stat.h>

namespace cl::test {
namespace {

class EnhancedDownloadTest : public UpdateFixture {
protected:
    DownloadOutcome download(const QString& path) {
        EnhancedDownload download(network, reader, limits);
        return download.run({QUrl(server->url(path)), dropped()});
    }
};

TEST_F(EnhancedDownloadTest, ACompleteCardlinkerTakesThePlaceOfTheOldOne) {
    serve();
    dropCardlinker(QStringLiteral("http://shop.example/"));
    ::chmod(dropped().c_str(), 0640);
    const std::string enhanced = offerEnhanced("cardlinker/full/" + kName);
    const DownloadOutcome outcome = download(QStringLiteral("/cardlinker/full/banner.gif"));
    EXPECT_EQ(outcome.result, DownloadResult::Replaced);
    EXPECT_EQ(outcome.received, static_cast<qint64>(enhanced.size()));
    EXPECT_EQ(outcome.announced, static_cast<qint64>(enhanced.size()));
    EXPECT_EQ(readFile(dropped()), enhanced);
    EXPECT_EQ(namesIn(collection), std::vector<std::string>{kName});
    struct stat st {};
    ASSERT_EQ(::stat(dropped().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the file keeps its permissions";
}

struct BadAnswer {
    const char* name;
    const char* mode;
    const char* path;   // asked on the server
    const char* served; // what the server has at that path: "enhanced", "plain", "cut" or nothing
    qint64 limit;       // the download limit; 0 for the default
    int timeoutMs;      // 0 for the default
    int hops;           // redirects before the file in "redirect" mode
    DownloadResult expected;
};

void PrintTo(const BadAnswer& c, std::ostream* os) {
    *os << c.name;
}

class BadAnswers : public EnhancedDownloadTest, public ::testing::WithParamInterface<BadAnswer> {};

// Whatever the server does wrong, the old file stays byte for byte and nothing is left behind.
TEST_P(BadAnswers, LeaveTheCardlinkerAsItWas) {
    const BadAnswer& c = GetParam();
    const std::string served = c.served;
    if (served == "enhanced") offerEnhanced(c.path + 1);
    if (served == "plain") offerFile(c.path + 1, makeGif(468, 60));
    if (served == "cut") {
        const std::string whole = offerEnhanced(c.path + 1);
        offerFile(c.path + 1, whole.substr(0, whole.size() - 1000));
    }
    if (c.limit) limits.downloadLimitBytes = c.limit;
    if (c.timeoutMs) limits.timeoutMs = c.timeoutMs;
    ServerOptions options;
    options.mode = QString::fromLatin1(c.mode);
    options.hops = c.hops;
    serve(options);
    dropCardlinker(QStringLiteral("http://shop.example/"));

    const DownloadOutcome outcome = download(QString::fromLatin1(c.path));
    EXPECT_EQ(outcome.result, c.expected);
    expectUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Servers, BadAnswers,
    ::testing::Values(
        BadAnswer{"NotFound", "files", "/cardlinker/full/banner.gif", "", 0, 0, 0, DownloadResult::HttpError},
        BadAnswer{"HtmlPage", "html", "/cardlinker/full/banner.gif", "", 0, 0, 0,
                  DownloadResult::NotCardlinker},
        BadAnswer{"PlainPicture", "files", "/cardlinker/full/banner.gif", "plain", 0, 0, 0,
                  DownloadResult::NotCardlinker},
        BadAnswer{"CutWithoutLength", "no-length", "/cardlinker/full/banner.gif", "cut", 0, 0, 0,
                  DownloadResult::NotCardlinker},
        BadAnswer{"ClosedHalfWay", "truncate", "/cardlinker/full/banner.gif", "enhanced", 0, 0, 0,
                  DownloadResult::Incomplete},
        BadAnswer{"Announces200MB", "huge", "/cardlinker/full/banner.gif", "enhanced", 0, 0, 0,
                  DownloadResult::TooLarge},
        BadAnswer{"EndlessPastTheLimit", "endless", "/cardlinker/full/banner.gif", "enhanced", 1 << 20, 0, 0,
                  DownloadResult::TooLarge},
        BadAnswer{"Stalls", "stall", "/cardlinker/full/banner.gif", "", 0, 1000, 0, DownloadResult::TimedOut},
        BadAnswer{"SixRedirects", "redirect", "/cardlinker/full/banner.gif", "enhanced", 0, 0, 6,
                  DownloadResult::Broken}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(EnhancedDownloadTest, FiveRedirectsAreFollowed) {
    const std::string enhanced = offerEnhanced("cardlinker/full/" + kName);
    ServerOptions options;
    options.mode = QStringLiteral("redirect");
    options.hops = 5;
    serve(options);
    dropCardlinker(QStringLiteral("http://shop.example/"));
    EXPECT_EQ(download(QStringLiteral("/cardlinker/full/banner.gif")).result, DownloadResult::Replaced);
    EXPECT_EQ(readFile(dropped()), enhanced);
}

TEST_F(EnhancedDownloadTest, ACompleteCardlinkerWithoutAnnouncedLengthIsTaken) {
    const std::string enhanced = offerEnhanced("cardlinker/full/" + kName);
    ServerOptions options;
    options.mode = QStringLiteral("no-length");
    serve(options);
    dropCardlinker(QStringLiteral("http://shop.example/"));
    const DownloadOutcome outcome = download(QStringLiteral("/cardlinker/full/banner.gif"));
    EXPECT_EQ(outcome.result, DownloadResult::Replaced);
    EXPECT_EQ(outcome.announced, -1);
    EXPECT_EQ(readFile(dropped()), enhanced);
}

TEST_F(EnhancedDownloadTest, AFolderThatTakesNoFilesKeepsTheOldOne) {
    offerEnhanced("cardlinker/full/" + kName);
    serve();
    dropCardlinker(QStringLiteral("http://shop.example/"));
    ::chmod(collection.c_str(), 0555);
    DownloadOutcome outcome;
    {
        const PermissionsBind asAnOrdinaryUser;
        outcome = download(QStringLiteral("/cardlinker/full/banner.gif"));
    }
    ::chmod(collection.c_str(), 0755);
    EXPECT_EQ(outcome.result, DownloadResult::WriteFailed);
    expectUntouched();
}

// A program killed in the middle of a download leaves the old file and nothing else.
TEST_F(EnhancedDownloadTest, KilledHalfWayLeavesNothing) {
    offerEnhanced("cardlinker/full/" + kName);
    ServerOptions options;
    options.mode = QStringLiteral("slow");
    options.piece = 50000;
    serve(options);
    dropCardlinker(QStringLiteral("http://shop.example/"));
    const QString url = server->url(QStringLiteral("/cardlinker/full/banner.gif"));
    StoppedChild child([&] {
        QNetworkAccessManager childNetwork;
        EnhancedDownload download(childNetwork, reader, limits);
        QObject::connect(&download, &EnhancedDownload::progress, [](qint64 received, qint64) {
            if (received > 0) stopHere();
        });
        download.run({QUrl(url), dropped()});
    });
    ASSERT_TRUE(child.stopped()) << "the download ended before any data arrived";
    EXPECT_EQ(namesIn(collection), std::vector<std::string>{kName}) << "the partial file has a name";
    child.kill();
    expectUntouched();
}

} // namespace
} // namespace cl::test
