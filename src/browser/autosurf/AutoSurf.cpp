/*
 * Drives the automatic surf through a channel's collection folders. It walks their cardlinker
 * files in order and opens each one's site address in a browser window it keeps; optionally it
 * then opens the links taken from the cardlinker's link page before moving on. A repeating step
 * timer gathers the state into StepFacts and lets MayAdvance decide. The period, set-back, busy
 * and activity timers only set the flags that decision reads. Every channel selection and every
 * stop bumps a selection counter; work that pauses remembers it and gives up once it changes, so a
 * stop or a new channel during a pause ends the old work.
 */
#include "AutoSurf.h"

#include "browser/launch/WindowControl.h"
#include "browser/webbrowser/BrowserAddress.h"
#include "browser/webbrowser/OpenAddress.h"
#include "collections/store/FileFacts.h"
#include "collections/store/UserDialogs.h"
#include "core/Settings.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"
#include "platform/ActivityMonitor.h"
#include "platform/ScreenSaverInhibition.h"

#include <QDir>

#include <algorithm>
#include <QFileInfo>
#include <QGuiApplication>

namespace cl {

namespace {

bool shuttingDown() {
    return appState().flags.shuttingDown;
}

// Splits the milliseconds into seconds and remainder; for example 2500 becomes 2 and 500.
void pause(int milliseconds) {
    ProcessMessagesFor(milliseconds / 1000, milliseconds % 1000);
}

// cleanPath drops a trailing separator, so a folder with or without its final '/' compares equal.
bool samePath(const QString& a, const QString& b) {
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

AutoSurf::AutoSurf(AutoSurfSetup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), stepTimer_(setup_.timers("step", Repeat::Always)),
      periodTimer_(setup_.timers("period", Repeat::Once)),
      setBackTimer_(setup_.timers("setBack", Repeat::Once)), busyTimer_(setup_.timers("busy", Repeat::Once)),
      messageTimer_(setup_.timers("message", Repeat::Once)),
      activityTimer_(setup_.timers("activity", Repeat::Always)) {
    // Without an activity source there is no stamp, and the keyboard and pointer watch stays off.
    if (setup_.activity) stamp_ = std::make_unique<ActivityStamp>(*setup_.activity, setup_.activityClock);
    stepTimer_->fired = [this] { onStepTick(); };
    periodTimer_->fired = [this] { periodElapsed_ = true; };
    setBackTimer_->fired = [this] { idleElapsed_ = true; };
    // A timeout ends any busy wait, and the next check treats the browser as done.
    busyTimer_->fired = [this] {
        busyTimedOut_ = true;
        busyWait_ = false;
    };
    messageTimer_->fired = [this] { showPendingMessage(); };
    activityTimer_->fired = [this] { onActivityTick(); };
}

AutoSurf::~AutoSurf() {
    releaseScreenSaver();
}

bool AutoSurf::yes(const std::string& value) const {
    return value == kYes;
}

int AutoSurf::channel() const {
    return setup_.settings.autoShowChannel;
}

// For example, a step that took selection 5 is no longer wanted once a stop has raised it to 6.
bool AutoSurf::stillWanted(quint64 selection) const {
    return on_ && !shuttingDown() && selection == selection_;
}

void AutoSurf::setOn(bool on) {
    // Emits only on a real change, so repeated stops or starts send no signal.
    if (on_ == on) return;
    on_ = on;
    emit runningChanged(on);
}

void AutoSurf::toggle() {
    if (on_)
        StopAutoSurf();
    else
        StartAutoSurf();
}

void AutoSurf::StartAutoSurf() {
    SelectAutoSurfChannel(setup_.settings.autoShowChannel);
}

void AutoSurf::SelectAutoSurfChannel(int channel) {
    // Channels are numbered 1..9 and 0; anything else (a remote's stray number) is not one.
    if (shuttingDown() || channel < 0 || channel > 9) return;
    // Every earlier selection still pausing somewhere sees the new number and gives up.
    const quint64 selection = ++selection_;
    stepTimer_->stop();
    periodTimer_->stop();
    messageTimer_->stop();
    setup_.settings.autoShowChannel = channel;
    emit channelChanged(channel);
    // Only the old folder's preview mark is cleared, and only while a surf was running.
    if (on_ && !surfFolder_.isEmpty() && hooks.clearPreviewMark) hooks.clearPreviewMark(surfFolder_);
    surfFolder_.clear();
    links_.clear();
    linkSurfing_ = mp3Playing_ = currentIsMp3_ = periodElapsed_ = busyWait_ = busyTimedOut_ = steppedByHand_ =
        false;
    // Starts as elapsed so the activity watch does not hold the first step.
    idleElapsed_ = true;
    // Switched on before the previews open, because stillWanted requires on_ and would otherwise
    // end the opening at once.
    setOn(true);

    folders_ = ChannelFolders(setup_.channelCollections ? setup_.channelCollections(channel)
                                                        : std::vector<std::string>{},
                              setup_.collectionsRoot);
    if (hooks.closeOtherPreviews) {
        closingPreviews_ = true;
        hooks.closeOtherPreviews(folders_);
        closingPreviews_ = false;
    }
    const AppFlags& flags = appState().flags;
    // Previews open only after startup has completed and while no progress window is shown.
    if (!flags.progressShown && flags.startupComplete) openChannelPreviews(folders_, selection);
    if (!stillWanted(selection)) return;

    if (stamp_ && yes(setup_.settings.autoShowResetTime)) {
        activityTicks_ = 0;
        activityTimer_->start(setup_.timings.activityMs);
    }
    if (yes(setup_.settings.autoShowscreenSaverOff) && setup_.screenSaver && !setup_.screenSaver->held())
        setup_.screenSaver->inhibit(QStringLiteral("Auto Surf"));

    // The channel goes with the message, so channel preferences open for it once the notice is
    // closed.
    if (folders_.isEmpty()) {
        switchOffWithMessage(QString::fromLatin1(kChannelNotDefined), channel);
        return;
    }
    for (const QString& folder : folders_)
        if (hooks.sortPreviewByName) hooks.sortPreviewByName(folder);
    bool found = false;
    // The first folder that has any cardlinkers becomes the surf folder.
    for (int i = 0; i < folders_.size() && !found; ++i)
        found = enterFolder(i);
    if (!found) {
        switchOffWithMessage(QString::fromLatin1(kChannelWithoutCardlinkers), std::nullopt);
        return;
    }
    const QString first = surfFolder_ + names_.first();
    const QString current = hooks.currentCardlinker ? hooks.currentCardlinker() : QString();
    if (!samePath(current, first) && hooks.showCardlinker) hooks.showCardlinker(first);
    if (hooks.markCurrentInPreviews) hooks.markCurrentInPreviews();
    if (yes(setup_.settings.hideBrowserOnAutoSurf) && hooks.hideBrowser) hooks.hideBrowser();

    while (!appState().flags.startupComplete) {
        pause(setup_.timings.startupPollMs);
        if (!stillWanted(selection)) return;
    }
    // Marked as a hand step so that the first advance starts from the cardlinker just shown, not
    // after it.
    steppedByHand_ = true;
    periodTimer_->start(SurfTimerMs(setup_.settings.autoShowInterval));
    bringForward_ = true;
    stepTimer_->start(setup_.timings.stepMs);
}

// Folders already showing a preview are skipped. The loop ends when StopAutoSurf sets
// abortOpening_ or the selection changes during a pause.
void AutoSurf::openChannelPreviews(const QStringList& folders, quint64 selection) {
    if (!hooks.openPreview) return;
    openingPreviews_ = true;
    abortOpening_ = false;
    for (const QString& folder : folders) {
        if (abortOpening_ || !stillWanted(selection)) break;
        if (hooks.previewOpen && hooks.previewOpen(folder)) continue;
        hooks.openPreview(folder);
        pause(setup_.timings.previewOpenPauseMs);
    }
    openingPreviews_ = false;
}

// The message shows from a timer, after this handler has returned.
void AutoSurf::switchOffWithMessage(const QString& message, std::optional<int> preferencesChannel) {
    // If a new selection or a stop came during the pause, that one has taken over and this one
    // neither stops nor informs.
    const quint64 selection = selection_;
    if (hooks.redraw) hooks.redraw();
    pause(setup_.timings.switchOffPauseMs);
    if (selection != selection_ || shuttingDown()) return;
    StopAutoSurf();
    pendingMessage_ = message;
    pendingPreferences_ = preferencesChannel;
    messageTimer_->start(setup_.timings.messageDelayMs);
}

void AutoSurf::showPendingMessage() {
    if (shuttingDown() || pendingMessage_.isEmpty()) return;
    // A message dialog shows nothing while another is open; this one waits for the screen to clear.
    if (appState().flags.dialogBusy || QGuiApplication::modalWindow()) {
        messageTimer_->start(setup_.timings.messageDelayMs);
        return;
    }
    // Cleared before the dialog opens, so a timer firing while it is open finds nothing to show.
    const QString message = std::exchange(pendingMessage_, QString());
    const auto channel = std::exchange(pendingPreferences_, std::nullopt);
    setup_.dialogs.inform(message);
    if (channel && hooks.openChannelPreferences && !shuttingDown()) hooks.openChannelPreferences(*channel);
}

void AutoSurf::StopAutoSurf() {
    ++selection_;
    stepTimer_->stop();
    periodTimer_->stop();
    setBackTimer_->stop();
    activityTimer_->stop();
    busyTimer_->stop();
    // periodElapsed_ and the other step flags are not reset here; SelectAutoSurfChannel resets
    // them.
    busyWait_ = mp3Playing_ = linkSurfing_ = false;
    links_.clear();
    abortOpening_ = true;
    // Sound and preview mark are touched only when a surf was actually running.
    if (on_) {
        if (hooks.stopSiteSound) hooks.stopSiteSound();
        if (!surfFolder_.isEmpty() && hooks.clearPreviewMark) hooks.clearPreviewMark(surfFolder_);
    }
    releaseScreenSaver();
    setOn(false);
}

void AutoSurf::releaseScreenSaver() {
    if (setup_.screenSaver && setup_.screenSaver->held()) setup_.screenSaver->release();
}

// Only the step timer stops; the period keeps counting, so a resumed surf may step at once.
void AutoSurf::PauseAutoSurf() {
    stepTimer_->stop();
}

void AutoSurf::ResumeAutoSurf() {
    // Not during an advance, which restarts the timer itself when it ends.
    if (on_ && !stepping_ && !shuttingDown() && !surfFolder_.isEmpty())
        stepTimer_->start(setup_.timings.stepMs);
}

void AutoSurf::noteHandStep() {
    steppedByHand_ = true;
}

void AutoSurf::rememberPointer() {
    if (hooks.pointerPosition) pointerAtStep_ = hooks.pointerPosition();
}

void AutoSurf::minimised(bool byUser) {
    if (byUser)
        held_ = true;
    else if (stepTimer_->isActive() && yes(setup_.settings.autoShowResetTime))
        minimisedByProgram_ = true;
}

void AutoSurf::clearMinimiseMarks() {
    held_ = minimisedByProgram_ = false;
}

void AutoSurf::albumFinished() {
    mp3Playing_ = false;
}

// The window's order may differ from the surf's: the item is found again by its name.
void AutoSurf::takeItem(const QString& folder, int index) {
    if (!on_) return;
    for (int i = 0; i < folders_.size(); ++i) {
        if (!samePath(folders_[i], folder) || !enterFolder(i)) continue;
        if (!pointAtCurrentCardlinker())
            itemCursor_ = std::clamp(index, 0, static_cast<int>(names_.size()) - 1);
        // Links are cleared so the next step shows the taken item instead of finishing the old
        // link list.
        links_.clear();
        linkSurfing_ = false;
        return;
    }
}

void AutoSurf::folderChanged(const QString& folder) {
    // The names are read again at the next cardlinker step, not now.
    if (samePath(folder, surfFolder_)) namesStale_ = true;
}

bool AutoSurf::enterFolder(int index) {
    QStringList names = SurfFolderNames(folders_[index]);
    // An empty folder is refused and leaves the current surf state unchanged.
    if (names.isEmpty()) return false;
    folderCursor_ = index;
    surfFolder_ = folders_[index];
    names_ = std::move(names);
    namesStale_ = false;
    itemCursor_ = 0;
    return true;
}

// After the last folder the first again; every folder is looked at once at most.
bool AutoSurf::moveToNextFolder() {
    const quint64 selection = selection_;
    // With 3 folders and cursor 1 it tries 2, then 0, then 1. The last try re-enters the current
    // folder from its start, so a single-folder channel repeats.
    for (int looked = 1; looked <= folders_.size(); ++looked) {
        pause(setup_.timings.folderLookPauseMs);
        if (!stillWanted(selection)) return false;
        if (enterFolder((folderCursor_ + looked) % folders_.size())) return true;
    }
    return false;
}

void AutoSurf::onStepTick() {
    // busyWait_ is true during browserStillBusy's pause, so a tick then is ignored, as is one
    // during an advance.
    if (shuttingDown() || busyWait_ || stepping_ || setup_.control.popupPassRunning()) return;
    const AppFlags& flags = appState().flags;
    StepFacts facts;
    facts.on = on_;
    facts.mp3Playing = mp3Playing_;
    // Any modal window holds the surf, also one whose code does not pause it.
    facts.userWorking = flags.dialogBusy || flags.previewGenerationBusy || QGuiApplication::modalWindow() ||
                        (hooks.userWorking && hooks.userWorking());
    facts.currentIsMp3 = currentIsMp3_;
    facts.periodElapsed = periodElapsed_;
    facts.steppedByHand = steppedByHand_;
    facts.resetTime = yes(setup_.settings.autoShowResetTime);
    facts.idleElapsed = idleElapsed_;
    if (hooks.programScreenSaverRunning && hooks.programScreenSaverRunning()) return;
    // Only a step that is due asks the browser, so that the time between steps costs nothing.
    if (!MayAdvance(facts)) return;
    if (yes(setup_.settings.waitUntilBrowserDone) && browserStillBusy()) return;
    // Cleared so the next due step gets its own busy limit.
    busyTimedOut_ = false;
    advance();
}

// The page may still be loading: asked twice, a second apart, and waited for at most the busy limit.
bool AutoSurf::browserStillBusy() {
    // Started once per wait and not on each tick, so the whole wait over several ticks is bounded
    // by the busy limit. While the page loads, true is returned and the step waits for a later
    // tick.
    if (!busyTimer_->isActive()) busyTimer_->start(setup_.timings.busyLimitMs);
    if (surfWindowLoading() && !busyTimedOut_) return true;
    busyWait_ = true;
    pause(setup_.timings.busySettleMs);
    // Returns true when off or shutting down, only so the caller does not advance.
    if (shuttingDown() || !on_) {
        busyWait_ = false;
        return true;
    }
    const bool loading = surfWindowLoading() && !busyTimedOut_;
    busyWait_ = false;
    if (loading) return true;
    busyTimer_->stop();
    return false;
}

bool AutoSurf::surfWindowLoading() {
    // No surf window, or one that has gone, counts as not loading.
    if (surfWindow_.isEmpty()) return false;
    for (const BrowserWindowInfo& window : setup_.browser.ListBrowserWindows())
        if (window.id == surfWindow_) return window.loading;
    return false;
}

void AutoSurf::advance() {
    const quint64 selection = selection_;
    // Guards against a tick or ResumeAutoSurf re-entering while this step pauses.
    stepping_ = true;
    stepTimer_->stop();
    if (std::exchange(steppedByHand_, false)) followHandStep();
    // Restarted from now with periodElapsed_ cleared, so the next step waits a full interval.
    periodTimer_->start(SurfTimerMs(setup_.settings.autoShowInterval));
    periodElapsed_ = false;
    idleElapsed_ = true;
    const auto target = nextTarget();
    // No target after a vanished file or a switch-off; the step timer is still restarted if
    // wanted.
    if (target && stillWanted(selection)) {
        if (minimisedByProgram_ && yes(setup_.settings.autoHide) && hooks.restoreApplication) {
            minimisedByProgram_ = false;
            hooks.restoreApplication();
        }
        if (target->album) {
            mp3Playing_ = true;
            hooks.playAlbum(target->cardlinker);
        } else if (!target->address.isEmpty()) {
            open(target->address);
        }
        // Starts the link run after the cardlinker's own site, so the links follow one per step.
        if (yes(setup_.settings.useLinks) && linkCursor_ < links_.size()) linkSurfing_ = true;
    }
    stepping_ = false;
    if (stillWanted(selection)) stepTimer_->start(setup_.timings.stepMs);
}

// A hand step within the surf folder: the next step shows the cardlinker the user went to.
void AutoSurf::followHandStep() {
    if (!pointAtCurrentCardlinker()) return;
    links_.clear();
    linkSurfing_ = false;
}

bool AutoSurf::pointAtCurrentCardlinker() {
    // For example, with surf folder /c/News/, the current /c/News/x points the cursor at "x", and
    // nextCardlinker then shows x itself, since it reads the cursor before stepping it.
    if (!hooks.currentCardlinker) return false;
    const QFileInfo current(hooks.currentCardlinker());
    if (!samePath(current.absolutePath() + QLatin1Char('/'), surfFolder_)) return false;
    const qsizetype index = names_.indexOf(current.fileName());
    if (index < 0) return false;
    itemCursor_ = static_cast<int>(index);
    return true;
}

std::optional<AutoSurf::Target> AutoSurf::nextTarget() {
    if (linkSurfing_ && yes(setup_.settings.useLinks) && linkCursor_ < links_.size()) {
        // With two links, one step opens the first and the next opens the second and clears the
        // list, so the step after that goes to the next cardlinker.
        Target link{links_.at(linkCursor_++), {}, false};
        if (linkCursor_ >= links_.size()) {
            links_.clear();
            linkCursor_ = 0;
            linkSurfing_ = false;
        }
        currentIsMp3_ = false;
        return link;
    }
    linkSurfing_ = false;
    links_.clear();
    linkCursor_ = 0;
    return nextCardlinker();
}

std::optional<AutoSurf::Target> AutoSurf::nextCardlinker() {
    const quint64 selection = selection_;
    if (namesStale_) {
        names_ = SurfFolderNames(surfFolder_);
        namesStale_ = false;
    }
    // At the end of the list the next folder is tried. If none has cardlinkers left, the surf
    // switches off with a notice unless it is already superseded.
    if (itemCursor_ >= names_.size() && !moveToNextFolder()) {
        if (stillWanted(selection))
            switchOffWithMessage(QString::fromLatin1(kChannelWithoutCardlinkers), std::nullopt);
        return std::nullopt;
    }
    const QString path = surfFolder_ + names_.at(itemCursor_++);
    currentIsMp3_ = false;
    if (!QFileInfo(path).isFile()) {
        // The folder is read again at the next step; its next file takes the vanished one's place.
        namesStale_ = true;
        // The cursor goes back, so after the reread the file now at that place is shown next.
        --itemCursor_;
        setup_.dialogs.inform(QString::fromLatin1(kSurfFileVanished));
        return std::nullopt;
    }
    const QString current = hooks.currentCardlinker ? hooks.currentCardlinker() : QString();
    if (!samePath(current, path) && hooks.showCardlinker) hooks.showCardlinker(path);
    if (hooks.markCurrentInPreviews) hooks.markCurrentInPreviews();
    const CardlinkerRecord record = setup_.reader.read(QFile::encodeName(path).toStdString()).record;
    // A record whose kind is "2" is played as an album, but only when a playAlbum hook exists;
    // otherwise its address is opened.
    currentIsMp3_ = record.kind == "2" && hooks.playAlbum;
    if (yes(setup_.settings.useLinks)) {
        links_ = ExtractLinks(QString::fromStdString(record.linkPage));
        linkCursor_ = 0;
    }
    return Target{QString::fromStdString(record.siteAddress).trimmed(), QFile::encodeName(path).toStdString(),
                  currentIsMp3_};
}

void AutoSurf::open(const QString& address) {
    const quint64 selection = selection_;
    playSound();
    if (hooks.mustDial && hooks.mustDial(address)) {
        // When dialing is needed but fails, or the surf changed during it, nothing is opened.
        if (!hooks.dialForSurf || !hooks.dialForSurf(address) || !stillWanted(selection)) return;
    }
    SurfTo(address);
}

void AutoSurf::playSound() {
    if (!yes(setup_.settings.silentMode) && hooks.playSound) hooks.playSound(QStringLiteral("sound1"));
}

bool AutoSurf::SurfTo(const QString& address) {
    const auto target = BrowserAddress(address);
    // An address that BrowserAddress cannot use gives false, and nothing opens.
    if (!target) return false;
    WebBrowser& browser = setup_.browser;
    const auto makeWindow = [&] {
        const auto window = browser.CreateBrowserWindow();
        surfWindow_ = window.value_or(QString());
        if (window) setup_.control.noteLaunched(*window);
        bringForward_ = true;
        return window.has_value();
    };
    bool exists = false;
    // The kept window id is checked against the live windows, since the user may have closed it.
    if (!surfWindow_.isEmpty())
        for (const BrowserWindowInfo& window : browser.ListBrowserWindows())
            exists = exists || window.id == surfWindow_;
    if (!exists && !makeWindow()) {
        // No browser the program can drive: the desktop's default browser shows the site, as a launch
        // does, rather than a surf that shows nothing and says nothing.
        if (!OpenInDefaultBrowser(*target)) return false;
        // The empty window id tells listeners that no driven window shows the site.
        emit surfed(address, QString());
        return true;
    }
    setup_.control.ClosePopupWindows();
    // The window (or the whole browser) may have gone meanwhile: once more in a new one.
    if (!browser.Navigate(surfWindow_, *target) && !(makeWindow() && browser.Navigate(surfWindow_, *target)))
        return false;
    // The window is brought forward only after it was made or the surf started, not on every step.
    if (std::exchange(bringForward_, false)) browser.BringToFront(surfWindow_);
    emit surfed(address, surfWindow_);
    return true;
}

void AutoSurf::timesChanged() {
    // Only running timers take the new lengths, counting again from now.
    if (periodTimer_->isActive()) periodTimer_->start(SurfTimerMs(setup_.settings.autoShowInterval));
    if (setBackTimer_->isActive() && yes(setup_.settings.autoShowResetTime))
        setBackTimer_->start(SurfTimerMs(setup_.settings.autoShowSetBackPeriod));
}

void AutoSurf::keyboardWatchChanged() {
    if (!on_ || !stamp_) return;
    if (!yes(setup_.settings.autoShowResetTime)) {
        activityTimer_->stop();
        setBackTimer_->stop();
        // Stopping the watch also drops any set-back still holding the surf.
        idleElapsed_ = true; // no watch: nothing holds the step any more
        return;
    }
    if (activityTimer_->isActive()) return;
    activityTicks_ = 0;
    activityTimer_->start(setup_.timings.activityMs);
}

void AutoSurf::onActivityTick() {
    if (!on_ || !stamp_ || shuttingDown()) return;
    const long long stamp = stamp_->current();
    // Without a pointer hook the remembered position is used, so the pointer never counts as
    // moved.
    const QPoint pointer = hooks.pointerPosition ? hooks.pointerPosition() : pointerAtStep_;
    // The first two ticks only record a base stamp. From the third on, a changed stamp or a
    // pointer moved away from where it was counts as activity: the surf is held and the set-back
    // timer restarts, setting idleElapsed_ again when it fires.
    if (++activityTicks_ < 3) {
        lastStamp_ = stamp;
        return;
    }
    if (stamp == lastStamp_ && !PointerMovedAway(pointerAtStep_, pointer)) return;
    lastStamp_ = stamp;
    pointerAtStep_ = pointer;
    idleElapsed_ = false;
    setBackTimer_->start(SurfTimerMs(setup_.settings.autoShowSetBackPeriod));
}

} // namespace cl
