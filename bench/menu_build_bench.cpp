// Building the BrowserWindow's menus over 200 collections of 50 cardlinkers each, against merely
// listing those folders, in the same process and the same run.
//   menus/start   what the start does: the whole menu bar, with an entry per collection
//   menus/all     the start, then every collection's menu and "Direct Access..." list made as if
//                 the user had opened each one (10,000 cardlinker entries)
//   menus/read    what of that is reading: the collection folders listed and put in name order
//   list/qt       listing the root and the 200 collection folders (names and types)
//   list/find     `find` over the collections root, a separate process
// The workloads run in rounds, one after the other; each ratio is the median of the ratios within
// the rounds. The first round warms the caches and is not counted.

#include "BenchCardlinkers.h"
#include "browser/menus/BrowserMenus.h"
#include "browser/menus/CollectionFolders.h"
#include "browser/menus/LazyMenu.h"
#include "collections/store/FolderListing.h"
#include "core/DataFolders.h"
#include "core/Settings.h"
#include "document/InstallationKeys.h"

#include <QApplication>
#include <QDirIterator>
#include <QMainWindow>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace fs = std::filesystem;
using namespace cl;

namespace {

constexpr int kCollections = 200;
constexpr int kPerCollection = 50;
constexpr int kRounds = 9;

template <typename Work> double milliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// 10,000 names in 200 folders; every file is a link to one real cardlinker, since the menus read
// names and never contents.
void makeLibrary(const fs::path& root, const fs::path& original, const FieldCipher& cipher) {
    std::mt19937 rng(3);
    writeFile(original, cardlinkerFile(EncodeGif(banner(rng, 0.2)), realisticRecord(rng, 1), cipher));
    for (int c = 0; c < kCollections; ++c) {
        const fs::path folder = root / ("Collection " + std::to_string(c));
        fs::create_directories(folder);
        for (int i = 0; i < kPerCollection; ++i)
            fs::create_hard_link(original, folder / ("Site " + std::to_string(i) + ".gif"));
    }
}

size_t listFolders(const QString& root) {
    size_t names = 0;
    QStringList folders{root};
    for (QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot); it.hasNext();)
        folders << it.next();
    for (const QString& folder : folders)
        for (QDirIterator it(folder, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot); it.hasNext();
             it.next())
            ++names;
    return names;
}

// The menus of a fresh window; with `everything`, each collection's menu is made too. The window
// is closed after the timing: taking menus down is no part of building them.
struct BuiltMenus {
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    BrowserMenus* menus = nullptr;
    size_t entries = 0;
};

void buildMenus(BuiltMenus& built, Settings& settings, const DataFolders& folders, bool everything) {
    built.menus = new BrowserMenus(*built.window, settings, folders);
    built.menus->BuildCollectionMenus();
    for (QAction* collection : built.menus->collectionsMenu()->actions()) {
        auto* menu = qobject_cast<LazyMenu*>(collection->menu());
        if (!menu) continue;
        ++built.entries;
        if (!everything) continue;
        menu->refresh();
        for (QAction* inside : menu->actions())
            if (inside->menu()) built.entries += inside->menu()->actions().size();
    }
}

// What the menus read: every collection folder listed and put in name order.
size_t readFolders(const QString& root) {
    CollectionFolders folders(root, NameCollator(QLocale::system()));
    size_t names = folders.collections().size();
    const QStringList collections = folders.collections();
    for (const QString& name : collections)
        names += folders.contents(root + name + QLatin1Char('/')).files.size();
    return names;
}

bool runFind(const QString& root) {
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    find.start(QStringLiteral("find"), {root});
    return find.waitForFinished(-1) && find.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const InstallationKeys keys = InstallationKeys::loadDefault();
    const FieldCipher cipher(keys.recordKey);

    BenchFolder home("cardlinker-menu-bench");
    DataFolders folders;
    folders.DataRoot = home.path() / "Cardlinkers/";
    folders.CollectionsRoot = folders.DataRoot / "Collections/";
    folders.SettingsFolder = home.path() / "Settings/";
    folders.modulesFolder = home.path() / "Modules/";
    std::printf("writing %d collections of %d cardlinkers ...\n", kCollections, kPerCollection);
    makeLibrary(folders.CollectionsRoot, home.path() / "original.gif", cipher);
    const QString root = QString::fromStdString(folders.CollectionsRoot.string());
    Settings settings;

    const size_t expectedNames = kCollections * (kPerCollection + 1);
    std::vector<double> start, all, reading, listing, find, startRatio, allRatio, findRatio;
    for (int round = 0; round <= kRounds; ++round) {
        size_t names = 0;
        bool found = false;
        BuiltMenus atStart, everything;
        const double s = milliseconds([&] { buildMenus(atStart, settings, folders, false); });
        const double a = milliseconds([&] { buildMenus(everything, settings, folders, true); });
        const size_t startEntries = atStart.entries, allEntries = everything.entries;
        size_t read = 0;
        const double r = milliseconds([&] { read = readFolders(root); });
        const double l = milliseconds([&] { names = listFolders(root); });
        const double f = milliseconds([&] { found = runFind(root); });
        if (startEntries != kCollections || allEntries != expectedNames || names != expectedNames ||
            read != expectedNames || !found) {
            std::fprintf(stderr, "incomplete work: %zu menus, %zu entries, %zu names, find %s\n",
                         startEntries, allEntries, names, found ? "ran" : "failed (is findutils installed?)");
            return 1;
        }
        if (round == 0) continue; // warm-up
        start.push_back(s);
        all.push_back(a);
        listing.push_back(l);
        reading.push_back(r);
        find.push_back(f);
        startRatio.push_back(s / l);
        allRatio.push_back(a / l);
        findRatio.push_back(a / f);
    }
    std::printf("%-12s %10s %10s %10s\n", "workload", "median ms", "min ms", "max ms");
    const auto row = [](const char* name, const std::vector<double>& ms) {
        std::printf("%-12s %10.2f %10.2f %10.2f\n", name, median(ms), *std::min_element(ms.begin(), ms.end()),
                    *std::max_element(ms.begin(), ms.end()));
    };
    row("menus/start", start);
    row("menus/all", all);
    row("menus/read", reading);
    row("list/qt", listing);
    row("list/find", find);
    std::printf("ratio menus/start / list/qt: %.2f (target <= 3)\n", median(startRatio));
    std::printf("ratio menus/all / list/qt:   %.2f\n", median(allRatio));
    std::printf("ratio menus/all / list/find: %.2f\n", median(findRatio));
    return 0;
}
