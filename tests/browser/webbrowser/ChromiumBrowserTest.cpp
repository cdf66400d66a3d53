/*
 * Drives a real Chromium-family browser through WebBrowser and ChromiumBrowser against pages from
 * LocalHttpServer, checking window listing, navigation, refresh, closing, focus, reattachment
 * after a restart, recovery after a kill, and the fall back to the desktop when no browser can be
 * controlled. The fixture's tests share one browser and only add windows to it. Tests that
 * restart, kill or close the browser build their own BrowserUnderTest with its own profile folder.
 * When a test must act as the user would, it opens a second DevToolsConnection on the port read
 * from the profile's port file. Waits poll with WaitUntil or waitUntilShown, bounded by
 * kBrowserLimitMs, and the last two tests check option building and DevToolsConnection alone.
 */
#include "BrowserUnderTest.h"
#include "LocalHttpServer.h"

#include "browser/webbrowser/DevToolsConnection.h"
#include "browser/webbrowser/OpenAddress.h"
#include "core/DataFolders.h"
#include "core/Settings.h"

#include <QDesktopServices>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace cl {
namespace {

using test::BrowserUnderTest;
using test::kBrowserLimitMs;
using test::waitForWindow;
using test::waitUntilShown;
using test::windowOf;

// One browser for the tests that only add windows; the tests that end or restart it have their own.
class ChromiumBrowserTest : public test::SharedBrowserSuite {
protected:
    // A new window showing the page, loaded.
    static QString openPage(WebBrowser& b, const QString& path) {
        // EXPECT is used instead of ASSERT because Google Test's ASSERT only works in functions
        // returning void; a failed creation returns an empty id, so callers see an empty string.
        const auto window = b.CreateBrowserWindow();
        EXPECT_TRUE(window);
        if (!window) return {};
        EXPECT_TRUE(b.Navigate(*window, url(path)));
        EXPECT_TRUE(waitUntilShown(b, *window, url(path))) << path.toStdString();
        return *window;
    }
};

TEST_F(ChromiumBrowserTest, ANewWindowIsListedWithTheAddressAndTitleOfItsPage) {
    const auto window = browser().CreateBrowserWindow();
    ASSERT_TRUE(window);
    // A window that has not been navigated yet reports about:blank.
    const auto blank = windowOf(browser(), *window);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->address, "about:blank");

    // The path holds percent escapes and HTML-special characters; the server decodes the name and
    // HTML-escapes it into the title, so the title expected below checks that the listing gives
    // back the plain text.
    const QString path = "/page/Caf%C3%A9%20%3Cb%3E%22%7C%7Cx%7Cx%7C%20%E6%97%A5%E6%9C%AC";
    ASSERT_TRUE(browser().Navigate(*window, url(path)));
    ASSERT_TRUE(waitUntilShown(browser(), *window, url(path)));
    const auto shown = windowOf(browser(), *window);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, QString::fromUtf8("Café <b>\"||x|x| 日本"));
    // A window made by CreateBrowserWindow is not a popup, and once its page is shown it is no
    // longer loading.
    EXPECT_FALSE(shown->popup);
    EXPECT_FALSE(shown->loading);
}

