/*
 * Watches the registry values an installer writes. The timer calls check(), which waits for a
 * running installer to end, reports the folder it wrote below collectionsRoot to the
 * ImportListener, and resets the path value to "-". collections_ is a snapshot of the folders one
 * and two levels below the root, retaken whenever no installation is pending, so a folder missing
 * from it counts as a new collection.
 */
#include "InstallationWatch.h"

#include "base/Text.h"
#include "collections/store/StoreFolders.h"
#include "core/Registry.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"
#include "PackageMessages.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>

namespace cl {

namespace {

// An installer of ours names its process while it runs; one that was killed leaves that behind, and
// then nothing will ever write "Off".
bool processAlive(std::string_view value) {
    // A value in any other form counts as alive, so only a recorded pid can end the wait early.
    if (!value.starts_with(kInstallerRunningPrefix)) return true;
    const auto pid = parseInteger(value.substr(kInstallerRunningPrefix.size()));
    // An unparsable or non-positive pid also counts as alive.
    if (!pid || *pid <= 0) return true;
    // Signal 0 only tests whether the pid exists; EPERM means it exists but belongs to another
    // user.
    return ::kill(static_cast<pid_t>(*pid), 0) == 0 || errno == EPERM;
}

} // namespace

InstallationWatch::InstallationWatch(InstallationWatchSetup setup, UserDialogs& dialogs,
                                     ImportListener& listener, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), dialogs_(dialogs), listener_(listener) {
    timer_.setInterval(setup_.intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { check(); });
}

void InstallationWatch::start() {
    rememberCollections();
    timer_.start();
}

bool InstallationWatch::installerRunning() const {
    const auto value =
        Registry::inSettingsFolder(setup_.settingsFolder).readString(kInstallerRegistryKey, kInstallerValue);
    return value && trimmed(*value) != "Off" && processAlive(trimmed(*value));
}

QString InstallationWatch::canonicalFolder(const QString& path) const {
    // canonicalFilePath is empty for a path that does not exist; the path is then kept as given.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return withTrailingSeparator(canonical.isEmpty() ? path : canonical);
}

void InstallationWatch::rememberCollections() {
    collections_.clear();
    const QString root = canonicalFolder(setup_.collectionsRoot);
    const auto folders = [](const QString& parent) {
        // Hidden folders are included.
        return QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    for (const QString& collection : folders(root)) {
        collections_.insert(root + collection + u'/');
        for (const QString& sub : folders(root + collection))
            collections_.insert(root + collection + u'/' + sub + u'/');
    }
}

bool InstallationWatch::check() {
    // Returns without touching the registry, so the value stays for a later check.
    if (appState().flags.shuttingDown || (setup_.paused && setup_.paused())) return false;
    Registry registry = Registry::inSettingsFolder(setup_.settingsFolder);
    const std::string installed =
        trimmed(registry.readString(kInstallerRegistryKey, kInstallerPathValue).value_or(""));
    if (installed.empty() || installed == "-") {
        // While an installer runs, its new folder must not count as one that was there before.
        if (!installerRunning()) rememberCollections();
        return false;
    }
    const bool wasActive = timer_.isActive();
    // The timer is stopped during the wait so that no timeout starts another check meanwhile. It
    // is restarted at the end only if it was running, so a direct call to check() never starts it.
    timer_.stop();
    while (installerRunning() && !appState().flags.shuttingDown)
        ProcessMessagesFor(0, setup_.pollMs);
    // Reset before handling, so the same path is never reported twice.
    registry.writeString(kInstallerRegistryKey, kInstallerPathValue, "-");

    const QString found = canonicalFolder(QString::fromStdString(installed));
    const QString root = canonicalFolder(setup_.collectionsRoot);
    // Example: with root "/data/Collections/", the folder "/data/Collections/Cards/" is handled;
    // the root itself, or a folder outside it, is ignored, though the value has already been
    // reset.
    if (found.startsWith(root) && found != root && QFileInfo(found).isDir()) {
        const bool isNew = !collections_.contains(found);
        // Rebuilt from the configured root, so links resolved by canonicalisation do not change
        // how the folder is named to the listener.
        const QString folder = setup_.collectionsRoot + found.mid(root.size()); // as the program names it
        if (isNew) listener_.collectionCreated(folder);
        listener_.cardlinkersImported(folder);
        if (isNew &&
            dialogs_.ask(message::AddToRemote, {answer::Yes, answer::No}, Alignment::Center) == answer::Yes)
            listener_.addToRemote(folder);
    }
    rememberCollections();
    if (wasActive) timer_.start();
    return true;
}

} // namespace cl
