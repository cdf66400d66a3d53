/*
 * Tests launching addresses into a real controlled browser, fed by a local test server reached
 * through url(). Each test works through a LaunchRig: its launcher queues launches and
 * waitForLaunch yields the new window id. The rig also records addresses handed to the desktop,
 * messages told, opened window ids and the windows it launched or refreshes. The tests check these
 * against the browser's window list and the server's request counts. TearDown closes every window,
 * so each test starts clean. The last test runs alone: with the headless variable set, a Launching
 * must leave no browser running on its profile after atShutdown.
 */
#include "LaunchFixture.h"

#include "browser/launch/Launching.h"
#include "browser/launch/LinkPage.h"
#include "browser/webbrowser/DevToolsConnection.h"
#include "collections/store/FileFacts.h"
#include "core/DataFolders.h"
#include "core/startup/ProcessMessages.h"

namespace cl {
namespace {

using test::kBrowserLimitMs;
using test::LaunchRig;
using test::waitUntilShown;
using test::windowOf;

class LaunchBrowserTest : public test::SharedBrowserSuite {
protected:
    void SetUp() override {
        SharedBrowserSuite::SetUp();
        // A fatal failure in the shared suite means no browser, so no rig is built.
        if (HasFatalFailure()) return;
        rig = std::make_unique<LaunchRig>(browser());
    }
    void TearDown() override {
        // Each test starts without the windows of the one before.
        for (const BrowserWindowInfo& window : browser().ListBrowserWindows()) browser().CloseBrowserWindow(window.id);
    }

    // Queues the address, waits for its window and for the page to show there; returns the window
    // id, which is empty when the launch failed.
    QString launch(const QString& path, long long refreshSeconds = 0) {
        rig->launcher.LaunchAddress(url(path), refreshSeconds);
        const QString window = rig->waitForLaunch();
        EXPECT_FALSE(window.isEmpty()) << path.toStdString();
        EXPECT_TRUE(waitUntilShown(browser(), window, url(path))) << path.toStdString();
        return window;
    }

    // The page opens another page as a click on it would.
    QString openPopup(const QString& opener, const QString& path) {
        // A second DevTools connection, found through the port file in the profile folder, acting
        // as the user would.
        DevToolsConnection user;
        EXPECT_TRUE(user.open(*ReadPortFile(shared->options.profileFolder), kBrowserLimitMs));
        // A flattened session lets the next call address the opener page by its session id.
        const DevToolsReply attached = user.call("Target.attachToTarget", {{"targetId", opener}, {"flatten", true}});
        EXPECT_TRUE(attached.ok());
        // The trailing "; 0" makes the evaluation return a plain number instead of the new window
        // object.
        const QString script = QString("window.open('%1', '', 'width=300,height=200'); 0").arg(url(path));
        user.call("Runtime.evaluate", {{"expression", script}, {"userGesture", true}},
                  attached.result.value("sessionId").toString());
        QString popup;
        // Waits for a pop-up at that address that has finished loading; if several match, the last
        // one listed is taken.
        EXPECT_TRUE(WaitUntil(
            [&] {
                for (const BrowserWindowInfo& w : browser().ListBrowserWindows())
                    if (w.popup && w.address == url(path) && !w.loading) popup = w.id;
                return !popup.isEmpty();
            },
            kBrowserLimitMs));
        return popup;
    }