TEST_F(ChromiumBrowserTest, APageOpenedByAnotherPageIsAPopup) {
    const QString opener = openPage(browser(), "/page/Opener");
    // The page opens the pop-up as a click would (a pop-up blocker stops pages opening one unasked).
    DevToolsConnection user;
    // ReadPortFile gives the DevTools endpoint the shared browser wrote into its profile folder;
    // this separate connection sends the page's commands, so the browser under test is only
    // observed.
    ASSERT_TRUE(user.open(*ReadPortFile(shared->options.profileFolder), kBrowserLimitMs));
    // With flatten, the session is driven over this same connection by passing the returned
    // sessionId with each command, as Runtime.evaluate does below.
    const DevToolsReply attached =
        user.call("Target.attachToTarget", {{"targetId", opener}, {"flatten", true}});
    ASSERT_TRUE(attached.ok()) << attached.error.toStdString();
    const QString script =
        QString("window.open('%1', '', 'width=300,height=200'); 0").arg(url("/page/Child"));
    const DevToolsReply opened =
        user.call("Runtime.evaluate", {{"expression", script}, {"userGesture", true}},
                  attached.result.value("sessionId").toString());
    ASSERT_TRUE(opened.ok()) << opened.error.toStdString();

    // Both address and title must match, so a child that has not finished loading is not taken.
    std::optional<BrowserWindowInfo> child;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const auto& w : browser().ListBrowserWindows())
                if (w.address == url("/page/Child") && w.title == "Child") child = w;
            return child.has_value();
        },
        kBrowserLimitMs));
    // Only the window opened by the page is a popup; its opener stays a normal window.
    EXPECT_TRUE(child->popup);
    EXPECT_FALSE(windowOf(browser(), opener)->popup);
}

TEST_F(ChromiumBrowserTest, RefreshLoadsThePageAgainFromTheServer) {
    const QString window = openPage(browser(), "/page/Counted");
    // The count is exactly one after opening, so a second request can only come from the refresh;
    // the server sends Cache-Control: no-store, so the reload has to reach it.
    ASSERT_EQ(server->requestCount("/page/Counted"), 1);
    ASSERT_TRUE(browser().RefreshWindow(window));
    EXPECT_TRUE(WaitUntil([] { return server->requestCount("/page/Counted") == 2; }, kBrowserLimitMs));
    EXPECT_TRUE(waitUntilShown(browser(), window, url("/page/Counted")));
}

TEST_F(ChromiumBrowserTest, AWindowIsLoadingUntilItsSlowPageHasCome) {
    const QString window = openPage(browser(), "/page/Before");
    // The server holds /slow/ requests without answering until releaseSlowPages is called.
    ASSERT_TRUE(browser().Navigate(window, url("/slow/Late")));
    // The server holds the answer: the window must be loading now.
    ASSERT_TRUE(WaitUntil([] { return server->requestCount("/slow/Late") == 1; }, kBrowserLimitMs));
    const auto waiting = windowOf(browser(), window);
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->loading);

    // Releasing answers the held socket, and the window then finishes with the page titled Late.
    server->releaseSlowPages();
    EXPECT_TRUE(waitForWindow(browser(), window,
                              [](const BrowserWindowInfo& w) { return !w.loading && w.title == "Late"; }));
}

TEST_F(ChromiumBrowserTest, AClosedWindowLeavesTheListAndCommandsToItFailQuietly) {
    const QString window = openPage(browser(), "/page/Closing");
    // After the window has left the list, every command on its old id returns false.
    ASSERT_TRUE(browser().CloseBrowserWindow(window));
    ASSERT_TRUE(WaitUntil([&] { return !windowOf(browser(), window); }, kBrowserLimitMs));
    EXPECT_FALSE(browser().Navigate(window, url("/page/Again")));
    EXPECT_FALSE(browser().RefreshWindow(window));
    EXPECT_FALSE(browser().BringToFront(window));
    EXPECT_FALSE(browser().CloseBrowserWindow(window));
    // The refused Navigate never sent a request to the server.
    EXPECT_EQ(server->requestCount("/page/Again"), 0);
}

TEST_F(ChromiumBrowserTest, ScriptAddressesAreNotRunInTheWindow) {
    const QString window = openPage(browser(), "/page/Kept");
    // Both javascript: and data: addresses are refused outright, so the page and its title Kept
    // stay as they were.
    EXPECT_FALSE(browser().Navigate(window, "javascript:document.title='Owned'"));
    EXPECT_FALSE(browser().Navigate(window, "data:text/html,<title>Owned</title>"));
    EXPECT_EQ(windowOf(browser(), window)->title, "Kept");
}

