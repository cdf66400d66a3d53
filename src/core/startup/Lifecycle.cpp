/*
 * Drives start-up and shutdown over shared appState flags. prepareBrowserWindow creates the
 * folders and writes registry values, and browserActivated or armTimers start a 100 ms heartbeat
 * and a 500 ms start timer. The fourth heartbeat completes start-up and may arm the preferences
 * timer. The timers' signals are muted once shuttingDown is set, which shutdown does before it
 * stops them, saves the session and empties the working folders.
 */
#include "Lifecycle.h"

#include "ProcessMessages.h"
#include "core/WorkingFolderCleanup.h"
#include "core/state/AppState.h"
#include "document/PasswordStore.h"

namespace cl {

namespace {
std::string_view yesNo(bool on) { return on ? kYes : kNo; }
} // namespace

Lifecycle::Lifecycle(SettingsStore& store, DataFolders& folders, TempFileTracker& tempFiles, QObject* parent)
    : QObject(parent), store_(store), folders_(folders), tempFiles_(tempFiles),
      registry_(Registry::inSettingsFolder(folders.SettingsFolder)) {
    heartbeat_.setInterval(100);
    startTimer_.setInterval(500);
    startTimer_.setSingleShot(true);
    preferencesTimer_.setInterval(2000);
    preferencesTimer_.setSingleShot(true);
    connect(&heartbeat_, &QTimer::timeout, this, &Lifecycle::onHeartbeat);
    connect(&startTimer_, &QTimer::timeout, this, [this] {
        if (!appState().flags.shuttingDown) emit startTimerFired();
    });
    connect(&preferencesTimer_, &QTimer::timeout, this, [this] {
        if (!appState().flags.shuttingDown) emit preferencesDue();
    });
}

QString Lifecycle::prepareBrowserWindow(PasswordStore* passwords, const std::filesystem::path& systemTempFolder) {
    // The settings folder holds the registry file, so it must exist before the first value.
    const WorkingFoldersResult working = CreateWorkingFolders(folders_, systemTempFolder);
    // Written only if absent, so an existing value survives, while the later writes always
    // overwrite theirs.
    registry_.writeStringIfAbsent(kInstallerRegistryKey, kInstallerValue, "Off");
    auto& flags = appState().flags;
    // The presence flags are stored before the failure return, so firstShowProblem sees them even
    // when creating a folder failed.
    flags.settingsInProgramFolder = folders_.settingsInProgramFolder;
    flags.cardlinkersFolderPresent = working.cardlinkersFolderPresent;
    flags.collectionsFolderPresent = working.collectionsFolderPresent;
    if (!working.ok()) return QString::fromStdString(working.error);
    // Cleared first so that a later call does not keep an old message; only the Unreadable result
    // sets it.
    masterPasswordProblem_.clear();
    if (passwords && passwords->LoadMasterPassword() == PasswordStore::LoadResult::Unreadable)
        masterPasswordProblem_ = QString::fromStdString(passwords->readErrorMessage());
    registry_.writeString(kInstallerRegistryKey, kInstallPathValue, folders_.DataRoot.string());
    registry_.writeString(kInstallerRegistryKey, kStatusValue, "On");
    registry_.writeString(kInstallerRegistryKey, kInstallerPathValue, "-");
    return {};
}

QString Lifecycle::firstShowProblem(int colourDepth) const {
    // Fifteen bits or fewer fail, so a 16-bit screen passes.
    if (colourDepth <= 15) return QString::fromLatin1(kColourDepthMessage);
    const auto& flags = appState().flags;
    if (!flags.cardlinkersFolderPresent || !flags.collectionsFolderPresent)
        return QString::fromStdString(std::string(kMissingFoldersMessage));
    return {};
}

void Lifecycle::browserActivated() {
    const auto& flags = appState().flags;
    // startTimersArmed makes this run only once; armTimers itself does not check the folders.
    if (flags.shuttingDown || flags.startTimersArmed) return;
    if (flags.cardlinkersFolderPresent && flags.collectionsFolderPresent) armTimers();
}

void Lifecycle::armTimers() {
    appState().flags.startTimersArmed = true;
    heartbeat_.start();
    startTimer_.start();
}

void Lifecycle::onHeartbeat() {
    auto& flags = appState().flags;
    if (flags.shuttingDown) return;
    // Cycles through 1 to 5. From 0, the ticks give 1, 2, 3, 4, so start-up completes on the
    // fourth tick, about 400 ms after arming.
    flags.heartbeatCounter = flags.heartbeatCounter % 5 + 1;
    emit heartbeatTicked(flags.heartbeatCounter);
    if (!flags.startupComplete && flags.heartbeatCounter == 4) completeStartup();
}

void Lifecycle::completeStartup() {
    auto& flags = appState().flags;
    // Set before the wait below, because that wait runs the heartbeat again and would otherwise
    // complete start-up a second time.
    flags.startupComplete = true;
    flags.dialogBusy = false;
    emit startupCompleted();
    if (store_.preferencesMissing()) {
        // Half a second here plus the 2 s timer give the roughly 2.5 s before preferencesDue.
        ProcessMessagesFor(0, 500);
        preferencesTimer_.start();
    }
}

bool Lifecycle::closeRequested() {
    auto& flags = appState().flags;
    // The abort request is raised even when the close is allowed.
    flags.abortRequest = true;
    return !flags.previewGenerationBusy;
}

bool Lifecycle::mustShowBrowserAfterReopening(bool anyPreviewOpen, bool browserVisible, bool remoteOpen) {
    if (anyPreviewOpen || browserVisible || remoteOpen || appState().flags.shuttingDown) return false;
    store_.settings().StartBrowserHidden = kNo;
    return true;
}

void Lifecycle::rememberSession(const ShutdownInput& in) {
    Settings& s = store_.settings();
    // A visible editor with a hidden browser leaves StartBrowserHidden as it was.
    if (in.browserVisible)
        s.StartBrowserHidden = kNo;
    else if (!in.editorVisible)
        s.StartBrowserHidden = kYes;
    s.lastShutWithAutoSurfOn = yesNo(in.autoSurfOn);
    // Uses the browser's position when it shows, otherwise the editor's, even if neither shows.
    const QPoint place = in.browserVisible ? in.browserPosition : in.editorPosition;
    s.Xcoordinate = place.x();
    s.Ycoordinate = place.y();
}

void Lifecycle::writeSession(const ShutdownInput& in) {
    store_.SaveAllSettings();
    WindowsIni(folders_.SettingsFolder, folders_.DataRoot).SavePreviewList(in.openPreviews);
}

void Lifecycle::saveSession(const ShutdownInput& in) {
    if (appState().flags.shuttingDown || !in.writeSettings) return;
    rememberSession(in);
    writeSession(in);
}

void Lifecycle::shutdown(const ShutdownInput& in) {
    if (in.writeSettings) rememberSession(in);
    appState().flags.shuttingDown = true;
    heartbeat_.stop();
    startTimer_.stop();
    preferencesTimer_.stop();
    // The status goes to Off even when the settings are not written.
    registry_.writeString(kInstallerRegistryKey, kStatusValue, "Off");

    // The preview list is written while the previews are still open; the stale window entries are
    // removed only after the previews have closed.
    if (in.writeSettings) writeSession(in);
    if (in.closePreviews) in.closePreviews();
    if (in.writeSettings) WindowsIni(folders_.SettingsFolder, folders_.DataRoot).RemoveStaleWindowEntries();
    EmptyWorkingFolders(folders_, tempFiles_);
    emit finished();
}

} // namespace cl