    std::unique_ptr<LaunchRig> rig;
};

TEST_F(LaunchBrowserTest, ALaunchReturnsAtOnceAndOpensANewWindowListedWithTitleAndAddress) {
    rig->launcher.LaunchAddress(url("/page/First%20Site"));
    // Nothing has reached the browser yet: the launch only queued the work.
    EXPECT_EQ(rig->launcher.pendingLaunches(), 1);
    EXPECT_EQ(server->requestCount("/page/First%20Site"), 0);
    const QString window = rig->waitForLaunch();
    ASSERT_TRUE(waitUntilShown(browser(), window, url("/page/First%20Site")));
    EXPECT_EQ(windowOf(browser(), window)->title, "First Site");
    EXPECT_EQ(rig->control.launchedWindows(), QStringList{window});
    EXPECT_EQ(rig->launcher.lastLaunchedAddress(), url("/page/First%20Site"));
    EXPECT_TRUE(rig->desktopOpened.isEmpty());
}

TEST_F(LaunchBrowserTest, WhileOfflineALaunchGoesAheadOnlyAfterADialAndAsksOnce) {
    QStringList offline;
    bool connects = false;
    // The launch takes the dial path regardless of the real connection.
    rig->launcher.hooks.mustDialFor = [](const QString&) { return true; }; // the check never sees it
    rig->launcher.hooks.launchOffline = [&](const QString& address) {
        offline << address;
        return connects;
    };
    // launchOffline returning false drops the launch: nothing stays queued and the page is never
    // requested.
    rig->launcher.LaunchAddress(url("/page/Declined"));
    EXPECT_EQ(rig->launcher.pendingLaunches(), 0);
    EXPECT_EQ(offline, QStringList{url("/page/Declined")});

    connects = true;
    const QString window = launch("/page/Dialled");
    ASSERT_TRUE(waitUntilShown(browser(), window, url("/page/Dialled")));
    // One offline call for each launch, whether the dial connected or not.
    EXPECT_EQ(offline.size(), 2);
    EXPECT_EQ(server->requestCount("/page/Declined"), 0);
}

TEST_F(LaunchBrowserTest, AWindowThatNeverShowedItsAddressIsClosedAndForgotten) {
    const QString kept = launch("/page/Kept");
    const auto blank = browser().CreateBrowserWindow();
    ASSERT_TRUE(blank);
    // Registered, then dropped before it showed an address: the window is closed and leaves the
    // launched list, and the other window stays.
    rig->control.noteLaunched(*blank);
    rig->control.dropLaunched(*blank);
    EXPECT_EQ(rig->control.launchedWindows(), QStringList{kept});
    EXPECT_FALSE(windowOf(browser(), *blank));
    EXPECT_TRUE(windowOf(browser(), kept));
}

TEST_F(LaunchBrowserTest, AnAddressWithAnAtSignOpensAMailUnlessItBeginsWithHttp) {
    // An "@" without a leading http goes to the desktop as a mailto address and queues nothing in
    // the browser.
    rig->launcher.LaunchAddress("ann@example.org");
    EXPECT_EQ(rig->desktopOpened, QStringList{"mailto:ann@example.org"});
    EXPECT_EQ(rig->launcher.pendingLaunches(), 0);

    // This address begins with http, so the "@" inside it opens a page, not a mail.
    const QString window = launch("/page/user@host");
    EXPECT_EQ(windowOf(browser(), window)->title, "user@host");
    EXPECT_EQ(rig->desktopOpened.size(), 1);
}

TEST_F(LaunchBrowserTest, ACardlinkerLaunchesByItsKind) {
    // Kind "1" is a mail: with ccEnabled "1", the cc lines are joined with ", ", so "a\r\nb" gives
    // "cc=a, b".
    CardlinkerRecord mail;
    mail.kind = "1";
    mail.emailAddress = "ann@example.org";
    mail.ccList = "a\r\nb";
    mail.ccEnabled = "1";
    rig->launcher.LaunchCurrent("/x/mail.gif", mail);
    EXPECT_EQ(rig->desktopOpened, QStringList{"mailto:ann@example.org?cc=a, b"});

    // An address the launcher cannot use is told to the user instead of opened.
    mail.emailAddress = "no address";
    rig->launcher.LaunchCurrent("/x/mail.gif", mail);
    EXPECT_EQ(rig->told, QStringList{kNoValidMailAddress});

    std::filesystem::path album;
    rig->launcher.hooks.playAlbum = [&](const std::filesystem::path& file) { album = file; };
    CardlinkerRecord music;
    // Kind "2" hands the launched file to playAlbum.
    music.kind = "2";
    rig->launcher.LaunchCurrent("/x/music.gif", music);
    EXPECT_EQ(album, "/x/music.gif");

    // A record with no kind set launches its site address in the browser.
    CardlinkerRecord site;
    site.siteAddress = url("/page/Kind%20Zero").toStdString();
    rig->launcher.LaunchCurrent("/x/site.gif", site);
    const QString window = rig->waitForLaunch();
    EXPECT_TRUE(waitUntilShown(browser(), window, url("/page/Kind%20Zero")));
}

TEST_F(LaunchBrowserTest, AScriptAddressIsRefusedAndNothingOpens) {
    rig->launcher.LaunchAddress("javascript:alert(1)");
    rig->launcher.LaunchAddress("chrome://settings");
    // Refused launches still leave the queue, so the test waits for it to empty before checking
    // that nothing opened anywhere.
    EXPECT_TRUE(WaitUntil([&] { return rig->launcher.pendingLaunches() == 0; }, kBrowserLimitMs));
    EXPECT_TRUE(rig->openedWindows.isEmpty());
    EXPECT_TRUE(rig->control.launchedWindows().isEmpty());
    EXPECT_TRUE(rig->desktopOpened.isEmpty());
}

TEST_F(LaunchBrowserTest, ThePopupCloserClosesPopupsButSparesTheProgramsOwn) {
    const QString opener = launch("/page/Opener");
    const QString advert = openPopup(opener, "/page/Advert");
    // A pop-up showing the program's own notice page, which the closer must spare.
    const QString own = openPopup(opener, "/page/Cardlinker%20Notice");
    ASSERT_FALSE(advert.isEmpty());
    ASSERT_FALSE(own.isEmpty());
    rig->control.ClosePopupWindows();
    EXPECT_TRUE(WaitUntil([&] { return !windowOf(browser(), advert); }, kBrowserLimitMs));
    EXPECT_TRUE(windowOf(browser(), own));
    EXPECT_TRUE(windowOf(browser(), opener));
}

TEST_F(LaunchBrowserTest, TheAutoClosingTimerClosesAPopupOnItsOwn) {
    // The closer is declared ready, so the timer's passes act at once.
    rig->control.popupCloserReady = [] { return true; };
    const QString opener = launch("/page/Opener%20Two");
    const QString advert = openPopup(opener, "/page/Advert%20Two");
    ASSERT_FALSE(advert.isEmpty());
    // Switched on once the pop-up is seen: a pass before that could close it while the test looks for it.
    rig->control.setAutoClosePopups(true);
    EXPECT_TRUE(WaitUntil([&] { return !windowOf(browser(), advert); }, kBrowserLimitMs));
    EXPECT_TRUE(windowOf(browser(), opener));
    rig->control.setAutoClosePopups(false);
}

TEST_F(LaunchBrowserTest, ACardlinkerWithARefreshIntervalReloadsItsWindowButNeverWhileItLoads) {
    // A 1 second interval must bring at least three requests for the page.
    const QString window = launch("/page/Refreshed", 1);
    ASSERT_EQ(rig->control.refreshedWindows(), QStringList{window});
    EXPECT_TRUE(WaitUntil([] { return server->requestCount("/page/Refreshed") >= 3; }, kBrowserLimitMs));

    // A page that has not come yet is not asked for again.
    ASSERT_TRUE(browser().Navigate(window, url("/slow/Held")));
    ASSERT_TRUE(WaitUntil([] { return server->requestCount("/slow/Held") == 1; }, kBrowserLimitMs));
    ProcessMessagesFor(3, 500);
    // Still one request after the event loop ran for a while: no reload was made over a page still
    // loading.
    EXPECT_EQ(server->requestCount("/slow/Held"), 1);
    server->releaseSlowPages();
    EXPECT_TRUE(WaitUntil([] { return server->requestCount("/slow/Held") >= 2; }, kBrowserLimitMs));

    // Closed while the hub shows: the timer stops.
    ASSERT_TRUE(browser().CloseBrowserWindow(window));
    EXPECT_TRUE(WaitUntil([&] { return rig->control.refreshedWindows().isEmpty(); }, kBrowserLimitMs));
}

TEST_F(LaunchBrowserTest, ARefreshTimerOfAClosedWindowKeepsRunningWhileTheHubIsHidden) {
    const QString window = launch("/page/Hidden%20Hub");
    rig->control.StartRefresh(200, window);
    // While the hub is hidden, the closed window stays listed; showing it again stops the timer.
    rig->hubVisible = false;
    ASSERT_TRUE(browser().CloseBrowserWindow(window));
    ASSERT_TRUE(WaitUntil([&] { return !windowOf(browser(), window); }, kBrowserLimitMs));
    ProcessMessagesFor(1, 0);
    EXPECT_EQ(rig->control.refreshedWindows(), QStringList{window});
    rig->hubVisible = true;
    EXPECT_TRUE(WaitUntil([&] { return rig->control.refreshedWindows().isEmpty(); }, kBrowserLimitMs));
}

TEST_F(LaunchBrowserTest, CloseAllClosesOnlyTheWindowsTheProgramOpened) {
    // A window the user made is not launched by the program, so CloseLaunchedBrowserWindows must
    // leave it.
    const auto users = browser().CreateBrowserWindow();
    ASSERT_TRUE(users);
    ASSERT_TRUE(browser().Navigate(*users, url("/page/Users%20Own")));
    const QString first = launch("/page/Ours%20One");
    const QString second = launch("/page/Ours%20Two");
    rig->control.CloseLaunchedBrowserWindows();
    EXPECT_TRUE(rig->control.launchedWindows().isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return !windowOf(browser(), first) && !windowOf(browser(), second); }, kBrowserLimitMs));
    EXPECT_TRUE(windowOf(browser(), *users));
}

