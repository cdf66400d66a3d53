// An Auto Surf step against the launch of an address into the same running browser, and the CPU
// time of a program that surfs between two steps:
//   step/ours    one step of the step timer (the next cardlinker read, the surf window looked up,
//                pop-ups closed, the address navigated), from the tick until the local web server
//                sees the page's request
//   step/launch  Launcher::LaunchAddress of an address into the running browser's window, timed
//                the same way
//   idle         the process's CPU time over a minute while Auto Surf waits for its next step
//                (real timers, one step every two minutes), as a share of one core
// The first two alternate within rounds; the ratio is the median of the ratios within the rounds.
// Needs a Chromium-family browser (headless).

#include "BenchCardlinkers.h"
#include "BenchRounds.h"
#include "browser/autosurf/AutoSurf.h"
#include "browser/launch/Launcher.h"
#include "browser/launch/WindowControl.h"
#include "browser/webbrowser/BrowserProfile.h"
#include "browser/webbrowser/ChromiumBrowser.h"
#include "browser/webbrowser/PumpedWait.h"
#include "collections/store/FileFacts.h"
#include "collections/store/UserDialogs.h"
#include "core/Settings.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"
#include "document/FieldCipher.h"
#include "document/InstallationKeys.h"
#include "LocalHttpServer.h"
#include "RawDevToolsClient.h"

#include <QApplication>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace cl;

namespace {

constexpr int kWarmUpRounds = 2;
constexpr int kLimitMs = 30000;
constexpr int kIdleSeconds = 60;

class QuietDialogs final : public UserDialogs {
public:
    QString ask(const QString& text, const QStringList&, Alignment) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return answer::OK;
    }
};

// Realistic cardlinkers whose sites are pages of the local server.
void saveCardlinker(const std::filesystem::path& file, const QString& address, const FieldCipher& cipher,
                    std::mt19937& rng, int n) {
    CardlinkerRecord record = realisticRecord(rng, n);
    record.siteAddress = address.toStdString();
    record.kind = "0";
    record.linkPage.clear();
    writeFile(file, cardlinkerFile(EncodeGif(banner(rng, 0.3)), std::move(record), cipher));
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = bench::parseRounds(argc, argv, 21);
    if (rounds <= 0) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    appState().flags.startupComplete = true;
    BenchFolder data("cardlinker-autosurf-bench");
    ChromiumBrowser browser(bench::headlessBrowserIn(data.path()));
    test::LocalHttpServer server;
    const auto keys = InstallationKeys::load(InstallationKeys::defaultFile());
    if (!keys) {
        std::fprintf(stderr, "no installation keys\n");
        return 1;
    }
    const FieldCipher cipher(keys->recordKey);
    const auto collection = data.path() / "Collections" / "Bench";
    std::filesystem::create_directories(collection);
    const int steps = kWarmUpRounds + rounds + 1; // the first step only opens the surf window
    std::mt19937 rng(20261214);
    for (int i = 0; i < steps; ++i)
        saveCardlinker(collection /
                           QStringLiteral("Site %1.gif").arg(i, 3, 10, QLatin1Char('0')).toStdString(),
                       server.url(QStringLiteral("/page/step-%1").arg(i)), cipher, rng, i);

    Settings settings;
    settings.NewBrowserWindow = "No";
    settings.waitUntilBrowserDone = "No";
    settings.autoShowResetTime = "No";
    settings.silentMode = "Yes";
    BrowserWindowControl control(browser);
    Launcher launcher(browser, settings, control);
    launcher.hooks.playSound = [](const QString&) {};
    launcher.hooks.openOnDesktop = [](const QUrl&) { return false; };
    RecordFileReader reader(*keys);
    QuietDialogs dialogs;
    std::map<std::string, HandFiredTimer*> timers;
    AutoSurf surf({settings,
                   browser,
                   control,
                   reader,
                   dialogs,
                   QString::fromStdString((data.path() / "Collections").string()),
                   [](int) { return std::vector<std::string>{"Bench"}; },
                   nullptr,
                   {},
                   nullptr,
                   [&timers](const char* name, Repeat repeat) {
                       auto timer = std::make_unique<HandFiredTimer>(repeat);
                       timers[name] = timer.get();
                       return timer;
                   }});
    const auto step = [&] {
        timers.at("period")->fire();
        timers.at("step")->fire();
    };

    surf.SelectAutoSurfChannel(1);
    if (bench::untilRequested(server, QStringLiteral("/page/step-0"), kLimitMs, step) < 0) {
        std::fprintf(stderr, "no browser to measure: install the Debian package chromium\n");
        browser.CloseBrowser();
        return 1;
    }

    std::vector<double> ours, launches, ratios;
    for (int round = 0; round < kWarmUpRounds + rounds; ++round) {
        const QString stepPath = QStringLiteral("/page/step-%1").arg(round + 1);
        const QString launchPath = QStringLiteral("/page/launch-%1").arg(round);
        const auto measureStep = [&] { return bench::untilRequested(server, stepPath, kLimitMs, step); };
        const auto measureLaunch = [&] {
            return bench::untilRequested(server, launchPath, kLimitMs,
                                         [&] { launcher.LaunchAddress(server.url(launchPath)); });
        };
        double stepTime = 0, launchTime = 0;
        if (round % 2 == 0) {
            stepTime = measureStep();
            launchTime = measureLaunch();
        } else {
            launchTime = measureLaunch();
            stepTime = measureStep();
        }
        WaitUntil([&] { return launcher.pendingLaunches() == 0; }, kLimitMs);
        if (stepTime < 0 || launchTime < 0) {
            std::fprintf(stderr, "round %d: the page was not requested\n", round);
            browser.CloseBrowser();
            return 1;
        }
        if (round < kWarmUpRounds) continue;
        ours.push_back(stepTime);
        launches.push_back(launchTime);
        ratios.push_back(stepTime / launchTime);
    }
    surf.StopAutoSurf();

    // Between two steps with the program's own timers: a step every two minutes, a minute looked at.
    settings.autoShowInterval = 120 * 1000;
    AutoSurf idleSurf({settings, browser, control, reader, dialogs,
                       QString::fromStdString((data.path() / "Collections").string()),
                       [](int) { return std::vector<std::string>{"Bench"}; },
                       nullptr,
                       {}});
    idleSurf.SelectAutoSurfChannel(1);
    ProcessMessagesFor(3, 0); // the first site opens
    const double cpuBefore = cpuSeconds();
    ProcessMessagesFor(kIdleSeconds, 0);
    const double idleShare = (cpuSeconds() - cpuBefore) / kIdleSeconds * 100.0;
    idleSurf.StopAutoSurf();
    browser.CloseBrowser();

    std::printf("%-12s %10s %10s %10s\n", "workload", "median ms", "min ms", "max ms");
    for (const auto& [name, times] : {std::pair("step/ours", ours), std::pair("step/launch", launches)})
        std::printf("%-12s %10.1f %10.1f %10.1f\n", name, bench::median(times),
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()));
    std::printf("ratio step / launch: %.2f (target <= 1.5)\n", bench::median(ratios));
    std::printf("idle between steps: %.2f%% of a core over %d s (target < 1%%)\n", idleShare, kIdleSeconds);
    return 0;
}
