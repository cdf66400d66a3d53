// Opening a preview window on 1,000 cardlinkers, against the floor of that work: decoding the 1,000
// banners and scaling them to thumbnails, in the same process and the same run.
//   open/window   PreviewWindows::OpenPreview: listing, records, rendering, layout, progress window
//   open/floor    QImage decoding of every banner plus the canvas and the filtered scaling
// The two run in rounds, one after the other; the ratio is the median of the ratios within the
// rounds. The memory line is the growth of the process by the first opening (later rounds reuse
// the memory that the first one freed, so they show no growth).

#include "BenchCardlinkers.h"
#include "BenchRounds.h"
#include "collections/preview/PreviewWindow.h"
#include "collections/preview/PreviewWindows.h"
#include "collections/preview/ThumbnailRendering.h"
#include "core/Settings.h"
#include "document/InstallationKeys.h"
#include "document/PasswordStore.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace cl;
using cl::bench::median;

namespace {

constexpr int kFiles = 1000;
constexpr int kRounds = 7;

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

template <typename Work> double milliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Decoding and scaling alone: what any thumbnail view of these files must do.
size_t decodeAndScale(const QString& folder, const Settings& settings) {
    const PreviewMetrics m =
        previewMetrics(previewSizeFromSetting(settings.previewSize), previewModeFromSetting(settings.previewMode));
    size_t done = 0;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.gif")}, QDir::Files, QDir::Name)) {
        const QImage picture(folder + name, "GIF");
        const QImage thumbnail = filteredRescale(bannerCanvas(picture, true), {m.thumbnailWidth, m.pictureHeight},
                                                 ScaleFilter::Hermite);
        done += thumbnail.isNull() ? 0 : 1;
    }
    return done;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const InstallationKeys keys = InstallationKeys::loadDefault();
    const FieldCipher cipher(keys.recordKey);

    BenchFolder home("cardlinker-preview-bench");
    const fs::path data = home.path() / "Cardlinkers";
    const fs::path collection = data / "Collections" / "Thousand";
    fs::create_directories(collection);
    fs::create_directories(home.path() / "Settings");
    std::printf("writing %d cardlinkers ...\n", kFiles);
    WriteRealisticCardlinkers(collection, kFiles, cipher);

    Settings settings; // "Medium" and "Mixed", the defaults
    PasswordStore passwords(keys, home.path() / "Passwords", {data / "Collections"});
    RecordFileReader reader(keys);
    const QString folder = QString::fromStdString(collection.string()) + QLatin1Char('/');

    std::vector<double> ratios, windowTimes, floorTimes;
    double firstGrowth = 0;
    for (int round = 0; round < kRounds + 1; ++round) {
        // A fresh manager each round: nothing is cached between openings.
        PreviewWindows previews(PreviewSetup{settings, StoreFolders::below(QString::fromStdString(data.string())),
                                             passwords, reader, home.path() / "Settings", QString()});
        const double before = residentMegabytes();
        PreviewWindow* window = nullptr;
        const double open = milliseconds([&] { window = previews.OpenPreview(folder); });
        const double after = residentMegabytes();
        if (!window) {
            std::fprintf(stderr, "the preview window did not open\n");
            return 1;
        }
        previews.CloseAllPreviews();
        size_t scaled = 0;
        const double floor = milliseconds([&] { scaled = decodeAndScale(folder, settings); });
        if (scaled != static_cast<size_t>(kFiles)) {
            std::fprintf(stderr, "only %zu of %d banners decoded\n", scaled, kFiles);
            return 1;
        }
        if (round == 0) {
            firstGrowth = after - before;
            continue; // warm-up
        }
        windowTimes.push_back(open);
        floorTimes.push_back(floor);
        ratios.push_back(open / floor);
    }
    std::printf("%-14s %10s\n", "workload", "median ms");
    std::printf("%-14s %10.1f\n", "open/window", median(windowTimes));
    std::printf("%-14s %10.1f\n", "open/floor", median(floorTimes));
    std::printf("ratio window / floor: %.2f (target <= 1.5)\n", median(ratios));
    std::printf("memory of the open window: %.1f MB (target < 64 MB)\n", firstGrowth);
    return 0;
}
