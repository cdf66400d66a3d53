/*
 * Runs Multi Launch, which launches the cardlinkers listed in favorites.ini under the chosen
 * collection's section one at a time through the Launcher. Each launch waits until the controlled
 * browser's window for it has loaded the same address. MultiLaunchCommand only flags a start or an
 * abort and defers the start with a zero timer. startWhenLauncherIsFree then polls until the
 * launcher is idle, and run turns NewBrowserWindow on for the sequence and puts it back
 * afterwards. launchOne listens to the launcher's opened and failed signals for its own address
 * only while it waits.
 */
#include "MultiLaunch.h"

#include "base/IniFile.h"
#include "browser/webbrowser/BrowserAddress.h"
#include "browser/webbrowser/PumpedWait.h"
#include "collections/store/FileFacts.h"
#include "core/Settings.h"
#include "core/startup/ProcessMessages.h"

#include <QTimer>

namespace cl {

namespace fs = std::filesystem;

namespace {

// The section is the collection's path below the CollectionsRoot; written with either separator
// and with or without the closing one.
std::optional<std::string> sectionOf(const IniFile& ini, const fs::path& collectionsRoot, const fs::path& collection) {
    // With collection Rock/Old/ below the root, the trailing "/." left by lexically_relative is
    // cut, and the sections tried in order are "Rock\Old", "Rock\Old\", "Rock/Old" and
    // "Rock/Old/".
    std::string relative = collection.lexically_normal().lexically_relative(collectionsRoot.lexically_normal()).string();
    while (relative.ends_with('/')) relative.pop_back();
    if (relative.ends_with("/.")) relative.resize(relative.size() - 2);
    // An empty or "." result means the collection is the root itself, and a leading ".." means it
    // lies outside the root; neither has a section.
    if (relative.empty() || relative == "." || relative.starts_with("..")) return std::nullopt;
    std::string backslashed = relative;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    for (const std::string& candidate : {backslashed, backslashed + "\\", relative, relative + "/"})
        if (ini.sectionExists(candidate)) return candidate;
    return std::nullopt;
}

bool sameAddress(const QString& shown, const QString& launched) {
    const auto options = QUrl::StripTrailingSlash | QUrl::NormalizePathSegments;
    return QUrl(shown).adjusted(options) == QUrl(launched).adjusted(options);
}

} // namespace

std::vector<fs::path> FavoriteFiles(const fs::path& favoritesFile, const fs::path& collectionsRoot,
                                    const fs::path& collection) {
    const IniFile ini(favoritesFile);
    const auto section = sectionOf(ini, collectionsRoot, collection);
    if (!section) return {};
    std::vector<fs::path> files;
    // Each non-empty key names a file in the collection folder with .gif appended. Values are not
    // read, and the order is that of ini.keys.
    for (const std::string& key : ini.keys(*section))
        if (!key.empty()) files.push_back(collection / (key + ".gif"));
    return files;
}

MultiLaunch::MultiLaunch(MultiLaunchSetup setup, QObject* parent) : QObject(parent), setup_(std::move(setup)) {
}

std::vector<fs::path> MultiLaunch::favorites() const {
    // favorites.ini is read again on each call, so available() follows edits to it without a
    // restart.
    if (!setup_.settings.multiLaunchCollectionChosen()) return {};
    return FavoriteFiles(setup_.settingsFolder / kFavoritesFileName, setup_.collectionsRoot,
                         fs::path(setup_.settings.favorites));
}

bool MultiLaunch::available() const {
    // While a sequence runs the command stays available, so it can serve as the abort.
    return running_ || !favorites().empty();
}

QString MultiLaunch::caption() const {
    return QString::fromLatin1(running_ ? kAbortMultiLaunchCaption : kMultiLaunchCaption);
}

void MultiLaunch::MultiLaunchCommand() {
    // A call during a run only sets abort_; the loop and the wait in launchOne check it and stop.
    if (running_) {
        abort_ = true;
        return;
    }
    running_ = true;
    abort_ = false;
    if (setCaption) setCaption(caption());
    // The zero timer lets the caller, such as the menu handler, return before anything is
    // launched.
    QTimer::singleShot(0, this, &MultiLaunch::startWhenLauncherIsFree);
}

// Started inside a launch's wait, the sequence would hold that launch until it ends.
void MultiLaunch::startWhenLauncherIsFree() {
    // Tries again every 50 ms while the launcher reports busy.
    if (setup_.launcher.busy())
        QTimer::singleShot(50, this, &MultiLaunch::startWhenLauncherIsFree);
    else
        run();
}

void MultiLaunch::run() {
    // NewBrowserWindow is forced to kYes so each launch opens its own window. The earlier value is
    // restored after the loop, whichever way it ends.
    const std::string newWindowBefore = setup_.settings.NewBrowserWindow;
    setup_.settings.NewBrowserWindow = std::string(kYes);
    browserInUse_ = false;
    for (const fs::path& file : favorites()) {
        // Before every launch, the first one included, the loop pauses with pauseBeforeEachMs and
        // then checks abort_.
        ProcessMessagesFor(0, pauseBeforeEachMs);
        if (abort_) break;
        emit launching(QString::fromStdString(file.string()));
        // A browser that went away between two launches ends the sequence, as it does during a
        // wait, instead of being started again for the next one.
        if (browserInUse_ && setup_.browser.FirstRunningBrowser().isEmpty()) break;
        if (!launchOne(file)) break;
    }
    setup_.settings.NewBrowserWindow = newWindowBefore;
    running_ = false;
    abort_ = false;
    if (setCaption) setCaption(caption());
    emit finished();
}

bool MultiLaunch::launchOne(const fs::path& file) {
    std::error_code error;
    // A missing file, a file that is not a cardlinker and an address BrowserAddress rejects are
    // each skipped with true, so they do not end the sequence.
    if (!fs::is_regular_file(file, error)) return true;
    const CardlinkerRead read = setup_.reader.read(file);
    if (read.status != CardlinkerStatus::Cardlinker) return true;
    const QString address = QString::fromStdString(read.record.siteAddress).trimmed();
    const auto target = BrowserAddress(address);
    if (!target) return true;

    std::optional<QString> window;
    bool ended = false;
    // The lambdas capture locals by reference, which works only because both connections are
    // removed before this function returns. An empty window id means the desktop's browser took
    // the launch, and that ends the wait at once.
    const auto openedConnection = connect(&setup_.launcher, &Launcher::opened, this,
                                          [&](const QString& launched, const QString& id) {
                                              if (launched != address) return;
                                              window = id;
                                              ended = id.isEmpty(); // the desktop's browser: nothing to watch
                                          });
    const auto failedConnection = connect(&setup_.launcher, &Launcher::failed, this, [&](const QString& launched) {
        if (launched == address) ended = true;
    });
    setup_.launcher.LaunchAddress(address, read.record.refreshSeconds);
    bool browserGone = false;
    // The wait ends on abort, on a failed or desktop launch, when no controlled browser runs any
    // more, or when the window shows the address loaded; showLimitMs bounds it.
    WaitUntil(
        [&] {
            if (abort_ || ended) return true;
            if (!window) return false;
            // The assignment marks the browser as gone and ends the wait in one step.
            if (setup_.browser.FirstRunningBrowser().isEmpty()) return browserGone = true;
            return shows(*window, *target);
        },
        showLimitMs, 100);
    disconnect(openedConnection);
    disconnect(failedConnection);
    if (window && !window->isEmpty()) browserInUse_ = true;
    // A launch that failed because the browser is gone ends the sequence too.
    if (ended && window.value_or(QString()).isEmpty() && setup_.browser.FirstRunningBrowser().isEmpty() &&
        !setup_.browser.BrowserProgramPath().isEmpty())
        browserGone = true;
    // A wait that ran out still returns true, so the sequence moves on to the next file.
    return !abort_ && !browserGone;
}

// The browser names the new address as soon as it starts loading it; shown means loaded too.
bool MultiLaunch::shows(const QString& window, const QString& address) {
    // A window id missing from the list, for example a window already closed, counts as not
    // showing the address.
    for (const BrowserWindowInfo& info : setup_.browser.ListBrowserWindows())
        if (info.id == window) return !info.loading && sameAddress(info.address, address);
    return false;
}

} // namespace cl
