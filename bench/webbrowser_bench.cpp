// Opening an address in a new browser window, against a minimal DevTools client doing the same in
// the same run on the same browser:
//   open/ours   ChromiumBrowser::CreateBrowserWindow + Navigate
//   open/raw    Target.createTarget, Target.attachToTarget and Page.navigate on a bare WebSocket
// Each time runs from the call to the moment the page's request reaches a local web server, so
// both stop when the browser starts loading the address. The two alternate within rounds; the
// ratio is the median of the ratios within the rounds. Needs a Chromium-family browser (headless).

#include "BenchCardlinkers.h"
#include "browser/webbrowser/BrowserProfile.h"
#include "browser/webbrowser/ChromiumBrowser.h"
#include "browser/webbrowser/PumpedWait.h"
#include "LocalHttpServer.h"
#include "RawDevToolsClient.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>

using namespace cl;
using cl::bench::RawDevToolsClient;

namespace {

constexpr int kWarmUpRounds = 2;
constexpr int kRounds = 21;
constexpr int kLimitMs = 30000;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchFolder settings("cardlinker-webbrowser-bench");
    ChromiumBrowser browser(bench::headlessBrowserIn(settings.path()));
    test::LocalHttpServer server;

    bench::RawDevToolsClient raw;
    if (!bench::startAndJoin(browser, settings.path(), raw)) return 1;

    std::vector<double> ours, bare, ratios;
    for (int round = 0; round < kWarmUpRounds + kRounds; ++round) {
        const QString ourPath = QStringLiteral("/page/ours-%1").arg(round);
        const QString rawPath = QStringLiteral("/page/raw-%1").arg(round);
        QString ourWindow, rawWindow;
        const auto measureOurs = [&] {
            return bench::untilRequested(server, ourPath, kLimitMs, [&] {
                ourWindow = browser.CreateBrowserWindow().value_or(QString());
                browser.Navigate(ourWindow, server.url(ourPath));
            });
        };
        const auto measureRaw = [&] {
            return bench::untilRequested(server, rawPath, kLimitMs, [&] {
                rawWindow = bench::openInNewTarget(raw, server.url(rawPath));
            });
        };
        // Every other round the other goes first, so that neither always meets a busier browser.
        double ourTime = 0, rawTime = 0;
        if (round % 2 == 0) {
            ourTime = measureOurs();
            rawTime = measureRaw();
        } else {
            rawTime = measureRaw();
            ourTime = measureOurs();
        }
        browser.CloseBrowserWindow(ourWindow);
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

    std::printf("%-10s %10s %10s %10s\n", "workload", "median ms", "min ms", "max ms");
    for (const auto& [name, times] : {std::pair("open/ours", ours), std::pair("open/raw", bare)})
        std::printf("%-10s %10.1f %10.1f %10.1f\n", name, median(times),
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()));
    std::printf("ratio ours / raw: %.2f (target <= 1.5)\n", median(ratios));
    return 0;
}
