/*
 * Keeps the remote's state and turns presses into calls on RemoteHooks, RemoteAutoSurf and
 * Settings, emitting changed after each change so the window redraws. A channel press saves the
 * channel in settings and starts it through a 500 ms repeating timer that waits while a previous
 * Auto Surf is still stopping. The Auto Surf lamp follows the running state and shows Stepping for
 * 500 ms after each step. The Hide/Show state comes from the hooks plus previewsHiddenByButton_,
 * which the button and the menu commands set. Any hook may be empty: has() reads an empty query as
 * false, and call() skips an empty action.
 */
#include "remote/window/RemoteControl.h"

#include "core/Settings.h"
#include "core/widgets/TextFit.h"
#include "remote/window/RemoteAutoSurf.h"

namespace cl {

namespace {

// Values of the button mode setting; coloredButtons treats any value other than this first one as
// icons.
constexpr std::string_view kColoredButtons = "Gcol";
constexpr std::string_view kIconButtons = "Icon";

} // namespace

ChannelLabel MakeChannelLabel(int number, const QString& name) {
    // For channel 3 named "News", the hint reads "Channel 3 contains - News", and the text is the
    // name cut to 66 pixels.
    return {ShortenToWidth(name, kChannelLabelWidth, QFont(QStringLiteral("Arial"), 8)),
            QStringLiteral("Channel %1 contains - ").arg(number) + name};
}

QString HideShowCaption(HideShowState state) {
    switch (state) {
    case HideShowState::HideBrowser:
        return QStringLiteral("Hide Browser");
    case HideShowState::HidePreviewWindows:
        return QStringLiteral("Hide Preview Windows");
    case HideShowState::ShowPreviewWindows:
        return QStringLiteral("Show Preview Windows");
    case HideShowState::ShowBrowser:
        // ShowBrowser and any value outside the enum share the caption after the switch.
        break;
    }
    return QStringLiteral("Show Browser");
}

bool HideShowOffersHiding(HideShowState state) {
    return state == HideShowState::HideBrowser || state == HideShowState::HidePreviewWindows;
}

RemoteControl::RemoteControl(Settings& settings, std::filesystem::path settingsFolder, QObject* parent)
    : QObject(parent), settings_(settings), settingsFolder_(std::move(settingsFolder)) {
    // Repeating rather than single-shot, so startPendingChannel keeps checking every 500 ms until
    // the old Auto Surf has stopped.
    startTimer_.setInterval(kStartDelayMs);
    connect(&startTimer_, &QTimer::timeout, this, &RemoteControl::startPendingChannel);
    // Each step restarts this timer. When it fires, the lamp drops back from Stepping to the
    // running state.
    lampTimer_.setSingleShot(true);
    lampTimer_.setInterval(kLampBlinkMs);
    connect(&lampTimer_, &QTimer::timeout, this, [this] {
        autoSurfLamp_ = autoSurfRunning() ? AutoSurfLamp::Running : AutoSurfLamp::Off;
        emit changed();
    });
    RefreshChannels();
    // Set after RefreshChannels; the saved channel is lit from the start.
    litChannel_ = settings_.autoShowChannel;
}

void RemoteControl::setAutoSurf(RemoteAutoSurf* autoSurf) {
    // Removes every connection from the old source to this object, so its signals stop reaching
    // the remote.
    if (autoSurf_) autoSurf_->disconnect(this);
    autoSurf_ = autoSurf;
    if (autoSurf) {
        connect(autoSurf, &RemoteAutoSurf::runningChanged, this, &RemoteControl::followAutoSurf);
        connect(autoSurf, &RemoteAutoSurf::channelChanged, this, [this](int number) {
            litChannel_ = number;
            emit changed();
        });
        connect(autoSurf, &RemoteAutoSurf::stepped, this, [this] {
            autoSurfLamp_ = AutoSurfLamp::Stepping;
            lampTimer_.start();
            emit changed();
        });
    }
    // Brings the lamp in line with the new source, or turns it Off when there is none.
    followAutoSurf();
}

void RemoteControl::followAutoSurf() {
    autoSurfLamp_ = autoSurfRunning() ? AutoSurfLamp::Running : AutoSurfLamp::Off;
    emit changed();
}

bool RemoteControl::autoSurfRunning() const {
    // autoSurf_ is a QPointer, so a destroyed Auto Surf reads as not running.
    return autoSurf_ && autoSurf_->running();
}

void RemoteControl::RefreshChannels() {
    const ChannelDefinitions channels = ReadChannelDefinitions(settingsFolder_);
    for (int index = 0; index < kChannelCount; ++index) {
        names_[index] = QString::fromStdString(channels[index].name);
        // Names and labels are filled at the same index, so label(number) and the hint in
        // PressChannel agree.
        labels_[index] = MakeChannelLabel(channelNumber(index), names_[index]);
    }
    emit changed();
}

void RemoteControl::RenameChannel(int number, const QString& name) {
    const int index = channelIndex(number);
    names_[index] = name;
    labels_[index] = MakeChannelLabel(number, name);
    emit changed();
}

void RemoteControl::sound() const {
    if (hooks.playSound) hooks.playSound(QStringLiteral("sound8"));
}

void RemoteControl::noAutoSurf() const {
    if (hooks.showHint) hooks.showHint(QStringLiteral("Auto Surf is not available in this version"));
}

bool RemoteControl::busy() const {
    // An empty programBusy hook counts as not busy.
    return has(hooks.programBusy);
}

void RemoteControl::PressChannel(int number) {
    // While stop() runs, no channel lamp is lit.
    litChannel_ = -1;
    if (autoSurfRunning()) autoSurf_->stop();
    sound();
    litChannel_ = number;
    const QString& name = names_[channelIndex(number)];
    // Channel 1 with an empty name gives no hint; any other channel does, even with an empty name.
    if ((number != 1 || !name.isEmpty()) && hooks.showHint)
        hooks.showHint(QStringLiteral("Activating Auto Surf Channel - ") + name);
    settings_.autoShowChannel = number;
    if (hooks.channelChosen) hooks.channelChosen();
    // A second press before the timer fires overwrites this and restarts the wait, so only the
    // last channel starts.
    pendingChannel_ = number;
    startTimer_.start();
    emit changed();
}

// Waits, tick after tick, until the Auto Surf that was running has finished stopping.
void RemoteControl::startPendingChannel() {
    // Returning leaves the timer running for another tick.
    if (autoSurf_ && autoSurf_->stopping()) return;
    startTimer_.stop();
    // Clearing the pending channel means one press starts at most once.
    const int number = std::exchange(pendingChannel_, -1);
    if (number < 0) return;
    if (!autoSurf_) return noAutoSurf();
    autoSurf_->startChannel(number);
}

void RemoteControl::PressAutoSurf() {
    // A busy program gets no sound and no change.
    if (busy()) return;
    sound();
    if (!autoSurf_) return noAutoSurf();
    if (autoSurf_->running()) {
        // Stopping the timer keeps a channel press that is still waiting from starting after the
        // stop.
        startTimer_.stop();
        autoSurf_->stop();
    } else {
        autoSurf_->startChannel(settings_.autoShowChannel);
    }
    emit changed();
}

QString RemoteControl::autoSurfCaption() const {
    return autoSurfRunning() ? QStringLiteral("Stop Auto Surf") : QStringLiteral("Start Auto Surf");
}

HideShowState RemoteControl::hideShowState() const {
    // The checks run in order: a visible hub wins, then shown previews. For example, with the hub
    // hidden and nothing shown, the flag set but every preview window closed gives ShowBrowser.
    if (has(hooks.browserVisible)) return HideShowState::HideBrowser;
    if (has(hooks.previewsShown)) return HideShowState::HidePreviewWindows;
    if (previewsHiddenByButton_ && has(hooks.previewsRegistered)) return HideShowState::ShowPreviewWindows;
    return HideShowState::ShowBrowser;
}

// After the button hid everything, its next press brings the hub back, so that the button alone
// never leaves the user without it.
void RemoteControl::PressHideShow() {
    switch (hideShowState()) {
    case HideShowState::HideBrowser:
        // The button hides without the explanation. It also hides the previews and clears the
        // flag, so the next press is ShowBrowser and brings both back.
        if (hooks.hideBrowser) hooks.hideBrowser(false);
        call(hooks.hidePreviews);
        previewsHiddenByButton_ = false;
        break;
    case HideShowState::HidePreviewWindows:
        call(hooks.hidePreviews);
        // The flag makes the next state ShowPreviewWindows for as long as preview windows exist.
        previewsHiddenByButton_ = true;
        break;
    case HideShowState::ShowPreviewWindows:
        call(hooks.showPreviews);
        previewsHiddenByButton_ = false;
        break;
    case HideShowState::ShowBrowser:
        call(hooks.showBrowser);
        call(hooks.showPreviews);
        previewsHiddenByButton_ = false;
        break;
    }
    emit changed();
}

void RemoteControl::HideOrShowBrowser() {
    if (has(hooks.browserVisible)) {
        // The menu command asks for the explanation.
        if (hooks.hideBrowser) hooks.hideBrowser(true);
    } else {
        call(hooks.showBrowser);
        previewsHiddenByButton_ = false;
    }
    emit changed();
}

void RemoteControl::HideOrShowPreviews() {
    if (has(hooks.previewsShown)) {
        call(hooks.hidePreviews);
        // The previews count as hidden by the button only while the hub is hidden, so the
        // Hide/Show button next offers Show Preview Windows.
        previewsHiddenByButton_ = !has(hooks.browserVisible);
    } else {
        call(hooks.showPreviews);
        previewsHiddenByButton_ = false;
    }
    emit changed();
}

QString RemoteControl::browserMenuCaption() const {
    return has(hooks.browserVisible) ? QStringLiteral("Hide Browser") : QStringLiteral("Show Browser");
}

QString RemoteControl::previewsMenuCaption() const {
    return has(hooks.previewsShown) ? QStringLiteral("Hide Preview Windows")
                                    : QStringLiteral("Show Preview Windows");
}

bool RemoteControl::previewsMenuEnabled() const {
    return has(hooks.previewsRegistered);
}

void RemoteControl::PressCapture() {
    if (!busy()) call(hooks.capture);
}

void RemoteControl::PressScreenSaver() {
    if (!busy()) call(hooks.startScreenSaver);
}

void RemoteControl::PressQuit() {
    if (busy()) return;
    // With this as context, the delayed quit is dropped if the remote is destroyed first.
    QTimer::singleShot(kQuitDelayMs, this, [this] { call(hooks.quitProgram); });
}

void RemoteControl::Exit() {
    call(hooks.quitProgram);
}

void RemoteControl::OpenAutoSurfSettings() {
    // Opens the preferences on the saved channel, as a right press on that channel would.
    RightPressChannel(settings_.autoShowChannel);
}

void RemoteControl::ConfigureChannels() {
    if (!busy()) call(hooks.configureChannels);
}

void RemoteControl::Minimise() {
    call(hooks.minimiseProgram);
}

void RemoteControl::RightPressChannel(int number) {
    if (hooks.openChannelSettings) hooks.openChannelSettings(number);
}

bool RemoteControl::onTop() const {
    return isYes(settings_.remoteOnTop);
}

void RemoteControl::ToggleOnTop() {
    // Writes the setting's yes or no string; onTop reads it back through isYes.
    settings_.remoteOnTop = std::string(onTop() ? kNo : kYes);
    emit changed();
}

bool RemoteControl::coloredButtons() const {
    return settings_.RemotebuttonMode == kColoredButtons;
}

void RemoteControl::ToggleColoredButtons() {
    // From any other mode value, this writes the coloured mode.
    settings_.RemotebuttonMode = std::string(coloredButtons() ? kIconButtons : kColoredButtons);
    emit changed();
}

void RemoteControl::Shown(bool firstRun) {
    RefreshChannels();
    // The running channel's lamp takes precedence over the saved channel.
    litChannel_ =
        autoSurf_ && autoSurf_->runningChannel() ? *autoSurf_->runningChannel() : settings_.autoShowChannel;
    followAutoSurf();
    // std::exchange returns false only on the first call, so channel 1 is pressed at most once per
    // remote.
    const bool first = !std::exchange(shownOnce_, true);
    if (firstRun && first) PressChannel(1);
}

} // namespace cl
