// The hub window showing its current cardlinker: loading, the empty state, stepping through the
// folder, the ticker, the info line and the heartbeat's display work.
#include "browser/window/BrowserWindow.h"

#include "browser/window/BrowserFace.h"
#include "browser/window/FaceLayout.h"
#include "browser/window/FacePictures.h"
#include "browser/window/SiteHostName.h"
#include "collections/store/FolderListing.h"
#include "core/sounds/InterfaceSounds.h"
#include "core/state/AppState.h"
#include "core/widgets/TextFit.h"
#include "document/PasswordStore.h"

#include <QKeyEvent>

namespace cl {

namespace {

// At 2 pixels every 40 ms the ticker moves 50 pixels a second.
constexpr int kTickerFrameMs = 40;
constexpr int kTickerStepPixels = 2;

} // namespace

void TBrowserMainForm::setRecordKey(const std::string& recordKey) {
    recordCipher_ = FieldCipher(recordKey);
}

void TBrowserMainForm::setPasswordStore(const PasswordStore* passwords) {
    passwords_ = passwords;
    // The store is kept for masterExists in currentFacts and handed to navigation as well.
    navigation_->setPasswordStore(passwords);
}

void TBrowserMainForm::setCompanions(QWidget* passwordWindow, QWidget* attachmentPanel, QWidget* mp3Player,
                                     QWidget* hintPanel) {
    companions_.passwordWindow = passwordWindow;
    companions_.attachmentPanel = attachmentPanel;
    companions_.mp3Player = mp3Player;
    companions_.hintPanel = hintPanel;
    // The companions are placed at once, so they start beside the hub.
    placeCompanions();
}

void TBrowserMainForm::connectFace() {
    connect(face_, &BrowserFace::hovered, this, &TBrowserMainForm::onHovered);
    connect(face_, &BrowserFace::pressed, this, &TBrowserMainForm::onPressed);
    connect(face_, &BrowserFace::clicked, this, &TBrowserMainForm::onClicked);
    connect(infoLine_, &InfoLine::changed, this,
            [this] { face_->change([this](FaceState& s) { s.infoLine = infoLine_->picture(); }); });
    // Each heartbeat tick reaches onHeartbeat, which takes queued arrow-key steps and refreshes
    // the facts.
    connect(&lifecycle_, &Lifecycle::heartbeatTicked, this, &TBrowserMainForm::onHeartbeat);

    tickerTimer_.setInterval(kTickerFrameMs);
    connect(&tickerTimer_, &QTimer::timeout, this, [this] {
        // Each frame moves the scroll and repaints only the ticker's rectangle, at the current
        // logo offset.
        tickerScroll_.advance(kTickerStepPixels);
        face_->change(HotSpotRect(HotSpot::TickerLine, logoOffset_),
                      [this](FaceState& s) { s.tickerOffset = tickerScroll_.offset(); });
    });
    focusTimer_.setSingleShot(true);
    focusTimer_.setInterval(300);
    // Once the focus timer fires after a move, the attachment panel gets the focus when it is
    // visible, and the hub otherwise. The companions are then placed again.
    connect(&focusTimer_, &QTimer::timeout, this, [this] {
        if (!isVisible() || appState().flags.shuttingDown) return;
        if (companions_.attachmentPanelVisible())
            companions_.attachmentPanel->activateWindow();
        else
            activateWindow();
        placeCompanions();
    });
    jumpTimer_.setSingleShot(true);
    jumpTimer_.setInterval(250);
    connect(&jumpTimer_, &QTimer::timeout, this,
            [this] { runHook(hooks.openJumpMenu, "The jump menu", jumpMenuPosition_); });
    hintPanelTimer_.setSingleShot(true);
    // The hint panel appears 10 ms after the Information button is entered.
    hintPanelTimer_.setInterval(10);
    connect(&hintPanelTimer_, &QTimer::timeout, this, &TBrowserMainForm::showHintPanel);
    // The face gets the info line's current picture before any change signal comes.
    face_->change([this](FaceState& s) { s.infoLine = infoLine_->picture(); });
}

bool TBrowserMainForm::ShowCardlinkerInBrowser(const QString& path) {
    if (appState().flags.shuttingDown) return false;
    // While loading_ is set, navigate ignores Back, Forward and arrow steps. Every return below
    // clears it.
    loading_ = true;
    // A wrap highlight from an earlier step is cleared. StepInFolder sets it again after this call
    // when the step wrapped.
    face_->change([](FaceState& s) { s.highlighted = HotSpot::None; });
    if (navigation_->load(path) == LoadOutcome::Empty) {
        showEmptyState();
        // After an empty load the folder's listing is invalidated, so the next step reads the
        // folder again.
        navigation_->folderList().invalidate();
        loading_ = false;
        return false;
    }
    const ShownCardlinker& shown = navigation_->current();
    loadBanner(shown.path);
    if (hooks.autoSurfOn && hooks.autoSurfOn() && isYes(lifecycle_.settings().autoShowResetTime) &&
        hooks.rememberPointer)
        hooks.rememberPointer();
    lifecycle_.settings().lastAccessedDirectory = shown.folder.toStdString();
    if (hooks.attachmentsChanged) hooks.attachmentsChanged(shown.path);
    ShowInfoLine(QStringLiteral("Loaded Cardlinker: ") +
                 shown.fileName.chopped(std::min<qsizetype>(4, shown.fileName.size())));

    // The site sound starts only when the path differs from the previous one, so showing the same
    // file again does not restart it. It also waits for startup to complete and needs site sounds
    // enabled.
    if (shown.path != shown.previousPath) {
        if (hooks.stopSiteSound) hooks.stopSiteSound(); // leaves music the user started playing
        if (appState().flags.startupComplete && isNo(lifecycle_.settings().disableAllSiteSounds) &&
            hooks.startSiteSound)
            hooks.startSiteSound(shown.path);
    }
    // The path is noted only after the comparison above has used the previous one.
    navigation_->notePathShown();
    companions_.closePanels();
    updateTexts();
    updateTicker();
    refreshFacts();
    if (hooks.markCurrentInPreviews) hooks.markCurrentInPreviews();
    loading_ = false;
    // The result is true only when the banner gave an image, so a file whose GIF cannot be read
    // returns false even though it is shown.
    return !face_->state().banner.isNull();
}

bool TBrowserMainForm::ShowFirstCardlinkerIn(const QString& folder) {
    const QString withSlash = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    FolderList list(NameCollator(QLocale::system()));
    const QStringList& names = list.names(withSlash);
    // Names are sorted with the system locale's collator. An empty or missing folder returns false
    // without showing the empty state.
    return !names.isEmpty() && ShowCardlinkerInBrowser(withSlash + names.first());
}

void TBrowserMainForm::ShowEmptyFolder(const QString& folder) {
    if (appState().flags.shuttingDown) return;
    face_->change([](FaceState& s) { s.highlighted = HotSpot::None; });
    navigation_->showEmpty(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    showEmptyState();
    navigation_->folderList().invalidate();
}

void TBrowserMainForm::showEmptyState() {
    // The banner movie is stopped but kept. The next loadBanner replaces it.
    if (banner_) banner_->stop();
    const QString folder = navigation_->current().folder;
    navigation_->showEmpty(folder);
    // An empty folder leaves the last accessed directory as it was.
    if (!folder.isEmpty()) lifecycle_.settings().lastAccessedDirectory = folder.toStdString();
    face_->change([](FaceState& s) { s.banner = QImage(); });
    companions_.closePanels();
    updateTexts();
    updateTicker();
    refreshFacts();
}

void TBrowserMainForm::loadBanner(const QString& path) {
    // A movie of its own for every file: a reused one keeps showing the last frame it could read.
    delete banner_;
    // Parenting the movie to the window keeps it owned here between loads.
    banner_ = new QMovie(path, "GIF", this);
    connect(banner_, &QMovie::frameChanged, this, [this] {
        // Each new frame repaints only the banner's rectangle.
        face_->change(HotSpotRect(HotSpot::Banner, logoOffset_),
                      [this](FaceState& s) { s.banner = banner_->currentImage(); });
    });
    // The first frame is read even when the movie never starts, so a still picture shows too.
    banner_->jumpToFrame(0);
    face_->change([this](FaceState& s) { s.banner = banner_->currentImage(); });
    // Only a picture with several frames runs; a single frame would only burn time.
    if (!banner_->currentImage().isNull() && banner_->frameCount() != 1) banner_->start();
}

void TBrowserMainForm::StepInFolder(StepDirection direction) {
    if (companions_.hintPanel) companions_.hintPanel->hide();
    companions_.closePanels();
    const auto step = navigation_->step(direction);
    // A step that finds nothing leaves the hub in the empty state.
    if (!step) {
        showEmptyState();
        return;
    }
    if (hooks.autoSurfOn && hooks.autoSurfOn() && hooks.noteHandStep) hooks.noteHandStep();
    ShowCardlinkerInBrowser(navigation_->current().folder + step->name);
    // The highlight is set after ShowCardlinkerInBrowser, which clears it. In the other order the
    // wrap would never show.
    if (step->wrapped)
        face_->change([direction](FaceState& s) {
            s.highlighted = direction == StepDirection::Plus ? HotSpot::ForwardButton : HotSpot::BackButton;
        });
}

HotSpot TBrowserMainForm::wrapHighlight() const {
    // This is the Back or Forward button lit by the last wrapping step, or None after any other
    // load.
    return face_->state().highlighted;
}

// Back and Forward, by button or arrow key.
void TBrowserMainForm::navigate(StepDirection direction) {
    // Steps are dropped while a load is running, the progress display is shown or the program is
    // shutting down.
    if (loading_ || appState().flags.progressShown || appState().flags.shuttingDown) return;
    PlayInterfaceSound(QStringLiteral("sound8"));
    StepInFolder(direction);
}

void TBrowserMainForm::ShowInfoLine(const QString& text) {
    infoLine_->show(text);
}

void TBrowserMainForm::updateTicker() {
    const ShownCardlinker& shown = navigation_->current();
    const QString playing = hooks.playingSoundName ? hooks.playingSoundName() : QString();
    // A playing sound's name comes first, followed by two spaces. Next comes the empty-collection
    // text, and the record's own ticker text last.
    if (!playing.isEmpty())
        tickerText_ = playing + QStringLiteral("  ");
    else if (shown.empty())
        tickerText_ = QString::fromLatin1(kEmptyCollectionTicker);
    else
        tickerText_ =
            DefaultTickerText(shown.record, isYes(lifecycle_.settings().animateTicker), TodayForTicker());
    showTickerText();
}

void TBrowserMainForm::SetTickerText(const QString& text) {
    tickerText_ = text;
    showTickerText();
}

void TBrowserMainForm::showTickerText() {
    // The ticker runs only when animation is set and the text is not blank.
    const bool runs = isYes(lifecycle_.settings().animateTicker) && !tickerText_.trimmed().isEmpty();
    // The text's width in the ticker font tells the scroll how long one pass is.
    tickerScroll_.setText(tickerText_, QFontMetrics(TickerFont()).horizontalAdvance(tickerText_));
    face_->change([&](FaceState& s) {
        s.tickerText = tickerText_;
        s.tickerRuns = runs;
        s.tickerOffset = tickerScroll_.offset();
    });
    // The animations follow the window's visibility, so a hidden hub starts no ticker timer.
    setAnimationsRunning(isVisible());
}

void TBrowserMainForm::setAnimationsRunning(bool running) {
    // The ticker timer needs all three: the animations running, a running text and the ticker
    // shown.
    const bool ticker = running && face_->state().tickerRuns && isYes(lifecycle_.settings().showTicker);
    if (ticker && !tickerTimer_.isActive()) tickerTimer_.start();
    if (!ticker) tickerTimer_.stop();
    // Only a movie that was started is paused or resumed, so a single-frame banner stays stopped.
    if (banner_ && banner_->state() != QMovie::NotRunning) banner_->setPaused(!running);
}

// The collection's name in the title strip, the site's name and host beside the indicators.
void TBrowserMainForm::updateTexts() {
    const ShownCardlinker& shown = navigation_->current();
    const QString root = QString::fromStdString(lifecycle_.folders().CollectionsRoot.string());
    QString collection = shown.folder;
    // With root "/data/" and folder "/data/Travel/Europe/", this gives "Travel/Europe/". The chop
    // and replace then make it "Travel / Europe".
    if (collection.startsWith(root)) collection = collection.mid(root.size());
    if (collection.endsWith(QLatin1Char('/'))) collection.chop(1);
    collection.replace(QLatin1Char('/'), QStringLiteral(" / "));
    // The title is given 12 pixels less than the title strip's width.
    const int titleWidth = face::kTitleStrip.width() - 12;
    const QString name = shown.empty() ? QString() : FieldText(shown.record.siteName);
    const QString host = shown.empty() ? QString() : SiteHostName(FieldText(shown.record.siteAddress));
    face_->change([&](FaceState& s) {
        s.title = ShortenToWidth(collection, titleWidth, TitleFont());
        s.siteName = ShortenToWidth(name, face::kSiteName.width(), SiteNameFont());
        s.siteHost = ShortenToWidth(host, face::kSiteHost.width(), SiteHostFont());
    });
}

FaceFacts TBrowserMainForm::currentFacts() const {
    const ShownCardlinker& shown = navigation_->current();
    const Settings& settings = lifecycle_.settings();
    FaceFacts f;
    f.kind = QString::fromStdString(shown.record.kind);
    f.empty = shown.empty();
    f.hasPasswords = shown.hasPasswords;
    f.masterPassword = passwords_ && passwords_->masterExists();
    f.hasAttachments = shown.hasAttachments;
    f.hasMp3Attachments = shown.hasMp3Attachments;
    f.hasDescription = !FieldText(shown.record.description).isEmpty();
    f.hasComments = !FieldText(shown.record.comments).isEmpty();
    f.hasLinkPage = !FieldText(shown.record.linkPage).isEmpty();
    // Any connection type other than "Modem" counts as connected. A modem counts as connected only
    // when the hook exists and reports it.
    f.connected =
        settings.connectionType != "Modem" || (hooks.internetConnected && hooks.internetConnected());
    f.remoteOpen = hooks.remoteOpen && hooks.remoteOpen();
    f.remoteChannel = settings.autoShowChannel;
    f.tickerShown = isYes(settings.showTicker);
    f.logoShown = logoShown();
    f.mp3Available = mp3PlayerAvailable_;
    f.autoSurfOn = hooks.autoSurfOn && hooks.autoSurfOn();
    return f;
}

// The face follows what may change behind its back (the connection, the remote control, Auto Surf).
void TBrowserMainForm::refreshFacts() {
    const FaceFacts facts = currentFacts();
    // The face changes only when a fact differs, so an unchanged heartbeat causes no repaint.
    if (facts != face_->state().facts) face_->change([&](FaceState& s) { s.facts = facts; });
}

void TBrowserMainForm::onHeartbeat() {
    if (appState().flags.shuttingDown) return;
    const auto step = arrowKeys_.takeStep();
    // A step is taken from the queue even when it is not used. With the hub inactive or the
    // attachment panel shown, the step is dropped.
    if (step && isActiveWindow() && !companions_.attachmentPanelVisible()) navigate(*step);
    refreshFacts();
}

void TBrowserMainForm::keyPressEvent(QKeyEvent* event) {
    // Keys that arrowKeys_ does not take go on to QMainWindow.
    if (!arrowKeys_.press(event->key(), event->isAutoRepeat())) QMainWindow::keyPressEvent(event);
}

void TBrowserMainForm::keyReleaseEvent(QKeyEvent* event) {
    if (!arrowKeys_.release(event->key(), event->isAutoRepeat())) QMainWindow::keyReleaseEvent(event);
}

void TBrowserMainForm::ReloadSkin() {
    const QImage skin = LoadSkin(lifecycle_.folders().skinsFolder, lifecycle_.settings().skinToUse);
    // The skin is stretched to the full face height with the logo, whatever its own proportions,
    // and converted to RGB32.
    skin_ = skin.scaled(face::kWidth, face::kHeightWithLogo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
    face_->change([this](FaceState& s) { s.skin = skin_; });
}

} // namespace cl