TEST_F(ChromiumBrowserTest, TheWindowBroughtToTheFrontComesFirstInTheReport) {
    const QString first = openPage(browser(), "/page/First");
    const QString second = openPage(browser(), "/page/Second");
    // The running browser's name is what each report entry must carry.
    const QString name = browser().FirstRunningBrowser();
    EXPECT_FALSE(name.isEmpty());
    // Each window is brought forward in turn, so the first report entry follows focus and not the
    // order in which windows were made.
    for (const auto& [window, title] : {std::pair(first, "First"), std::pair(second, "Second")}) {
        ASSERT_TRUE(browser().BringToFront(window));
        const auto report = browser().BrowserReport();
        ASSERT_FALSE(report.empty());
        EXPECT_EQ(report.front().title, title);
        EXPECT_EQ(report.front().browserName, name);
        // The report has one entry for each listed window.
        EXPECT_EQ(report.size(), browser().ListBrowserWindows().size());
        // Attaching to the running browser takes that window rather than making one.
        EXPECT_EQ(browser().AttachRunningBrowser(), window);
    }
}

TEST_F(ChromiumBrowserTest, AMinimisedWindowIsRestoredWhenBroughtToTheFront) {
    const QString window = openPage(browser(), "/page/Minimised");
    DevToolsConnection user;
    ASSERT_TRUE(user.open(*ReadPortFile(shared->options.profileFolder), kBrowserLimitMs));
    // Reads the window state from the bounds that Browser.getWindowForTarget returns for the page.
    const auto windowState = [&] {
        const DevToolsReply frame = user.call("Browser.getWindowForTarget", {{"targetId", window}});
        return frame.result.value("bounds").toObject().value("windowState").toString();
    };
    // The windowId of the frame holding the page target is what Browser.setWindowBounds takes to
    // minimise it.
    const QJsonValue frameId =
        user.call("Browser.getWindowForTarget", {{"targetId", window}}).result.value("windowId");
    ASSERT_TRUE(user.call("Browser.setWindowBounds",
                          {{"windowId", frameId}, {"bounds", QJsonObject{{"windowState", "minimized"}}}})
                    .ok());
    // The test waits until the window really is minimised, so BringToFront has something to
    // restore.
    ASSERT_TRUE(WaitUntil([&] { return windowState() == "minimized"; }, kBrowserLimitMs));
    ASSERT_TRUE(browser().BringToFront(window));
    // On failure the state actually reported is printed.
    EXPECT_TRUE(WaitUntil([&] { return windowState() == "normal"; }, kBrowserLimitMs))
        << windowState().toStdString();
}

TEST_F(ChromiumBrowserTest, ALaterRunFindsTheBrowserOfAnEarlierRun) {
    // The test uses its own browser and profile because it restarts and then closes the browser.
    BrowserUnderTest own;
    const QString window = openPage(*own.browser, "/page/Earlier");
    // The empty window of the browser's start became our window: there is no other.
    EXPECT_EQ(own.browser->ListBrowserWindows().size(), 1u);
    // The port file is kept: a new browser process would write its own, so equal contents after
    // the restart show that the earlier browser was found.
    const std::string portFile = test::readFile(own.options.profileFolder / "DevToolsActivePort");

    // Right after restart() the object is not connected, yet the calls that follow still find the
    // running browser and the window from before.
    own.restart();
    EXPECT_FALSE(own.browser->isConnected());
    EXPECT_FALSE(own.browser->FirstRunningBrowser().isEmpty());
    const auto found = windowOf(*own.browser, window);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->address, url("/page/Earlier"));
    EXPECT_EQ(test::readFile(own.options.profileFolder / "DevToolsActivePort"), portFile) << "started anew";

    // CloseBrowser leaves no process using the profile, after which no running browser is found.
    own.browser->CloseBrowser();
    EXPECT_TRUE(ProcessesUsingProfile(own.options.profileFolder).empty());
    EXPECT_TRUE(own.browser->FirstRunningBrowser().isEmpty());
}