TEST_F(LaunchBrowserTest, ALinkPageShowsMarkupFromTheCardlinkerAsText) {
    test::TempDir html;
    // Markup in the name and lines must appear as text: the title shows the name as given, not a
    // title set by the script.
    const QString name = "<script>document.title='owned'</script>\"Q\"";
    const QString lines = "<script>document.title='owned'</script>\n" + url("/page/Linked");
    const auto page = WriteLinkPage(html.path(), name, lines, LinkPageOptions{});
    ASSERT_TRUE(page);
    rig->launcher.ShowLocalPage(*page);
    const QString window = rig->waitForLaunch();
    // The file URL fully encoded, as the browser reports the page address.
    const QString address = QUrl::fromLocalFile(QString::fromStdString(page->string())).toString(QUrl::FullyEncoded);
    ASSERT_TRUE(waitUntilShown(browser(), window, address));
    EXPECT_EQ(windowOf(browser(), window)->title, name + " link page");
}

TEST_F(LaunchBrowserTest, WithoutAControllableBrowserTheDesktopOpensTheAddress) {
    test::TempDir settings;
    ChromiumOptions options = test::testOptions(settings.path());
    // The search path points at an empty folder, so no browser program is found.
    options.searchPath = QString::fromStdString(settings.path().string()); // no browser program there
    ChromiumBrowser none(options);
    LaunchRig alone(none);
    alone.launcher.LaunchAddress(url("/page/Desktop"));
    EXPECT_TRUE(WaitUntil([&] { return alone.launcher.pendingLaunches() == 0; }, kBrowserLimitMs));
    EXPECT_EQ(alone.desktopOpened, QStringList{url("/page/Desktop")});
    // One launch is recorded with an empty window id, and the address goes to the desktop.
    EXPECT_EQ(alone.openedWindows, QStringList{QString()});
}

} // namespace
} // namespace cl

