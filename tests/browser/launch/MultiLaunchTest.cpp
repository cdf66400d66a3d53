/*
 * Runs MultiLaunch against a real headless browser on a temporary profile, with cardlinker files
 * whose addresses point at a local HTTP server. SetUp builds a LaunchRig and a MultiLaunch over
 * the rig's launcher, browser and settings, recording captions and the finished signal. Because
 * the sequence waits with events running, tests act mid-run from the server's requested signal or
 * MultiLaunch's launching signal: they read the settings and caption, send a second command, or
 * kill every process on the profile. Server request counts, the rig's launched windows and the
 * captions then show how far the sequence went and what it restored.
 */
#include "LaunchFixture.h"

#include "browser/launch/MultiLaunch.h"
#include "collections/store/FileFacts.h"
#include "core/startup/ProcessMessages.h"
#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"

#include <QTimer>

#include <csignal>

namespace cl {
namespace {

namespace fs = std::filesystem;
using test::BrowserUnderTest;
using test::kBrowserLimitMs;
using test::kMissingBrowser;
using test::LaunchRig;
using test::waitUntilShown;
using test::windowOf;

// Writes a 468 by 60 GIF cardlinker named after the file's stem and pointing at address, encrypted
// with the test record key; a failed assertion only leaves this helper.
void saveCardlinker(const fs::path& file, const QString& address) {
    auto document = CardlinkerDocument::fromGifData(test::makeGif(468, 60));
    ASSERT_TRUE(document);
    document->record.siteName = file.stem().string();
    document->record.siteAddress = address.toStdString();
    ASSERT_EQ(SaveCardlinkerFile(*document, {}, file, {}, FieldCipher(test::testKeys().recordKey)), SaveStatus::Saved);
}

class MultiLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a browser program the test fails at once with kMissingBrowser instead of timing
        // out later.
        ASSERT_FALSE(under.browser->BrowserProgramPath().isEmpty()) << kMissingBrowser;
        fs::create_directories(collection);
        rig = std::make_unique<LaunchRig>(*under.browser);
        // Starting from "No" lets the tests see the run switch it to "Yes" and set it back.
        rig->settings.NewBrowserWindow = "No";
        // The favorites setting names the Sport collection folder, with a trailing slash, as the
        // chosen collection.
        rig->settings.favorites = collection.string() + "/";
        multi = std::make_unique<MultiLaunch>(MultiLaunchSetup{rig->launcher, *under.browser, rig->settings, reader,
                                                               data.path(), collectionsRoot});
        multi->setCaption = [this](const QString& caption) { captions.append(caption); };
        QObject::connect(multi.get(), &MultiLaunch::finished, [this] { finished = true; });
    }

    // Three chosen cardlinkers (the second one's page is held by the server) and a missing one.
    void chooseThree() {
        saveCardlinker(collection / "One.gif", server.url("/page/One"));
        // Pages under /slow/ are held by the server until releaseSlowPages, so the run stays
        // inside Two's launch.
        saveCardlinker(collection / "Two.gif", server.url("/slow/Two"));
        saveCardlinker(collection / "Three.gif", server.url("/page/Three"));
        // The [Other] section is ignored; [Sport] lists One, a missing Gone, Two and Three, in
        // that order.
        test::writeFile(data.path() / kFavoritesFileName,
                        "[Other]\nThree=Favorite\n[Sport]\nOne=Favorite\nGone=Favorite\nTwo=Favorite\nThree=Favorite\n");
    }

    test::TempDir data;
    fs::path collectionsRoot = data.path() / "Collections";
    fs::path collection = collectionsRoot / "Sport";
    BrowserUnderTest under;
    test::LocalHttpServer server;
    RecordFileReader reader{test::testKeys()};
    std::unique_ptr<LaunchRig> rig;
    std::unique_ptr<MultiLaunch> multi;
    QStringList captions;
    bool finished = false;
};