TEST_F(ChromiumBrowserTest, AStalePortFileIsNotFollowed) {
    BrowserUnderTest own;
    // Left by a browser that has gone; the port now belongs to another program.
    ASSERT_TRUE(PrepareBrowserProfileFolder(own.options.profileFolder));
    // The port of the test server is used, so the file points at a live program that is not a
    // browser.
    const QUrl other(url("/"));
    test::writeFile(own.options.profileFolder / "DevToolsActivePort",
                    std::to_string(other.port()) +
                        "\n/devtools/browser/0b6c1c36-6d4e-4b53-a1a3-0c3bde1f3c59\n");
    // No browser is found through the stale file, and opening a page still starts a fresh one.
    EXPECT_TRUE(own.browser->FirstRunningBrowser().isEmpty());
    EXPECT_TRUE(own.browser->ListBrowserWindows().empty());
    const QString window = openPage(*own.browser, "/page/Fresh");
    EXPECT_FALSE(window.isEmpty());
    // A WebSocket handshake would reach the server as a GET of this path, so a count of zero shows
    // the stale endpoint was never followed.
    EXPECT_EQ(server->requestCount("/devtools/browser/0b6c1c36-6d4e-4b53-a1a3-0c3bde1f3c59"), 0);
}

TEST_F(ChromiumBrowserTest, AfterTheBrowserWasKilledCallsFailQuietlyAndTheNextOpeningStartsItAgain) {
    BrowserUnderTest own;
    const QString window = openPage(*own.browser, "/page/Doomed");
    // Every process using the profile is killed outright, and the test waits until none is left.
    for (pid_t pid : ProcessesUsingProfile(own.options.profileFolder))
        ::kill(pid, SIGKILL);
    ASSERT_TRUE(
        WaitUntil([&] { return ProcessesUsingProfile(own.options.profileFolder).empty(); }, kBrowserLimitMs));

    // With the browser gone, calls on the old window return empty results or false, without
    // starting it again.
    EXPECT_TRUE(own.browser->ListBrowserWindows().empty());
    EXPECT_FALSE(own.browser->Navigate(window, url("/page/Lost")));
    EXPECT_FALSE(own.browser->RefreshWindow(window));
    EXPECT_TRUE(own.browser->FirstRunningBrowser().isEmpty());
    EXPECT_TRUE(own.browser->BrowserReport().empty());

    // Starting again keeps the interface alive: events are processed during the wait.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    // The old browser is gone, so this opening has to start a new one; the ticker counts only
    // while it runs.
    const OpenedAddress reopened = OpenInNewBrowserWindow(*own.browser, url("/page/Again"));
    ticker.stop();
    ASSERT_TRUE(reopened.opened);
    ASSERT_TRUE(reopened.window);
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(waitUntilShown(*own.browser, *reopened.window, url("/page/Again")));
    // The Navigate made while the browser was dead never reached the server.
    EXPECT_EQ(server->requestCount("/page/Lost"), 0);
}

// Receives what the desktop would open.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    // The addresses handed to the desktop, in the order they came.
    QList<QUrl> opened;
public slots:
    // The slot's name must match the "open" given to setUrlHandler, which calls it by name.
    void open(const QUrl& url) { opened << url; }
};