namespace cl {
namespace {

TEST(LaunchingShutdown, AHeadlessBrowserEndsWithTheProgram) {
    // Keeps the headless variable's earlier value, or its absence, and restores it at the end.
    const std::optional<QByteArray> saved = qEnvironmentVariableIsSet(kHeadlessBrowserVariable)
                                                ? std::optional(qgetenv(kHeadlessBrowserVariable))
                                                : std::nullopt;
    qputenv(kHeadlessBrowserVariable, "1");
    test::TempDir home;
    DataFolders folders;
    folders.SettingsFolder = home / "Settings";
    folders.CollectionsRoot = home / "Collections";
    std::filesystem::create_directories(folders.SettingsFolder);
    Settings settings;
    RecordFileReader reader{test::testKeys()};
    {
        Launching launching(settings, folders, reader);
        ASSERT_FALSE(launching.browser().BrowserProgramPath().isEmpty()) << test::kMissingBrowser;
        ASSERT_TRUE(launching.browser().CreateBrowserWindow());
        EXPECT_FALSE(launching.browser().FirstRunningBrowser().isEmpty());

        // Runs before the inner scope ends, so the shutdown step is what stops the browser.
        launching.atShutdown();
    }
    // A later run of the program finds no browser left on its profile.
    RecordFileReader laterReader{test::testKeys()};
    Launching later(settings, folders, laterReader);
    EXPECT_TRUE(later.browser().FirstRunningBrowser().isEmpty());
    // Ends any process left on the profile, so none stays behind after the test.
    EndProcessesUsingProfile(BrowserProfileFolder(folders.SettingsFolder), ChromiumBrowser::kEndLimitMs);
    if (saved)
        qputenv(kHeadlessBrowserVariable, *saved);
    else
        qunsetenv(kHeadlessBrowserVariable);
}

} // namespace
} // namespace cl
