// A launch, from the call to the moment the browser starts loading the address (its request reaches
// a local web server), against a minimal DevTools client doing Target.createTarget plus
// Page.navigate on the same browser in the same run:
//   launch/ours  Launcher::LaunchAddress (new window), the interface's own path
//   launch/raw   Target.createTarget, Target.attachToTarget and Page.navigate on a bare WebSocket
// The two alternate within rounds; the ratio is the median of the ratios within the rounds. Needs a
// Chromium-family browser (headless).

#include "BenchCardlinkers.h"
#include "BenchRounds.h"
#include "LocalHttpServer.h"
#include "RawDevToolsClient.h"
#include "browser/launch/Launcher.h"
#include "browser/launch/WindowControl.h"
#include "browser/webbrowser/BrowserProfile.h"
#include "browser/webbrowser/ChromiumBrowser.h"
#include "browser/webbrowser/PumpedWait.h"
#include "core/Settings.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>

using namespace cl;
using cl::bench::RawDevToolsClient;

namespace {

constexpr int kWarmUpRounds = 2;
constexpr int kLimitMs = 30000;

} // namespace

int main(int argc, char** argv) {
    const int rounds = bench::parseRounds(argc, argv, 21);
    if (rounds <= 0) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchFolder settingsFolder("cardlinker-launch-bench");
    ChromiumBrowser browser(bench::headlessBrowserIn(settingsFolder.path()));
    Settings settings;
    settings.NewBrowserWindow = "Yes";
    BrowserWindowControl control(browser);
    Launcher launcher(browser, settings, control);
    launcher.hooks.playSound = [](const QString&) {};
    launcher.hooks.openOnDesktop = [](const QUrl&) { return false; };
    test::LocalHttpServer server;

    bench::RawDevToolsClient raw;
    if (!bench::startAndJoin(browser, settingsFolder.path(), raw)) return 1;

    std::vector<double> ours, bare, ratios;
    for (int round = 0; round < kWarmUpRounds + rounds; ++round) {
        const QString ourPath = QStringLiteral("/page/launch-%1").arg(round);
        const QString rawPath = QStringLiteral("/page/raw-%1").arg(round);
        QString rawWindow;
        const auto measureOurs = [&] {
            return bench::untilRequested(server, ourPath, kLimitMs, [&] { launcher.LaunchAddress(server.url(ourPath)); });
        };
        const auto measureRaw = [&] {
            return bench::untilRequested(server, rawPath, kLimitMs, [&] {
                rawWindow = bench::openInNewTarget(raw, server.url(rawPath));
            });
        };
        double ourTime = 0, rawTime = 0;
        if (round % 2 == 0) {
            ourTime = measureOurs();
            rawTime = measureRaw();
        } else {
            rawTime = measureRaw();
            ourTime = measureOurs();
        }
        WaitUntil([&] { return launcher.pendingLaunches() == 0; }, kLimitMs);
        control.CloseLaunchedBrowserWindows();
        raw.call("Target.closeTarget", {{"targetId", rawWindow}});
        if (ourTime < 0 || rawTime < 0) {
            std::fprintf(stderr, "round %d: the page was not requested\n", round);
            browser.CloseBrowser();
            return 1;
        }
        if (round < kWarmUpRounds) continue;
        ours.push_back(ourTime);
        bare.push_back(rawTime);
        ratios.push_back(ourTime / rawTime);
    }
    browser.CloseBrowser();

    std::printf("%-12s %10s %10s %10s\n", "workload", "median ms", "min ms", "max ms");
    for (const auto& [name, times] : {std::pair("launch/ours", ours), std::pair("launch/raw", bare)})
        std::printf("%-12s %10.1f %10.1f %10.1f\n", name, bench::median(times),
                    *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
    std::printf("ratio ours / raw: %.2f (target <= 1.5)\n", bench::median(ratios));
    return 0;
}