TEST_F(MultiLaunchTest, TheChosenFilesAreReadInFileOrderFromTheCollectionsSection) {
    chooseThree();
    // The section named after the collection's path under the collections root is read in file
    // order, and Gone is listed although no such file exists.
    EXPECT_EQ(FavoriteFiles(data.path() / kFavoritesFileName, collectionsRoot, collection),
              (std::vector<fs::path>{collection / "One.gif", collection / "Gone.gif", collection / "Two.gif",
                                     collection / "Three.gif"}));
    test::writeFile(data.path() / kFavoritesFileName, "[Group\\Sport]\nOne=Favorite\n");
    // A nested collection's section name uses a backslash between folder names.
    EXPECT_EQ(FavoriteFiles(data.path() / kFavoritesFileName, collectionsRoot, collectionsRoot / "Group" / "Sport"),
              std::vector<fs::path>{collectionsRoot / "Group" / "Sport" / "One.gif"});
    EXPECT_TRUE(multi->available() == false); // "Group\Sport" is not the chosen collection
    rig->settings.favorites = std::string(kNoMultiLaunchCollection);
    EXPECT_FALSE(multi->available());
}

// The sequence waits with events running, so what happens meanwhile is done from the server's
// notice of the held page.
TEST_F(MultiLaunchTest, OpensEachInANewWindowOnlyAfterTheBrowserShowsTheOneBefore) {
    chooseThree();
    ASSERT_TRUE(multi->available());
    std::string newWindowMeanwhile;
    int thirdBeforeRelease = -1;
    QObject::connect(&server, &test::LocalHttpServer::requested, [&](const QString& path) {
        if (path != "/slow/Two") return;
        // Read while Two is held, when the run must have switched to new windows.
        newWindowMeanwhile = rig->settings.NewBrowserWindow;
        QTimer::singleShot(2000, [&] {
            // Two seconds after Two was asked for, Three must still be unrequested, since it waits
            // for Two to be shown.
            thirdBeforeRelease = server.requestCount("/page/Three");
            server.releaseSlowPages();
        });
    });
    multi->MultiLaunchCommand();
    EXPECT_EQ(captions, QStringList{kAbortMultiLaunchCaption});
    ASSERT_TRUE(WaitUntil([&] { return finished; }, 4 * kBrowserLimitMs));

    EXPECT_EQ(newWindowMeanwhile, "Yes");
    EXPECT_EQ(thirdBeforeRelease, 0); // the second page had not come: the third waited
    EXPECT_EQ(server.requestCount("/page/One"), 1);
    EXPECT_EQ(server.requestCount("/page/Three"), 1);
    // Gone has no file, so only three windows were launched.
    ASSERT_EQ(rig->control.launchedWindows().size(), 3);
    const QStringList paths{"/page/One", "/slow/Two", "/page/Three"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(waitUntilShown(*under.browser, rig->control.launchedWindows().at(i), server.url(paths[i])));
    EXPECT_EQ(captions, (QStringList{kAbortMultiLaunchCaption, kMultiLaunchCaption}));
    EXPECT_EQ(rig->settings.NewBrowserWindow, "No");
    EXPECT_FALSE(multi->running());
}

TEST_F(MultiLaunchTest, AbortStopsBeforeTheNextOneAndRestoresTheCaption) {
    chooseThree();
    QString captionMeanwhile;
    QObject::connect(&server, &test::LocalHttpServer::requested, [&](const QString& path) {
        if (path != "/slow/Two") return;
        captionMeanwhile = multi->caption();
        // A second command while running aborts the sequence.
        multi->MultiLaunchCommand();
    });
    multi->MultiLaunchCommand();
    ASSERT_TRUE(WaitUntil([&] { return finished; }, 4 * kBrowserLimitMs));
    EXPECT_EQ(captionMeanwhile, kAbortMultiLaunchCaption);
    EXPECT_EQ(captions, (QStringList{kAbortMultiLaunchCaption, kMultiLaunchCaption}));
    server.releaseSlowPages();
    // Events run long enough for a wrongly continued sequence to have asked for Three.
    ProcessMessagesFor(2, 0);
    EXPECT_EQ(server.requestCount("/page/Three"), 0);
    EXPECT_EQ(rig->settings.NewBrowserWindow, "No");
}

TEST_F(MultiLaunchTest, ABrowserKilledMidwayEndsTheSequenceAndTheNextLaunchStartsANewOne) {
    chooseThree();
    int ticks = 0;
    int ticksAtKill = -1;
    QTimer responsive;
    QObject::connect(&responsive, &QTimer::timeout, [&] { ++ticks; });
    // A 5 ms tick shows whether events kept running between the kill and the end of the run.
    responsive.start(5); // short: on a busy machine the end may come within a few milliseconds
    QObject::connect(&server, &test::LocalHttpServer::requested, [&](const QString& path) {
        if (path != "/slow/Two") return;
        ticksAtKill = ticks;
        // Every process on the test profile is killed while Two is held.
        for (pid_t pid : ProcessesUsingProfile(under.options.profileFolder)) ::kill(pid, SIGKILL);
    });
    multi->MultiLaunchCommand();
    ASSERT_TRUE(WaitUntil([&] { return finished; }, 4 * kBrowserLimitMs));
    ASSERT_GE(ticksAtKill, 0);
    EXPECT_GT(ticks, ticksAtKill); // events ran while the sequence noticed the browser was gone
    EXPECT_EQ(server.requestCount("/page/Three"), 0);
    EXPECT_EQ(captions, (QStringList{kAbortMultiLaunchCaption, kMultiLaunchCaption}));

    // After the failed run a plain launch must start a new browser and show its page.
    rig->launcher.LaunchAddress(server.url("/page/After"));
    const QString window = rig->waitForLaunch();
    ASSERT_FALSE(window.isEmpty());
    EXPECT_TRUE(waitUntilShown(*under.browser, window, server.url("/page/After")));
}

TEST_F(MultiLaunchTest, ABrowserGoneBetweenTwoLaunchesEndsTheSequenceWithoutANewBrowser) {
    saveCardlinker(collection / "One.gif", server.url("/page/One"));
    saveCardlinker(collection / "Three.gif", server.url("/page/Three"));
    test::writeFile(data.path() / kFavoritesFileName, "[Sport]\nOne=Favorite\nThree=Favorite\n");
    bool killed = false;
    // Kills the browser as Three's launch begins, then waits until no running browser is found.
    QObject::connect(multi.get(), &MultiLaunch::launching, [&](const QString& file) {
        if (fs::path(file.toStdString()).stem() != "Three") return;
        for (pid_t pid : ProcessesUsingProfile(under.options.profileFolder)) ::kill(pid, SIGKILL);
        killed = WaitUntil([&] { return under.browser->FirstRunningBrowser().isEmpty(); }, kBrowserLimitMs);
    });
    multi->MultiLaunchCommand();
    ASSERT_TRUE(WaitUntil([&] { return finished; }, 4 * kBrowserLimitMs));
    ASSERT_TRUE(killed);
    EXPECT_EQ(server.requestCount("/page/One"), 1);
    EXPECT_EQ(server.requestCount("/page/Three"), 0);
    // Ending the run must not start a new browser on the profile.
    EXPECT_TRUE(ProcessesUsingProfile(under.options.profileFolder).empty());
    EXPECT_EQ(captions, (QStringList{kAbortMultiLaunchCaption, kMultiLaunchCaption}));
}

// The first launch starts the browser and waits for it with events running; the second, asked for
// meanwhile, follows it instead of running inside that wait.
TEST_F(MultiLaunchTest, LaunchesAskedForWhileTheBrowserStartsOpenOneAfterTheOther) {
    QStringList requested;
    QObject::connect(&server, &test::LocalHttpServer::requested, [&](const QString& path) {
        if (path.startsWith("/page/")) requested << path;
    });
    bool secondAsked = false;
    QTimer whileBusy;
    // Polls every 5 ms; once the first launch is busy starting the browser, asks for the second
    // launch once and stops.
    QObject::connect(&whileBusy, &QTimer::timeout, [&] {
        if (!rig->launcher.busy()) return;
        rig->launcher.LaunchAddress(server.url("/page/Second"));
        secondAsked = true;
        whileBusy.stop();
    });
    whileBusy.start(5);
    rig->launcher.LaunchAddress(server.url("/page/First"));
    ASSERT_TRUE(WaitUntil([&] { return secondAsked && rig->launcher.pendingLaunches() == 0; }, 2 * kBrowserLimitMs));
    ASSERT_EQ(rig->openedWindows.size(), 2);
    ASSERT_TRUE(WaitUntil([&] { return requested.size() == 2; }, kBrowserLimitMs));
    // The pages are requested in the order asked for, and nothing was passed to the desktop
    // handler.
    EXPECT_EQ(requested, (QStringList{"/page/First", "/page/Second"}));
    EXPECT_TRUE(waitUntilShown(*under.browser, rig->openedWindows.at(1), server.url("/page/Second")));
    EXPECT_TRUE(rig->desktopOpened.isEmpty());
}

} // namespace
} // namespace cl
