#pragma once
// A browser of the program's kind on a profile in a temporary settings folder, ended with the
// object; and waits on what the browser reports. The browser runs headless unless the environment
// variable CARDLINKER_BROWSER_HEADLESS is "0" (then it needs a display, e.g. under xvfb-run).

#include "browser/webbrowser/BrowserProfile.h"
#include "browser/webbrowser/ChromiumBrowser.h"
#include "LocalHttpServer.h"
#include "browser/webbrowser/PumpedWait.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace cl::test {

inline constexpr int kBrowserLimitMs = 30000;
inline constexpr char kMissingBrowser[] =
    "no Chromium-family browser found on the PATH: install the Debian package chromium";

inline ChromiumOptions testOptions(const std::filesystem::path& settingsFolder) {
    return {.programChoice = {},
            .searchPath = qEnvironmentVariable("PATH"),
            .profileFolder = BrowserProfileFolder(settingsFolder),
            .headless = qEnvironmentVariable(kHeadlessBrowserVariable) != QLatin1String("0")};
}

struct BrowserUnderTest {
    BrowserUnderTest() : options(testOptions(settings.path())) { restart(); }
    ~BrowserUnderTest() {
        if (browser) browser->CloseBrowser();
        EndProcessesUsingProfile(options.profileFolder, ChromiumBrowser::kEndLimitMs);
    }
    // A new object for the same profile, as a later run of the program makes it.
    void restart() {
        browser.reset();
        browser = std::make_unique<ChromiumBrowser>(options);
    }

    TempDir settings;
    ChromiumOptions options;
    std::unique_ptr<ChromiumBrowser> browser;
};

// One browser and one local web server for a whole suite of tests that only add windows.
class SharedBrowserSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        shared = new BrowserUnderTest;
        server = new LocalHttpServer;
    }
    static void TearDownTestSuite() {
        delete shared;
        delete server;
        shared = nullptr;
        server = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(browser().BrowserProgramPath().isEmpty()) << kMissingBrowser; }

    static ChromiumBrowser& browser() { return *shared->browser; }
    static QString url(const QString& path) { return server->url(path); }

    static inline BrowserUnderTest* shared = nullptr;
    static inline LocalHttpServer* server = nullptr;
};

inline std::optional<BrowserWindowInfo> windowOf(WebBrowser& browser, const QString& id) {
    for (const BrowserWindowInfo& window : browser.ListBrowserWindows())
        if (window.id == id) return window;
    return std::nullopt;
}

inline bool waitForWindow(WebBrowser& browser, const QString& id,
                          const std::function<bool(const BrowserWindowInfo&)>& wanted) {
    return WaitUntil(
        [&] {
            const auto window = windowOf(browser, id);
            return window && wanted(*window);
        },
        kBrowserLimitMs);
}

inline bool waitUntilShown(WebBrowser& browser, const QString& id, const QString& address) {
    return waitForWindow(browser, id,
                         [&](const BrowserWindowInfo& w) { return w.address == address && !w.loading; });
}

} // namespace cl::test