TEST_F(ChromiumBrowserTest, WithoutAControllableBrowserAddressesOpenWithTheDesktop) {
    // Two ways to have no controllable browser: a program path that does not exist, and a profile
    // folder that is really a regular file.
    test::TempDir settings;
    test::writeFile(settings / "a file", "");
    ChromiumOptions noProgram = test::testOptions(settings.path());
    noProgram.programChoice = QString::fromStdString((settings / "no-such-browser").string());
    ChromiumOptions noProfile = test::testOptions(settings / "a file");
    for (const ChromiumOptions& options : {noProgram, noProfile}) {
        ChromiumBrowser none(options);
        EXPECT_FALSE(none.CreateBrowserWindow());
        EXPECT_FALSE(none.AttachRunningBrowser());
        EXPECT_TRUE(none.ListBrowserWindows().empty());
        EXPECT_TRUE(none.FirstRunningBrowser().isEmpty());

        DesktopOpener desktop;
        // http addresses are routed to this object so no real desktop program opens; the handler
        // is removed again before desktop goes out of scope.
        QDesktopServices::setUrlHandler("http", &desktop, "open");
        const OpenedAddress web = OpenInNewBrowserWindow(none, url("/page/Desktop"));
        // A javascript: address is refused even on the desktop route.
        const OpenedAddress script = OpenInNewBrowserWindow(none, "javascript:alert(1)");
        QDesktopServices::unsetUrlHandler("http");
        EXPECT_TRUE(web.opened);
        EXPECT_FALSE(web.window);
        EXPECT_FALSE(script.opened);
        // Only the web address reached the desktop, and exactly once.
        EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(url("/page/Desktop"))});
    }
    // An options set whose program does not exist gives an empty program path.
    EXPECT_TRUE(ChromiumBrowser(noProgram).BrowserProgramPath().isEmpty());
}

TEST(ChromiumOptionsTest, TheSettingsChooseTheProgramAndTheEnvironmentTheHeadlessMode) {
    Settings settings;
    settings.webBrowserProgram = "brave-browser";
    DataFolders folders;
    folders.SettingsFolder = "/home/someone/Cardlinker/Settings/";
    // The variable's prior state is saved so it can be put back after the loop, including when it
    // was unset.
    const std::optional<QByteArray> saved = qEnvironmentVariableIsSet(kHeadlessBrowserVariable)
                                                ? std::optional(qgetenv(kHeadlessBrowserVariable))
                                                : std::nullopt;
    // "1" and "Yes" turn headless mode on; "0", "No" and the empty string leave it off.
    for (const auto& [value, headless] : {std::pair("1", true), std::pair("Yes", true), std::pair("0", false),
                                          std::pair("No", false), std::pair("", false)}) {
        qputenv(kHeadlessBrowserVariable, value);
        const ChromiumOptions options = ChromiumOptionsFor(settings, folders);
        EXPECT_EQ(options.headless, headless) << value;
        EXPECT_EQ(options.programChoice, "brave-browser");
        // The profile folder is the settings folder with "Browser profile" appended.
        EXPECT_EQ(options.profileFolder, "/home/someone/Cardlinker/Settings/Browser profile");
        EXPECT_EQ(options.searchPath, qEnvironmentVariable("PATH"));
    }
    if (saved)
        qputenv(kHeadlessBrowserVariable, *saved);
    else
        qunsetenv(kHeadlessBrowserVariable);
}

TEST(DevToolsConnectionTest, OnlyABrowserOnThisMachineIsTalkedTo) {
    test::LocalHttpServer notABrowser;
    // The test listens on a free port and then closes it, which leaves a local port where nothing
    // answers.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString unused = QString("ws://127.0.0.1:%1/devtools/browser/x").arg(closed.serverPort());
    closed.close();
    DevToolsConnection connection;
    // The endpoints are a remote host, the wss scheme, the closed local port, and a local HTTP
    // server that is not a browser; every one must be refused.
    for (const QString& endpoint : {QString("ws://example.com:9222/devtools/browser/x"),
                                    QString("wss://127.0.0.1:9222/devtools/browser/x"), unused,
                                    notABrowser.url("/devtools/browser/x").replace("http:", "ws:")}) {
        EXPECT_FALSE(connection.open(QUrl(endpoint), kBrowserLimitMs)) << endpoint.toStdString();
        EXPECT_FALSE(connection.isOpen());
        // A connection that failed to open also fails every call.
        EXPECT_FALSE(connection.call("Browser.getVersion").ok());
    }
}

} // namespace
} // namespace cl

#include "ChromiumBrowserTest.moc"
