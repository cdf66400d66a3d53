/*
 * Builds the whole program at start and ties its parts together for the life of the run. run()
 * first claims the single-instance guard, passing the files on to a copy already running. It then
 * resolves folders and settings and greets with sound, picture and splash. createWindows() then
 * makes the hub, the lifecycle and each subsystem in a fixed order, and most parts are joined by
 * assigning lambdas into hook structs rather than through signals. Later create steps use objects
 * made by earlier ones, and several of them wrap browser_->completeShutdownInput to add their own
 * shutdown step. Requests to come forward or to end that arrive before the start form fires are
 * held in flags until onStarted() acts on them.
 */
#include "CardlinkerApp.h"

#include "AutoSurfForRemote.h"

#include "browser/drops/HubDrops.h"
#include "browser/menus/BrowserMenus.h"
#include "browser/menus/CollectionTree.h"
#include "browser/window/HubNavigation.h"
#include "collections/preview/PreviewMenuRules.h"
#include "core/dialogs/InfoDialog.h"
#include "core/dialogs/Placement.h"
#include "core/OptionalModules.h"
#include "core/PathLookup.h"
#include "core/sounds/InterfaceSounds.h"
#include "core/widgets/TextFit.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"
#include "create/wizard/WizardLauncher.h"
#include "document/AttachmentContainer.h"
#include "document/InstallationKeys.h"
#include "editor/attachments/AttachmentsTab.h"
#include "editor/dialogs/DefaultFontDialog.h"
#include "editor/attachments/EditorPlaylistIndex.h"
#include "editor/fields/FieldTabs.h"
#include "sharing/windows/AddressListDialog.h"
#include "editor/print/PrintCommands.h"
#include "media/viewer/AttachmentList.h"
#include "media/viewer/SaveFileDialog.h"
#include "media/info/ShowCardlinkerInfo.h"
#include "media/mp3/Mp3Menu.h"
#include "platform/NmcliDialUp.h"
#include "prefs/autosurf/ChannelDefinitions.h"
#include "prefs/passwords/MasterPasswordPrompt.h"
#include "prefs/profile/SignatureEditor.h"
#include "prefs/profile/UserProfileWindow.h"
#include "remote/skins/SkinChooser.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace cl {

namespace {

// Like every other file name, the greeting files are found whatever the case of their names.
QString inSettingsFolder(const DataFolders& folders, const char* name) {
    // The name is looked up in the settings folder with findEntryIgnoringCase, and the resulting
    // path is returned as a QString for QImage and the sound player.
    return QString::fromStdString(findEntryIgnoringCase(folders.SettingsFolder, name).string());
}

QRect screenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024×768 area stands in. This keeps settings loading, splash
    // placement and the remote's placement working.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// Separate installations (and tests running side by side) may use their own instance name.
QString instanceName() {
    // An unset or empty CARDLINKER_INSTANCE both fall back to the guard's default name.
    const QString name = qEnvironmentVariable("CARDLINKER_INSTANCE");
    return name.isEmpty() ? QString::fromLatin1(SingleInstanceGuard::kDefaultName) : name;
}
} // namespace

// requestedFiles_ and launchRequested_ read options_ after it has been moved in. They therefore
// depend on options_ being initialised before them, and member initialisation follows declaration
// order, not the order of this list.
CardlinkerApp::CardlinkerApp(LaunchOptions options)
    : options_(std::move(options)), guard_(instanceName()), requestedFiles_(options_.files),
      launchRequested_(options_.launch) {
    // Requests may come while the start pauses or greets; they are acted on once the windows exist.
    connect(&guard_, &SingleInstanceGuard::comeForwardRequested, this, [this](QStringList files) {
        // Files are absolute paths, so the launch marker cannot be mistaken for one.
        launchRequested_ = !files.isEmpty() && files.first() == QLatin1String(kLaunchMarker);
        if (launchRequested_) files.removeFirst();
        // A request without files keeps the files of an earlier request still pending.
        if (!files.isEmpty()) requestedFiles_ = files;
        // Before onStarted() the hub is not ready to be shown, so the request is only noted;
        // onStarted() acts on it.
        if (started_)
            comeForward();
        else
            comeForwardPending_ = true;
    });
}

CardlinkerApp::~CardlinkerApp() {
    // The global state holds lambdas that capture this object and its members (suppressHint,
    // siteSoundPlaying, pauseAutoSurf and others). It is reset here, before those members are
    // destroyed.
    appState().reset();
}

int CardlinkerApp::run() {
    // When the claim fails, the running copy is asked to come forward with this copy's files,
    // preceded by the launch marker for --launch. This copy exits with 0.
    if (!guard_.claim()) {
        // Another copy runs: it comes forward, this one ends without showing anything.
        guard_.askRunningCopyToComeForward(options_.launch ? QStringList{QLatin1String(kLaunchMarker)} + options_.files
                                                           : options_.files);
        return 0;
    }
    // Shutdown requests are wired before any window exists. A request during the greeting
    // therefore reaches closeOnRequest() while started_ is still false, and only sets
    // endRequested_.
    shutdownRequests_ = std::make_unique<ShutdownRequests>();
    connect(shutdownRequests_.get(), &ShutdownRequests::shutdownRequested, this,
            &CardlinkerApp::closeOnRequest);
    connect(shutdownRequests_.get(), &ShutdownRequests::saveRequested, this, &CardlinkerApp::saveSession);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A primary screen at 120 logical dots per inch stops the start with a warning and exit code
    // 0. This happens before folders or settings are touched.
    if (screen && qRound(screen->logicalDotsPerInch()) == 120) {
        QMessageBox::warning(nullptr, QStringLiteral("Cardlinker"), QString::fromLatin1(kLargeFontsWarning));
        return 0;
    }
    // A folder problem has already been shown as a dialog by the time false comes back; the exit
    // code is then 1.
    if (!resolveFoldersAndSettings()) return 1;
    if (options_.pause) ProcessMessagesFor(5, 0);
    greet();
    // greet() serves events, so a shutdown request may already have set endRequested_. The program
    // then ends before any main window is built.
    if (endRequested_) return 0;
    createWindows();
    // createWindows() sets exitCode_ to 1 when the keys cannot be read or the hub cannot be
    // prepared. The event loop is then never entered.
    if (exitCode_ != 0) return exitCode_;
    // exec() returns the code given to end(), so any non-zero end code comes out as 1. For
    // example, end(2) after a failed screenshot makes run() return 1.
    return QApplication::exec() == 0 ? exitCode_ : 1;
}

bool CardlinkerApp::resolveFoldersAndSettings() {
    sources_ = FolderSources::fromProcess(options_.home);
    // Nothing else is set up when the folders cannot be resolved, so store_ stays empty on that
    // path.
    const FolderResolution resolution = ResolveFolders(sources_);
    if (!resolution.ok()) {
        ShowInfoDialog(QString::fromStdString(resolution.error), QStringLiteral("OK"));
        return false;
    }
    folders_ = resolution.folders;
    store_ = std::make_unique<SettingsStore>(MakeSecretStore(SecretStoreChoice::Automatic));
    // Settings are loaded with the screen size, so values that depend on it can be derived on a
    // first run.
    store_->LoadSettings(folders_, screenGeometry().size());
    appState().flags.preferencesMissing = store_->preferencesMissing();
    // Hints suppressed anywhere in the program are written to the settings store through this
    // hook.
    appState().suppressHint = [this](const QString& key) { store_->WriteHintSuppressed(key.toStdString()); };
    return true;
}

void CardlinkerApp::greet() {
    // The sound is started before the picture is loaded, and both are optional files. A null
    // image, from a missing or unreadable file, skips the greeting window altogether.
    PlaySoundFile(inSettingsFolder(folders_, "splash.wav"));
    const QImage picture(inSettingsFolder(folders_, "splash.jpg"));
    if (!picture.isNull()) {
        // The greeting window is local: it is painted by hand with repaint(), since no event loop
        // runs yet, and it is destroyed when greet() returns.
        GreetingWindow greeting(picture);
        greeting.show();
        greeting.repaint();
        ProcessMessagesFor(2, 0);
    }
    const Settings& s = store_->settings();
    // The splash is placed by splashPosition from whether the hub starts hidden, the saved hub
    // coordinates, the splash size and the screen area. It stays until startup completes or the
    // hub is first shown.
    splash_ = std::make_unique<TSplashForm>(CommandLine::versionLine());
    splash_->move(splashPosition(s.StartBrowserHidden != kNo, {s.Xcoordinate, s.Ycoordinate},
                                 TSplashForm::kClientSize, screenGeometry()));
    splash_->show();
    splash_->repaint();
}

void CardlinkerApp::createWindows() {
    // The keys are required before the password store, the record reader and the editor can be
    // made. Without them the start stops here with exit code 1.
    const auto keysFile = InstallationKeys::defaultFile();
    const auto keys = InstallationKeys::load(keysFile);
    if (!keys) {
        // The splash is removed before each failure dialog, so it cannot cover the dialog.
        splash_.reset();
        ShowInfoDialog(QStringLiteral("Cannot read the installation keys from ") +
                           QString::fromStdString(keysFile.string()),
                       QStringLiteral("OK"));
        exitCode_ = 1;
        return;
    }
    passwords_ = std::make_unique<PasswordStore>(
        *keys, folders_.passwordsFolder, std::vector{folders_.CollectionsRoot, folders_.ChannelsRoot});
    reader_ = std::make_unique<RecordFileReader>(*keys);
    lifecycle_ = std::make_unique<Lifecycle>(*store_, folders_, tempFiles_);

    browser_ = std::make_unique<TBrowserMainForm>(*lifecycle_);
    // prepareBrowserWindow reports failure as non-empty text; an empty string means the hub is
    // ready.
    const QString error = lifecycle_->prepareBrowserWindow(passwords_.get(), sources_.systemTempFolder);
    if (!error.isEmpty()) {
        splash_.reset();
        ShowInfoDialog(error, QStringLiteral("OK"));
        exitCode_ = 1;
        return;
    }
    // A master password problem is only reported, and the start goes on.
    if (!lifecycle_->masterPasswordProblem().isEmpty())
        ShowInfoDialog(lifecycle_->masterPasswordProblem(), QStringLiteral("OK"));
    browser_->setRecordKey(keys->recordKey);
    browser_->setPasswordStore(passwords_.get());
    // Collection menus are built only when the collections folder exists. The progress callback
    // checks splash_ because the splash may already be gone.
    if (appState().flags.collectionsFolderPresent)
        browser_->menus().BuildCollectionMenus([this](int percent) {
            if (!splash_) return;
            splash_->menuProgress()->setValue(percent);
            splash_->repaint();
        });
    createPreferences();
    hints_ = std::make_unique<ThintsForm>();
    createMp3Player();
    createAttachmentViewer();
    // The previews first: the hub's media wiring fills their item commands.
    createPreviewWindows();
    connectMediaToHub();
    passwordWindow_ = std::make_unique<TpasswordsForm>();
    // The companions are handed over only after the password window, the attachment form and the
    // MP3 form all exist.
    browser_->setCompanions(passwordWindow_.get(), attachments_.get(), mp3Player_.get(), hints_.get());

    // The order below matters. createInternet needs previews_ and drops_; createLauncher needs
    // connection_; createAutoSurf needs launching_; createCapture needs launching_ and editor_;
    // createRemote needs autoSurf_.
    createInternet();
    createSearch(keys->recordKey);
    createLauncher();
    createAutoSurf();
    createCollectionCenter();
    createEditor(keys->recordKey);
    createCapture();
    createSharing();
    createLinkCheck(keys->recordKey);
    createBookmarkCommands(keys->recordKey);
    createRemote();
    // Armed only now: a message above (an unreadable "key.kry") runs its own event loop, where an
    // earlier start signal would have fired before anything listened, leaving only the splash.
    start_ = std::make_unique<TstartForm>();
    connect(start_.get(), &TstartForm::started, this, &CardlinkerApp::onStarted);
    connect(browser_.get(), &TBrowserMainForm::firstShown, this, &CardlinkerApp::onFirstShown);
    // A failed first show ends the program with code 1 through end().
    connect(browser_.get(), &TBrowserMainForm::startupFailed, this, [this] { end(1); });
    connect(lifecycle_.get(), &Lifecycle::startupCompleted, this, [this] {
        // A hidden start has no first show to remove the splash, so the splash goes when startup
        // completes; otherwise onFirstShown() removes it.
        if (store_->settings().StartBrowserHidden == kYes) splash_.reset();
    });
    // At the lifecycle's end, the companion windows are hidden and the MP3 playback is stopped.
    // The connection is offered a hang-up before it is shut down, and the program then ends with
    // the exit code recorded so far.
    connect(lifecycle_.get(), &Lifecycle::finished, this, [this] {
        if (editor_) editor_->hide();
        if (hints_) hints_->hide();
        if (attachments_) attachments_->hide();
        if (mp3_) mp3_->StopButton();
        if (mp3Player_) mp3Player_->hide();
        if (passwordWindow_) passwordWindow_->close();
        if (connection_) {
            connection_->connection().OfferHangUpAtShutdown();
            connection_->connection().shutdown();
        }
        end(exitCode_);
    });
}

void CardlinkerApp::createPreferences() {
    preferences_ = std::make_unique<TbrowserPrefsForm>(
        PreferencesSetup{store_->settings(), folders_, *passwords_, prefsDialogs_, store_->preferencesMissing()});
    PreferencesHooks& h = preferences_->hooks;
    // After saving, the capture hot key is applied again, because the setting may have changed.
    // This is done only once the capture exists and startup is complete.
    h.saveAllSettings = [this] {
        const bool saved = store_->SaveAllSettings();
        if (capture_ && appState().flags.startupComplete) applyHotKey();
        return saved;
    };
    // The open preview collections are listed by name relative to the collections root.
    h.openPreviewCollections = [this] {
        QStringList open;
        const QString root = QString::fromStdString(folders_.CollectionsRoot.string());
        if (previews_)
            for (const PreviewWindow* window : previews_->windows()) open << RelativeName(window->folder(), root);
        return open;
    };
    h.rebuildCopyMoveMenus = [this](bool) {
        if (previews_) previews_->RebuildCopyMoveMenus();
    };
    // The folders are collected before closing, because CloseAllPreviews empties windows() and
    // would leave nothing to reopen.
    h.reopenPreviews = [this] {
        if (!previews_) return;
        std::vector<std::filesystem::path> folders;
        for (const PreviewWindow* window : previews_->windows()) folders.emplace_back(window->folder().toStdString());
        previews_->CloseAllPreviews();
        previews_->ReopenPreviews(folders);
    };
    h.masterPasswordSet = [this] {
        // The current cardlinker is shown again so the hub reflects the new master password.
        if (const QString current = browser_->CurrentCardlinker(); !current.isEmpty())
            browser_->ShowCardlinkerInBrowser(current);
    };
    h.connectionTypeChanged = [this] {
        if (connection_) connection_->connection().applyConnectionType();
    };
    h.phoneBookEntries = [] { return NmcliDialUp().phoneBookEntries().entries; };
    h.chooseDefaultFont = [this](bool headline, QWidget* parent) {
        DefaultFontDialog dialog(headline ? DefaultFont::Headline : DefaultFont::Text, store_->settings(), parent);
        return dialog.exec() == QDialog::Accepted;
    };
    h.autoSurfTimesChanged = [this] {
        if (autoSurf_) autoSurf_->timesChanged();
    };
    h.keyboardWatchChanged = [this] {
        if (autoSurf_) autoSurf_->keyboardWatchChanged();
    };
    h.openUserProfile = [this] { ShowUserProfile(folders_.SettingsFolder, folders_.signatureFolder, prefsDialogs_); };
    h.editSignature = [this] {
        EditSignature(SignatureFile(folders_.signatureFolder), prefsDialogs_, kSignatureBelowBrowser);
    };

    // Opening the AutoSurf page also opens its RemoteDefinitions sub-page at the index of the
    // auto-show channel. Any other page opens with no sub-page and index -1.
    const auto showPreferences = [this](const QString& page) {
        const bool channels = page == pref_page::AutoSurf;
        const int channel = channelIndex(store_->settings().autoShowChannel);
        preferences_->ShowPreferences(page, channels ? pref_page::RemoteDefinitions : QString(), channels ? channel : -1);
    };
    browser_->hooks.openPreferences = showPreferences;
    // showPreferences is captured by value; it captures only this, so the copy stays valid as long
    // as the app does.
    browser_->hooks.defineMasterPassword = [showPreferences] { showPreferences(pref_page::Password); };
    browser_->hooks.openPasswordWindow = [this] { showPasswordWindow(); };
    BrowserMenus& menus = browser_->menus();
    menus.setCommand(MenuCommand::Preferences, [this] { preferences_->ShowPreferences(); });
    menus.setCommand(MenuCommand::PreviewPreferences, [showPreferences] { showPreferences(pref_page::Preview); });
    menus.setCommand(MenuCommand::UserProfile, h.openUserProfile);
    // The lifecycle asks for the preferences when they are due (for example, when they are missing
    // on a first run), and they open at their default page.
    connect(lifecycle_.get(), &Lifecycle::preferencesDue, this, [this] { preferences_->ShowPreferences(); });
}

// The current cardlinker's entry, after the master password when the mode asks for it.
void CardlinkerApp::showPasswordWindow() {
    const QString current = browser_->CurrentCardlinker();
    // Nothing opens without a current cardlinker or without a master password.
    if (current.isEmpty() || !passwords_->masterExists()) return;
    // The master password is asked for when the mode says always, or when it has not been entered
    // yet in this run. Cancelling or failing the prompt leaves the window closed.
    if ((passwords_->alwaysPrompt() || !passwords_->masterEnteredOnce()) &&
        !AskMasterPassword(*passwords_, prefsDialogs_, browser_.get()))
        return;
    const Settings& s = store_->settings();
    // The entry is shown with copy buttons and asterisks according to the current settings.
    passwordWindow_->setEntry(passwords_->ReadPasswordEntry(current.toStdString()), s.copyButtons == kYes,
                              s.passwordAsAsterisks == kYes);
    passwordWindow_->show();
    passwordWindow_->raise();
}

void CardlinkerApp::createMp3Player() {
    // Whether the MP3 player is available depends on the optional modules found in the modules
    // folder.
    const bool available = FindOptionalModules(folders_.modulesFolder).mp3PlayerAvailable;
    mp3_ = std::make_unique<Mp3Player>(Mp3PlayerSetup{store_->settings(), folders_.tempFolder, available,
                                                      mp3Dialogs_, MakeDefaultPcmOutput, &tempFiles_});
    mp3_->hooks.mainWindowVisible = [this] {
        // A window counts as visible only when it is shown and not minimised; either the hub or
        // the editor is enough.
        const auto shows = [](const QWidget* w) { return w && w->isVisible() && !w->isMinimized(); };
        return shows(browser_.get()) || shows(editor_.get());
    };
    mp3Player_ = std::make_unique<Tmp3Form>(*mp3_);
    siteSound_ = std::make_unique<SiteSound>(*mp3_, store_->settings(), folders_.tempFolder, &tempFiles_);
    // The site-sound check treats a current MP3 like a playing site sound.
    appState().siteSoundPlaying = [this] { return siteSound_->playing() || mp3_->hasCurrentMp3(); };
}

void CardlinkerApp::createAttachmentViewer() {
    pictures_ = std::make_unique<PictureWindows>();
    viewer_ = std::make_unique<AttachmentViewer>(
        ViewerSetup{folders_.tempFolder, folders_.SettingsFolder, mp3Dialogs_, &tempFiles_, mp3_.get()});
    attachments_ = std::make_unique<TbrowserAttachForm>(*viewer_);
    // One focusPanel lambda serves the viewer, the picture windows and the MP3 player, and it does
    // nothing while attachments_ is empty.
    const auto focusPanel = [this] {
        if (attachments_) attachments_->FocusPanel();
    };
    viewer_->hooks.showPicture = [this](const QString& name, const QByteArray& bytes) {
        return pictures_->Show(name, bytes);
    };
    viewer_->hooks.openWithDesktop = [](const std::filesystem::path& file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    };
    viewer_->hooks.focusPanel = focusPanel;
    pictures_->focusPanel = focusPanel;
    mp3_->hooks.stopWav = [this] {
        if (viewer_) viewer_->StopWav();
    };
    mp3_->hooks.focusAttachmentsPanel = focusPanel;
}

// The hub's attachment and MP3 buttons, its ticker and the site sound of the cardlinker it shows.
void CardlinkerApp::connectMediaToHub() {
    BrowserHooks& hooks = browser_->hooks;
    hooks.attachmentsChanged = [this](const QString& path) { attachments_->FillRows(path); };
    hooks.showAttachmentPanel = [this] { attachments_->ShowPanel(); };
    hooks.showInfoWindow = [this](const QString& path) { showCardlinkerInfo(path); };
    // "Get Info" does nothing while the hub shows no cardlinker.
    browser_->menus().setCommand(MenuCommand::GetInfo, [this] {
        if (const QString current = browser_->CurrentCardlinker(); !current.isEmpty()) showCardlinkerInfo(current);
    });
    hooks.startSiteSound = [this](const QString& path) { siteSound_->Start(path.toStdString()); };
    hooks.stopSiteSound = [this] { siteSound_->Stop(); };
    hooks.openMp3Menu = [this](QPoint at) {
        QMenu menu;
        FillPlayMp3Menu(menu, *mp3_, browser_->CurrentCardlinker().toStdString());
        // The MP3 menu pops up only when FillPlayMp3Menu added at least one entry.
        if (!menu.isEmpty()) menu.exec(at);
    };
    hooks.restoreMp3Player = [this] {
        // The player window is brought back only when an MP3 is current.
        if (mp3_->hasCurrentMp3()) mp3Player_->show();
    };
    mp3_->hooks.tickerText = [this] { return browser_->tickerText(); };
    mp3_->hooks.setTickerText = [this](const QString& text) { browser_->SetTickerText(text); };
}

// The dial-up connection behind the hub's indicator and "Connect To Internet...", and the update
// checks of cardlinkers dropped on the hub or on a preview window.
void CardlinkerApp::createInternet() {
    connection_ = std::make_unique<ProgramConnection>(store_->settings());
    InternetConnection& internet = connection_->connection();
    // The lambdas below hold a reference to the connection object that connection_ owns. It
    // therefore stays valid for as long as connection_ lives.
    browser_->hooks.internetConnected = [&internet] { return internet.indicatorOn(); };
    connect(&internet, &InternetConnection::indicatorChanged, browser_.get(),
            &TBrowserMainForm::RefreshIndicators);
    connect(&internet, &InternetConnection::redrawRequested, browser_.get(),
            &TBrowserMainForm::RefreshIndicators);
    BrowserMenus& menus = browser_->menus();
    menus.setCommand(MenuCommand::ConnectToInternet, [&internet] { internet.ConnectCommand(); });
    // Each time the "Action" menu opens, the caption and enabled state of the connect entry are
    // refreshed from the connection. A missing entry is skipped.
    connect(menus.topMenu(QStringLiteral("Action")), &QMenu::aboutToShow, &internet, [&menus, &internet] {
        QAction* entry = menus.action(MenuCommand::ConnectToInternet);
        if (!entry) return;
        const ConnectMenuEntry state = internet.connectMenuEntry();
        entry->setText(state.caption);
        entry->setEnabled(state.enabled);
    });
    connect(&internet, &InternetConnection::dialUpEnabledChanged, &menus, &BrowserMenus::ShowConnectEntry);
    // The connection type is applied once here, so the menu entry and the indicator match the
    // settings from the start.
    internet.applyConnectionType();

    internetAccess_ = std::make_unique<DialUpInternetAccess>(internet);
    TransferLimits limits;
    if (store_->settings().enhancedDownloadLimitMB > 0)
        limits.downloadLimitBytes = qint64(store_->settings().enhancedDownloadLimitMB) * 1024 * 1024;
    updates_ = std::make_unique<ProgramUpdates>(store_->settings(), *reader_, internetAccess_.get(), limits);
    UpdateChecker& checker = updates_->checker();
    // This relies on createPreviewWindows() having already made previews_ and drops_.
    previews_->cardlinkersDropped = [&checker](const QStringList& copies) {
        checker.cardlinkersDroppedOnPreview(copies);
    };
    drops_->cardlinkerStored = [&checker](const QString& path) {
        checker.cardlinkerSavedFromBrowserDrop(path);
    };
    // The preview window's folder watch sees the new file; the hub shows it afresh when it is current.
    connect(&checker, &UpdateChecker::cardlinkerUpdated, this,
            [this](const QString& folder, const QString& name) {
                const QString path = QDir(folder).filePath(name);
                // The paths are compared as QFileInfo rather than as strings, so different
                // spellings of the same file still match.
                if (QFileInfo(browser_->CurrentCardlinker()) == QFileInfo(path))
                    browser_->ShowCardlinkerInBrowser(path);
            });
}

void CardlinkerApp::showCardlinkerInfo(const QString& path) {
    const BrowserHooks& hooks = browser_->hooks;
    // The info window gets the hub's launch hooks, so its address and mail buttons launch in the
    // same way as the hub.
    InfoContext context{*reader_,
                        store_->settings(),
                        StoreFolders::below(QString::fromStdString(folders_.DataRoot.string())),
                        *viewer_,
                        hooks.launchAddress,
                        hooks.launchMail,
                        {}};
    ShowCardlinkerInfo(path, context, browser_.get());
}

void CardlinkerApp::createPreviewWindows() {
    previews_ = std::make_unique<PreviewWindows>(PreviewSetup{
        store_->settings(), StoreFolders::below(QString::fromStdString(folders_.DataRoot.string())),
        *passwords_, *reader_, folders_.SettingsFolder,
        QString::fromStdString(folders_.modulesFolder.string())});
    previews_->showInBrowser = [this](const QString& path) { browser_->ShowCardlinkerInBrowser(path); };
    previews_->currentCardlinker = [this] { return browser_->CurrentCardlinker(); };
    browser_->showPreviewWindows = [this] { previews_->ShowAllPreviews(); };
    previews_->showInfoText = [this](const QString& text) { browser_->ShowInfoLine(text); };
    previews_->setBrowserVisible = [this](bool shown) { browser_->ShowWithCompanions(shown); };
    // The hub treats the previews as open when at least one preview window is registered, visible
    // or not.
    browser_->hooks.previewsOpen = [this] { return !previews_->windows().empty(); };
    browser_->hooks.minimisePreviews = [this] {
        for (PreviewWindow* window : previews_->windows())
            if (window->isVisible()) window->showMinimized();
    };
    browser_->hooks.restoreMinimisedPreviews = [this] {
        for (PreviewWindow* window : previews_->windows())
            if (window->isMinimized()) window->showNormal();
    };
    // This is the first link of the shutdown input chain. Until the previews of the last session
    // are back, the saved list from the settings folder is passed on, so an early end does not
    // lose it. Screenshot runs write no settings.
    browser_->completeShutdownInput = [this](ShutdownInput& input) {
        input.openPreviews = previewsReopened_ ? previews_->OpenPreviewsForShutdown() : listedPreviews();
        input.closePreviews = [this] { previews_->CloseAllPreviews(); };
        input.writeSettings = !screenshotRun();
    };
    previews_->onItem[caption::GetInfo] = [this](const QString& path) { showCardlinkerInfo(path); };
    previews_->afterView[caption::ViewAttachments] = [this](const QString& path) {
        // With an empty attachment index a dialog explains why no panel opens.
        if (ReadAttachmentIndex(path.toStdString()).empty())
            ShowInfoDialog(QStringLiteral("There are no attachments stored with this specific Cardlnker!"),
                           QString(), QStringLiteral("OK"));
        else
            attachments_->ShowPanel();
    };
    browser_->menus().attach(*previews_, *reader_);
    // drops_ is created here; createInternet, createEditor, createCollectionCenter and
    // createSharing fill its hooks.
    drops_ = new HubDrops(*browser_, browser_->menus(), *previews_, *reader_, folders_, &tempFiles_);
    // The previews are reopened when the lifecycle's start timer fires.
    connect(lifecycle_.get(), &Lifecycle::startTimerFired, this, &CardlinkerApp::reopenPreviews);
}

void CardlinkerApp::createSearch(const std::string& recordKey) {
    SearchActions actions;
    actions.showInBrowser = [this](const QString& path) { browser_->ShowCardlinkerInBrowser(path); };
    actions.openCollection = [this](const QString& folder, const QString& fileName) {
        // A preview window is opened for the folder only if none is open. The found file is marked
        // in it, and all previews are shown only when the settings ask for that at start.
        if (!previews_->windowOf(folder)) previews_->OpenPreview(folder);
        previews_->MarkFoundFile(folder + QLatin1Char('/') + fileName);
        if (store_->settings().showPreviewWindowsAtStart == kYes) previews_->ShowAllPreviews();
    };
    actions.showInformation = [this](const QString& path) { showCardlinkerInfo(path); };
    actions.enablePreviews = [this](bool enabled) {
        for (PreviewWindow* window : previews_->windows())
            enabled ? window->PreviewEnable() : window->PreviewDisable();
    };
    // The two flags are shared by the hide and restore lambdas. Restoring therefore brings back
    // only what was visible when the search hid it: a hidden hub stays hidden afterwards.
    auto browserWasVisible = std::make_shared<bool>(false);
    auto remoteWasVisible = std::make_shared<bool>(false);
    search_ = std::make_unique<SearchCommands>(SearchCommandsSetup{
        store_->settings(), folders_.SettingsFolder, QString::fromStdString(folders_.CollectionsRoot.string()),
        recordKey, mp3Dialogs_, std::move(actions),
        [this, browserWasVisible, remoteWasVisible] {
            *browserWasVisible = browser_->isVisible();
            *remoteWasVisible = remote_ && remote_->window() && remote_->window()->isVisible();
            browser_->ShowWithCompanions(false);
            // The remote is hidden only when its window is visible, and the flag lets restore show
            // it again.
            if (*remoteWasVisible) remote_->SetShown(false);
            previews_->HideAllPreviews();
        },
        [this, browserWasVisible, remoteWasVisible] {
            if (*browserWasVisible) browser_->ShowWithCompanions(true);
            if (*remoteWasVisible) remote_->SetShown(true);
            previews_->ShowAllPreviews();
        }});
    BrowserMenus& menus = browser_->menus();
    menus.setCommand(MenuCommand::Find, [this] { search_->Find(); });
    previews_->find = [this] { search_->Find(); };
    menus.setCommand(MenuCommand::Overview, [this] { search_->Overview(); });
    menus.setCommand(MenuCommand::BackupCollections, [this] { search_->BackupCollections(); });
    menus.setCommand(MenuCommand::DropInfo, [this] { search_->DropInfo(); });
}

void CardlinkerApp::openCreateWizard(const WizardStart& start) {
    // The wizard is made on first use with the editor as its parent, and reused afterwards.
    if (!wizard_) {
        const QString library = QString::fromStdString((folders_.programFolder / "Library").string());
        wizard_ = std::make_unique<CreateWizard>(
            CreateWizardSetup{store_->settings(), editorDialogs_, library, {}, [this] { return frontPage(); },
                              [this] {
                                  // The wizard's settings link opens the Attachments sub-page of
                                  // the Miscellaneous preferences.
                                  preferences_->ShowPreferences(pref_page::Miscellaneous, pref_page::Attachments);
                              },
                              {},
                              [this] { return capture_ ? capture_->PagePicture() : QImage(); },
                              {}},
            editor_.get());
    }
    OpenCreateWizard(*editor_, *wizard_, editorDialogs_, start);
}

// The editor window with its ways to the hub, the previews, launching and the attachment list.
void CardlinkerApp::createEditor(const std::string& recordKey) {
    Settings& settings = store_->settings();
    const QString root = QString::fromStdString(folders_.CollectionsRoot.string());
    EditorDocumentSetup document{editorDialogs_,
                                 recordKey,
                                 passwords_.get(),
                                 root,
                                 folders_.tempFolder,
                                 QString::fromStdString(settings.DefaultLanguage),
                                 QString::fromStdString(settings.DefaultCountry),
                                 QString::fromStdString(settings.DefaultDistributor),
                                 QString::fromStdString(settings.DefaultCreator),
                                 {},
                                 {},
                                 {},
                                 {}};
    document.deleteFile = [this](const QString& path) {
        // Deleting goes through the preview store, and only the outcome Deleted counts as success.
        return previews_->store().DeleteCardlinkerFile(path, true) == DeleteOutcome::Deleted;
    };
    // The Save As dialog chooses the collection and the name from the fields as they stand; the
    // editor writes.
    document.chooseSaveAsPath = [this](const QString& folder, const QString&) -> std::optional<QString> {
        const EditorDocument& open = editor_->document();
        // The Save As dialog starts from the record on disk, or an empty one for a new document,
        // and the editor's fields are stored over it. Unsaved edits therefore decide the mode, the
        // address and the names it proposes.
        CardlinkerRecord record = open.document() ? open.document()->record : CardlinkerRecord{};
        editor_->fields().storeInto(record);
        SaveAsRequest request;
        const QString kind = QString::fromStdString(record.kind);
        // A record kind that is not a known mode falls back to the web site mode.
        request.SaveMode = IsKindMode(kind) ? kind : save_mode::WebSite;
        request.startFolder = folder;
        request.siteAddress = QString::fromStdString(record.siteAddress);
        request.siteName = QString::fromStdString(record.siteName);
        request.emailAddress = QString::fromStdString(record.emailAddress);
        request.isNew = open.isNew();
        // A document that has never been saved passes no current file name.
        request.currentFileName = open.currentPath().isEmpty() ? QString() : fileNameOf(open.currentPath());
        const auto chosen = runSaveAs(request, editor_.get());
        return chosen ? std::optional<QString>(chosen->target) : std::nullopt;
    };
    // The document hooks are filled before the editor is built, because the setup is moved into
    // it. chooseSaveAsPath reads editor_ only when it is called, by which time the editor exists.
    editor_ = std::make_unique<TmainForm>(
        EditorWindowSetup{std::move(document), std::make_unique<FieldTabs>(FieldTabsServices{
                                                     settings, editorDialogs_, [this] { return frontPage(); }, editAddressList(), {}}),
                          *passwords_,
                          QString::fromStdString(settings.lastDirectoryEditor)});
    appState().editorWindow = editor_.get();
    TmainForm& editor = *editor_;

    const std::filesystem::path captureFolder =
        folders_.settingsInProgramFolder ? folders_.screenDumpFolder : folders_.tempFolder;
    auto* attachmentsTab = new AttachmentsTab(AttachmentsTabSetup{
        editor.document(), *viewer_, folders_.SettingsFolder, captureFolder,
        [this] { return store_->settings().JpegQuality; }, {}, {}, {},
        [this] { preferences_->ShowPreferences(pref_page::Miscellaneous, pref_page::Attachments); }});
    editor.addContentPage(attachmentsTab, QStringLiteral("Attachments"));
    // The MP3 player shares the editor's document list; the list counts as active only while the
    // editor is visible.
    ShareEditorListWithPlayer(*mp3_, editor.document(), [&editor] { return editor.isVisible(); });
    connect(attachmentsTab, &AttachmentsTab::statusText, &editor,
            [&editor](const QString& text) { editor.statusBar()->showMessage(text); });
    EditorHooks& h = editor.hooks;
    h.showAttachmentsOf = [attachmentsTab](const QString&) { attachmentsTab->refresh(); };
    h.showBrowser = [this] { browser_->SwitchToBrowser(); };
    h.showInBrowser = [this](const QString& path) { browser_->ShowCardlinkerInBrowser(path); };
    h.exitProgram = [this] { browser_->CloseBrowserWindow(); };
    h.launch = [this](const QString& path, const CardlinkerRecord& record) {
        // A record that was never saved (empty path) launches its site address directly. A saved
        // file is launched as itself, together with the record shown in the fields.
        if (path.isEmpty())
            launching_->launcher().LaunchAddress(QString::fromStdString(record.siteAddress));
        else
            launching_->launcher().LaunchCurrent(path.toStdString(), record);
    };
    h.mailTo = [this](const QString& address, const CardlinkerRecord& record) {
        launching_->launcher().LaunchMail(address, record);
    };
    h.openPreview = [this](const QString& folder) { previews_->OpenPreview(folder); };
    h.print = [this](PrintCommand command) { printFromEditor(command); };
    h.openCollectionCenter = [this] { browser_->menus().runCommand(MenuCommand::CollectionCenter); };
    h.exportFile = [this](const QString& path) {
        SaveRequest request;
        request.mode = SaveMode::Export;
        request.exportFiles = {path};
        RunSaveFileDialog(request, editorDialogs_, folders_.SettingsFolder, editor_.get());
    };
    h.openDropInfo = [this] { search_->DropInfo(); };
    h.createWithWizard = [this] { openCreateWizard({WizardMode::New, {}, {}, {}}); };
    h.editGraphics = [this] { openCreateWizard({WizardMode::EditExisting, {}, {}, {}}); };
    // The hub's "Create New..." composes in the editor.
    browser_->menus().setCommand(MenuCommand::CreateNew, [this] {
        browser_->SwitchToEditor();
        if (editor_->isVisible()) editor_->CreateNewCardlinker();
    });
    // Each closure looks up the hub's menu action when it runs and triggers it, so the editor goes
    // through the same path as the menu. When there is no such action, nothing happens.
    const auto menuCommand = [this](MenuCommand command) {
        return [this, command] {
            if (QAction* item = browser_->menus().action(command)) item->trigger();
        };
    };
    h.navigate = menuCommand(MenuCommand::Navigate);
    h.help = menuCommand(MenuCommand::Help);
    h.about = menuCommand(MenuCommand::About);
    h.openPreferences = [this](const QString& page) {
        if (browser_->hooks.openPreferences) browser_->hooks.openPreferences(page);
    };
    // A saved file is re-rendered in its preview, and shown again in the hub when it is the hub's
    // current cardlinker.
    h.fileSaved = [this](const QString& path) {
        previews_->RequestRerender(path, true);
        if (QFileInfo(browser_->CurrentCardlinker()) == QFileInfo(path))
            browser_->ShowCardlinkerInBrowser(path);
    };
    h.minimised = [this] { browser_->hooks.minimisePreviews(); };
    h.restored = [this] { browser_->hooks.restoreMinimisedPreviews(); };
    h.lastEditedChanged = [this](const QString& path) {
        store_->settings().lastDirectoryEditor = path.toStdString();
    };
    previews_->pauseEditorWatch = [&editor] { return editor.folderMonitor().pause(); };
    previews_->resumeEditorWatch = [&editor] { editor.folderMonitor().resume(); };

    BrowserHooks& hub = browser_->hooks;
    hub.editorTakesCardlinker = [&editor](const QString& path) { editor.takeCardlinker(path); };
    hub.editInEditor = [this, &editor](const QString& path, EditorPage page) {
        browser_->SwitchToEditor();
        editor.takeCardlinker(path);
        // Every EditorPage passed here must be in this table, because at() throws
        // std::out_of_range for a missing one. An empty sub-tab name selects a page that has no
        // sub-tabs.
        static const std::map<EditorPage, std::pair<const char*, const char*>> pages{
            {EditorPage::Site, {"Address Info", "Address"}},
            {EditorPage::Description, {"Content", "Description"}},
            {EditorPage::Comments, {"Content", "Comments"}},
            {EditorPage::Ticker, {"Content", "Ticker"}},
            {EditorPage::Passwords, {"Password", ""}},
            {EditorPage::Attachments, {"Content", "Attachments"}},
            {EditorPage::LinkPage, {"Link Page", ""}},
            {EditorPage::Response, {"Address Info", "Response Data"}}};
        const auto& [tab, subTab] = pages.at(page);
        editor.showPage(QString::fromLatin1(tab), QString::fromLatin1(subTab));
    };
    // A picture dropped on the hub becomes a new cardlinker in the editor.
    drops_->newCardlinker = [this, &editor](const QString& gifFile, const QString& folder) {
        // The hub switches to the editor first, and the editor then builds a new cardlinker from
        // the dropped picture in the given folder.
        browser_->SwitchToEditor();
        editor.NewFromPicture(gifFile, folder);
    };
}

void CardlinkerApp::createCapture() {
    // The capture takes the launcher's browser, so createLauncher() must already have run.
    capture_ = std::make_unique<CaptureCommands>(
        CaptureCommandsSetup{launching_->browser(), *editor_, editorDialogs_, store_->settings()});
    capture_->bringForward() = [this] { comeForward(); };
    capture_->openWizard() = [this](const CaptureTexts& texts) {
        openCreateWizard({WizardMode::CaptureFromBrowser, texts.title, texts.address, {}});
    };
    BrowserMenus& menus = browser_->menus();
    menus.setCommand(MenuCommand::Capture, [this] {
        // The capture is ignored until startup completes. While a capture is running, the program
        // comes forward instead of starting another one.
        if (!appState().flags.startupComplete) return;
        if (capture_->busy()) return comeForward();
        inEditor([this] { capture_->CaptureFromBrowser(); });
    });
    menus.setCommand(MenuCommand::PasteAndConvert,
                     [this] { inEditor([this] { capture_->PasteAndConvertClipboard(); }); });
    editor_->hooks.captureFromBrowser = [this] { capture_->CaptureFromBrowser(); };
    editor_->hooks.pasteAndConvert = [this] { capture_->PasteAndConvertClipboard(); };
    // The hot key is first grabbed when startup completes; the preferences hook re-applies it
    // after a save.
    connect(lifecycle_.get(), &Lifecycle::startupCompleted, this, [this] { applyHotKey(); });
}

void CardlinkerApp::inEditor(std::function<void()> run) {
    // A visible editor runs the action at once. Otherwise the action waits for one pass of the
    // event loop after the switch.
    if (editor_->isVisible()) return run();
    browser_->SwitchToEditor();
    // Once the editor has opened what the hub handed over: it does that queued, as it shows.
    QTimer::singleShot(0, this, std::move(run));
}

void CardlinkerApp::applyHotKey() {
    // The hot key is wanted only when the setting is exactly "On", the run is not a screenshot
    // run, and the platform allows a global hot key.
    const bool wanted = store_->settings().browserHotKeyCapture == "On" && !screenshotRun() &&
                        GlobalHotKeyPossible(QGuiApplication::platformName());
    if (!wanted) {
        hotKey_.reset();
        return;
    }
    // Run from the event loop, not inside the key's own handler: the capture opens modal windows.
    if (!hotKey_) hotKey_ = GrabCtrlD({}, [this] { QTimer::singleShot(0, this, &CardlinkerApp::hotKeyPressed); });
}

void CardlinkerApp::hotKeyPressed() {
    // The key does nothing during shutdown, brings the program forward while a capture runs, and
    // is ignored while a dialog, a progress window or preview generation is busy.
    if (appState().flags.shuttingDown) return;
    if (capture_->busy()) return comeForward();
    if (appState().flags.dialogBusy || appState().flags.progressShown || appState().flags.previewGenerationBusy)
        return;
    comeForward();
    inEditor([this] { capture_->CaptureFromBrowser(); });
}

// Launching drives a browser of its own; the hub, the previews and --launch launch through it.
void CardlinkerApp::createLauncher() {
    launching_ = std::make_unique<Launching>(store_->settings(), folders_, *reader_);
    // Playing an album from a launched cardlinker goes to the program's MP3 player.
    launching_->launcher().hooks.playAlbum = [this](const std::filesystem::path& file) { mp3_->PlayWholeAlbum(file); };
    launching_->wire(*browser_);
    launching_->wire(*previews_, *browser_);
    launching_->wire(connection_->connection(), [this] { return browser_->CurrentCardlinker(); });
    // The shutdown closes the program's browser windows along with its previews.
    auto completeInput = browser_->completeShutdownInput;
    browser_->completeShutdownInput = [this, completeInput](ShutdownInput& input) {
        if (completeInput) completeInput(input);
        input.closePreviews = [this, closePreviews = input.closePreviews] {
            if (closePreviews) closePreviews();
            launching_->atShutdown();
        };
    };
}

// The editor's Cc and Bcc buttons open the mail's list dialogs.
std::function<bool(const QString&, QString&)> CardlinkerApp::editAddressList() {
    return [this](const QString& caption, QString& list) {
        // Only the caption "Bcc" selects the Bcc list; any other caption edits Cc.
        const auto kind = caption == QLatin1String("Bcc") ? AddressListKind::Bcc : AddressListKind::Cc;
        const auto edited = AddressListDialog::edit(kind, list, editor_.get());
        // The list is replaced only when the dialog returns a result, and the return value tells
        // the editor whether that happened.
        if (edited) list = *edited;
        return edited.has_value();
    };
}

// The page the user looks at in the controlled browser, for the editor's "Update Site Name/Address".
std::optional<FrontPage> CardlinkerApp::frontPage() {
    const auto pages = launching_->browser().BrowserReport();
    // The front page is the first page the controlled browser reports; with no pages there is
    // none.
    if (pages.empty()) return std::nullopt;
    return FrontPage{pages.front().title, pages.front().address};
}

// The editor prints its cardlinker as its fields show it now, saved or not.
void CardlinkerApp::printFromEditor(PrintCommand command) {
    // The print commands are made on first use. Print setup needs no document, while printing
    // needs a saved path; an unsaved document prints nothing.
    if (!printing_) printing_ = std::make_unique<PrintCommands>(editorDialogs_);
    if (command == PrintCommand::PrintSetup) return printing_->printSetup(editor_.get());
    const QString path = editor_->document().currentPath();
    if (path.isEmpty()) return;
    // The record is read from the file and then overlaid with the editor's current fields.
    CardlinkerRecord record = reader_->read(path.toStdString()).record;
    editor_->fields().storeInto(record);
    if (command == PrintCommand::Print)
        printing_->print(path.toStdString(), record, editor_.get());
    else
        printing_->printOne(path.toStdString(), record);
}

void CardlinkerApp::createAutoSurf() {
    activity_ = CreateActivityMonitor();
    screenSaver_ = CreateScreenSaverInhibition();
    // The settings folder is copied into the lambda, so reading a channel needs no app pointer.
    // The definitions are read from disk on each call, so edited channels take effect without a
    // restart.
    const std::filesystem::path settingsFolder = folders_.SettingsFolder;
    autoSurf_ = std::make_unique<AutoSurf>(
        AutoSurfSetup{store_->settings(),
                      launching_->browser(),
                      launching_->control(),
                      *reader_,
                      surfDialogs_,
                      QString::fromStdString(folders_.CollectionsRoot.string()),
                      [settingsFolder](int channel) {
                          return ReadChannelDefinitions(settingsFolder)[channelIndex(channel)].collections;
                      },
                      activity_.get(),
                      {},
                      screenSaver_.get()});
    AutoSurf& surf = *autoSurf_;

    AutoSurf::Hooks& h = surf.hooks;
    h.showCardlinker = [this](const QString& path) { return browser_->ShowCardlinkerInBrowser(path); };
    h.currentCardlinker = [this] { return browser_->CurrentCardlinker(); };
    // The user counts as working while a popup is open or the pointer is over a hub button.
    h.userWorking = [this] { return QApplication::activePopupWidget() != nullptr || browser_->pointerOnButton(); };
    h.markCurrentInPreviews = [this] { markAutoSurfCurrentInPreviews(); };
    h.redraw = [this] { browser_->RefreshIndicators(); };
    // The remote comes up to bring the hub back ("Show Browser"); the hub stays when neither it nor
    // a preview window is there to do that (a remote whose skin is missing does not open).
    h.hideBrowser = [this] {
        // The remote is opened and shown first. If its window still is not visible (its skin is
        // missing) and no preview window exists, the hub stays on screen. Otherwise the hub is
        // hidden and a hidden start is recorded.
        if (!remote_->isOpen()) remote_->Open();
        remote_->SetShown(true);
        const bool remoteShown = remote_->window() && remote_->window()->isVisible();
        if (!remoteShown && previews_->windows().empty()) return;
        browser_->ShowWithCompanions(false);
        store_->settings().StartBrowserHidden = kYes;
    };
    h.restoreApplication = [this] {
        if (browser_->isMinimized()) browser_->showNormal();
        if (browser_->hooks.restoreMinimisedPreviews) browser_->hooks.restoreMinimisedPreviews();
    };
    h.openChannelPreferences = [this](int) {
        if (browser_->hooks.openPreferences) browser_->hooks.openPreferences(QString(pref_page::AutoSurf));
    };
    h.closeOtherPreviews = [this](const QStringList& keep) {
        for (PreviewWindow* window : previews_->windows()) {
            // The paths are compared after QDir::cleanPath, so "A/B/" and "A/B" count as the same
            // folder.
            const QString folder = QDir::cleanPath(window->folder());
            if (std::none_of(keep.begin(), keep.end(),
                             [&](const QString& kept) { return QDir::cleanPath(kept) == folder; }))
                window->close();
        }
    };
    h.previewOpen = [this](const QString& folder) { return previews_->windowOf(folder) != nullptr; };
    h.openPreview = [this](const QString& folder) { previews_->OpenPreview(folder); };
    h.sortPreviewByName = [this](const QString& folder) {
        if (PreviewWindow* window = previews_->windowOf(folder)) window->PreviewSortByName();
    };
    h.clearPreviewMark = [this](const QString& folder) {
        if (PreviewWindow* window = previews_->windowOf(folder)) window->PreviewClearMark();
    };
    h.playSound = [](const QString& name) { PlayInterfaceSound(name); };
    h.stopSiteSound = [this] { siteSound_->Stop(); };
    h.playAlbum = [this, &surf](const std::filesystem::path& file) {
        mp3_->PlayWholeAlbum(file);
        // When no MP3 is current after the attempt, the album counts as finished at once.
        if (!mp3_->hasCurrentMp3()) surf.albumFinished(); // nothing to play: the surf goes on
    };
    connect(mp3_.get(), &Mp3Player::playingMp3Changed, &surf, [&surf](const QString& name) {
        // The player reporting kNothingPlays tells the surf that the album is over.
        if (name == kNothingPlays) surf.albumFinished();
    });
    InternetConnection& internet = connection_->connection();
    h.mustDial = [&internet](const QString& address) { return internet.mustDialFor(address); };
    h.dialForSurf = [&internet](const QString& address) {
        // The question shows the address shortened to 150 pixels in 8-point Arial.
        return internet.DialForUse(
            LaunchDialQuestion(ShortenToWidth(address, 150, QFont(QStringLiteral("Arial"), 8))));
    };
    h.pointerPosition = [] { return QCursor::pos(); };

    // Other parts of the program pause and resume the surf through the global state.
    appState().pauseAutoSurf = [&surf] { surf.PauseAutoSurf(); };
    appState().resumeAutoSurf = [&surf] { surf.ResumeAutoSurf(); };

    BrowserHooks& hub = browser_->hooks;
    hub.autoSurfOn = [&surf] { return surf.running(); };
    hub.toggleAutoSurf = [&surf] { surf.toggle(); };
    hub.stopAutoSurfTimer = [&surf] { surf.PauseAutoSurf(); };
    hub.noteHandStep = [&surf] { surf.noteHandStep(); };
    hub.rememberPointer = [&surf] { surf.rememberPointer(); };
    hub.minimised = [&surf](bool byUser) { surf.minimised(byUser); };
    hub.clearMinimiseMarks = [&surf] { surf.clearMinimiseMarks(); };
    hub.markCurrentInPreviews = [this] { markAutoSurfCurrentInPreviews(); };

    AutoSurfHooks& previews = previews_->autoSurf;
    // The previews see the surf as not running while it is closing other preview windows.
    previews.running = [&surf] { return surf.running() && !surf.closingOtherPreviews(); };
    previews.folder = [&surf] { return surf.surfFolder(); };
    previews.takeItem = [&surf](const QString& folder, int index) { surf.takeItem(folder, index); };
    previews.folderChanged = [&surf](const QString& folder) { surf.folderChanged(folder); };
    previews.heldByMinimisedApplication = [&surf] { return surf.held(); };

    BrowserMenus& menus = browser_->menus();
    menus.setCommand(MenuCommand::AutoSurf, [&surf] { surf.toggle(); });
    menus.hub.autoSurfOpeningPreviews = [&surf] { return surf.openingPreviews(); };
    menus.hub.abortAutoSurfOpening = [&surf] { surf.abortOpeningPreviews(); };
    // The menu entry becomes checkable here, and the runningChanged connection below keeps its
    // check mark in step.
    if (QAction* entry = menus.action(MenuCommand::AutoSurf)) entry->setCheckable(true);
    connect(&surf, &AutoSurf::runningChanged, this, [this](bool on) {
        if (QAction* entry = browser_->menus().action(MenuCommand::AutoSurf)) entry->setChecked(on);
        browser_->RefreshIndicators();
    });
    connect(&surf, &AutoSurf::channelChanged, browser_.get(), &TBrowserMainForm::RefreshIndicators);

    // The shutdown learns whether it ran, and ends it before the previews close.
    auto completeInput = browser_->completeShutdownInput;
    // This link records whether the surf ran before stopping it. The surf is stopped ahead of the
    // earlier closePreviews steps.
    browser_->completeShutdownInput = [this, completeInput](ShutdownInput& input) {
        if (completeInput) completeInput(input);
        input.autoSurfOn = autoSurf_->running();
        input.closePreviews = [this, closePreviews = input.closePreviews] {
            autoSurf_->StopAutoSurf();
            if (closePreviews) closePreviews();
        };
    };
    // This is connected after reopenPreviews to the same signal, and Qt calls slots in the order
    // they were connected. The previews of the last session are therefore back before the surf
    // resumes.
    connect(lifecycle_.get(), &Lifecycle::startTimerFired, this, &CardlinkerApp::resumeAutoSurf);
}

// The preview window of the surf folder marks the hub's cardlinker; the others drop their marks.
void CardlinkerApp::markAutoSurfCurrentInPreviews() {
    if (!autoSurf_->running()) return;
    const QString folder = autoSurf_->surfFolder();
    PreviewWindow* window = previews_->windowOf(folder);
    // Nothing is marked unless the surf folder has an open preview window and the hub's cardlinker
    // lies in that same folder, compared as cleaned paths.
    if (!window || QDir::cleanPath(FolderOf(browser_->CurrentCardlinker())) != QDir::cleanPath(folder))
        return;
    window->PreviewMarkCurrent();
    previews_->MarkCurrentIn(*window);
}

// A program that was closed while surfing surfs again, once the previews of that session are back.
void CardlinkerApp::resumeAutoSurf() {
    Settings& s = store_->settings();
    // Resuming happens only when the last shutdown had the surf on, the surf is not already
    // running, and the run is not a screenshot run.
    if (screenshotRun() || s.lastShutWithAutoSurfOn != kYes || autoSurf_->running()) return;
    const ChannelDefinitions channels = ReadChannelDefinitions(folders_.SettingsFolder);
    browser_->ShowInfoLine(QStringLiteral("Activating Auto Surf Channel - ") +
                           QString::fromStdString(channels[channelIndex(s.autoShowChannel)].name));
    PlayInterfaceSound(QStringLiteral("sound8"));
    autoSurf_->StartAutoSurf();
}

CollectionCenterHooks CardlinkerApp::collectionCenterHooks() {
    BrowserMenus& menus = browser_->menus();
    // A fresh set of hooks is built on every call; they refer to the hub's menus and to the
    // members of this object.
    CollectionCenterHooks hooks;
    hooks.collectionAdded = [&menus](const QString& folder) { menus.CollectionAdded(folder); };
    hooks.collectionRenamed = [&menus](const QString& oldFolder, const QString& newFolder) {
        menus.CollectionRenamed(oldFolder, newFolder);
    };
    hooks.collectionDeleted = [this, &menus](const QString& folder) {
        // A deleted collection's preview window is closed before the menus forget the folder.
        if (PreviewWindow* window = previews_->windowOf(folder)) window->close();
        menus.CollectionDeleted(folder);
    };
    hooks.openPreview = [this](const QString& folder) { previews_->OpenPreview(folder); };
    hooks.find = [this](const QString& folder) { search_->Find({folder}); };
    // A collection is packaged or mailed whole, in name order.
    const auto packageWhole = [this](const QString& folder, bool mail) {
        QStringList paths;
        const QDir dir(folder);
        // Only *.gif files in the folder itself are taken, sorted by name without regard to case.
        // The package is named after the folder's last component.
        for (const QString& name : dir.entryList({QStringLiteral("*.gif")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
            paths << dir.filePath(name);
        // A collection with no cardlinkers gets a dialog, and nothing is packaged or mailed.
        if (paths.isEmpty()) {
            ShowInfoDialog(QStringLiteral("The collection you have chosen does not contain any Cardlinkers. Aborting..."),
                           QString(), QStringLiteral("OK"));
            return;
        }
        if (mail)
            sharing_->PackageAndMail(paths, QFileInfo(folder).fileName());
        else
            sharing_->Package(paths, QFileInfo(folder).fileName());
    };
    hooks.packageCollection = [packageWhole](const QString& folder) { packageWhole(folder, false); };
    hooks.mailCollection = [packageWhole](const QString& folder) { packageWhole(folder, true); };
    hooks.pausePreviewWatch = [this](bool paused) {
        for (PreviewWindow* window : previews_->windows())
            paused ? window->PreviewPauseMonitor() : window->PreviewResumeMonitor();
    };
    return hooks;
}

// The collection center of the hub's "Open Collection Center...", and the Save As dialog of the
// hub's file drops.
void CardlinkerApp::createCollectionCenter() {
    browser_->menus().setCommand(MenuCommand::CollectionCenter, [this] {
        // The collection center gets a freshly built hook set each time it opens.
        OpenCollectionCenter(QString::fromStdString(folders_.CollectionsRoot.string()), collectionCenterHooks(),
                             browser_.get());
    });
    previews_->followSaveAs = [](const QString& folder) {
        TsaveAsForm* dialog = OpenSaveAsDialog();
        if (dialog) dialog->selectFolder(folder);
        // The result tells the preview whether a Save As dialog was open to follow.
        return dialog != nullptr;
    };
    drops_->chooseTarget = [this](const QString& droppedFile, const QString& proposedName) -> std::optional<QString> {
        SaveAsRequest request;
        request.SaveMode = save_mode::File;
        // A dropped file is saved in File mode, starting with the name the drop proposed.
        request.sourceFile = droppedFile;
        request.preparedName = proposedName;
        const auto chosen = runSaveAs(request, browser_.get());
        return chosen ? std::optional<QString>(chosen->target) : std::nullopt;
    };
}

std::optional<SaveAsResult> CardlinkerApp::runSaveAs(SaveAsRequest request, QWidget* parent) {
    // Every request gets the collections root, whatever its caller set.
    request.collectionsRoot = QString::fromStdString(folders_.CollectionsRoot.string());
    // Without a folder of its own the dialog starts in the hub's collection.
    if (request.startFolder.isEmpty()) request.startFolder = browser_->menus().currentFolder();
    SaveAsHooks hooks;
    hooks.openCollectionCenter = [this] {
        return OpenCollectionCenter(QString::fromStdString(folders_.CollectionsRoot.string()), collectionCenterHooks(),
                                    browser_.get());
    };
    // The rename hook comes from a fresh collection center hook set, so menus follow renames done
    // in the dialog.
    hooks.collectionRenamed = collectionCenterHooks().collectionRenamed;
    // Only the topmost collection window under the pointer follows.
    hooks.pressedOutside = [this] {
        for (PreviewWindow* window : previews_->windows())
            window->PreviewFollowSaveAs();
    };
    return RunSaveAsDialog(request, editorDialogs_, std::move(hooks), parent);
}

void CardlinkerApp::createSharing() {
    const auto folderText = [](const std::filesystem::path& path) {
        // The folders passed to the sharing commands carry a trailing separator.
        return withTrailingSeparator(QString::fromStdString(path.string()));
    };
    sharing_ = std::make_unique<SharingCommands>(
        SharingSetup{store_->settings(), [this] { store_->SaveAllSettings(); }, folderText(folders_.tempFolder),
                     folderText(folders_.signatureFolder), folderText(folders_.CollectionsRoot),
                     folders_.SettingsFolder, folders_.modulesFolder, *reader_},
        importListener_, browser_.get());
    SharingCommands& sharing = *sharing_;
    InternetConnection& internet = connection_->connection();
    SharingHooks& h = sharing.hooks;
    h.currentCardlinker = [this] { return browser_->CurrentCardlinker(); };
    h.openUserPreferences = [this] { preferences_->ShowPreferences(pref_page::UserInformation); };
    h.connectionState = [&internet] {
        // Any state other than Proxy or Connected is reported as not connected.
        switch (internet.currentState()) {
        case ConnectionState::Proxy:
            return Connection::Proxy;
        case ConnectionState::Connected:
            return Connection::Connected;
        default:
            return Connection::NotConnected;
        }
    };
    // The question before dialling is the mail's own.
    h.dial = [&internet] { return internet.OpenDialDialog(); };
    h.editSignature = [this] {
        EditSignature(SignatureFile(folders_.signatureFolder), prefsDialogs_, kSignatureBelowBrowser);
    };
    // An installed package goes into a collection chosen in the Save As dialog ("zip" or "exebrowser").
    h.chooseCollection = [this](const QString& mode) -> std::optional<QString> {
        SaveAsRequest request;
        request.SaveMode = mode;
        const auto chosen = runSaveAs(request, browser_.get());
        // The chosen folder is returned here, rather than the target file that the other Save As
        // uses return.
        return chosen ? std::optional<QString>(chosen->ChosenFolder) : std::nullopt;
    };
    h.deleteExisting = [this](const QString& path) {
        return previews_->store().DeleteCardlinkerFile(path, true) == DeleteOutcome::Deleted;
    };
    // Sent mail plays sound10.
    h.playSentSound = [] { PlayInterfaceSound(QStringLiteral("sound10")); };

    BrowserMenus& menus = browser_->menus();
    importListener_.onCreated = [&menus](const QString& folder) { menus.CollectionAdded(folder); };
    importListener_.onImported = [this, &menus](const QString& folder) {
        // An open preview window of the folder is refreshed and that ends the work. Otherwise the
        // menu entries are refreshed, and a preview opens only while the hub is visible.
        if (PreviewWindow* window = previews_->windowOf(folder)) return window->PreviewRefresh();
        menus.RefreshFolderEntries(folder, {});
        if (browser_->isVisible()) previews_->OpenPreview(folder);
    };
    importListener_.onAddToRemote = [this](const QString& folder) {
        // The remote receives the folder as a name relative to the collections root.
        remote_->ConfigureChannels(RelativeName(folder, QString::fromStdString(folders_.CollectionsRoot.string())));
    };

    const auto onCurrent = [this](std::function<void(const QString& path)> run) {
        // The wrapper does nothing while the hub shows no cardlinker, and passes the current path
        // otherwise.
        return [this, run] {
            if (const QString path = browser_->CurrentCardlinker(); !path.isEmpty()) run(path);
        };
    };
    menus.setCommand(MenuCommand::Package, onCurrent([&sharing](const QString& path) {
                         sharing.Package({path}, PackageNameForCardlinker(fileNameOf(path)));
                     }));
    menus.setCommand(MenuCommand::PackageAndMail, onCurrent([&sharing](const QString& path) {
                         sharing.PackageAndMail({path}, PackageNameForCardlinker(fileNameOf(path)));
                     }));
    menus.setCommand(MenuCommand::Export, onCurrent([&sharing](const QString& path) { sharing.Export({path}); }));
    menus.setCommand(MenuCommand::Mail, [this, &sharing] { sharing.Mail(browser_->CurrentCardlinker()); });
    EditorHooks& editor = editor_->hooks;
    editor.mail = [&sharing](const QString& path) { sharing.Mail(path); };
    editor.package = [&sharing](const QString& path) {
        // The editor's package commands do nothing for a document that has no path.
        if (!path.isEmpty()) sharing.Package({path}, PackageNameForCardlinker(fileNameOf(path)));
    };
    editor.packageAndMail = [&sharing](const QString& path) {
        if (!path.isEmpty()) sharing.PackageAndMail({path}, PackageNameForCardlinker(fileNameOf(path)));
    };
    menus.setCommand(MenuCommand::RespondTo,
                     onCurrent([&sharing](const QString& path) { sharing.Respond(path, true); }));
    // The hub has asked about a cardlinker without any address already.
    browser_->hooks.respond = [this, &sharing] { sharing.Respond(browser_->CurrentCardlinker(), false); };
    const auto selections = [this] {
        std::vector<QStringList> all;
        const std::vector<PreviewWindow*> windows = previews_->windows();
        // The selections are gathered walking windows() from its last entry to its first.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            all.push_back((*it)->selectedPaths());
        return all;
    };
    menus.setCommand(MenuCommand::PackageCollections,
                     [&sharing, selections] { sharing.PackageSelections(selections(), PackageMode::Package); });
    menus.setCommand(MenuCommand::PackageAndMailCollections,
                     [&sharing, selections] { sharing.PackageSelections(selections(), PackageMode::Mail); });
    const auto toggleProtection = [this] {
        Settings& s = store_->settings();
        // The flag flips between yes and no and is saved at once.
        s.passwordProtectPackage = std::string(isYes(s.passwordProtectPackage) ? kNo : kYes);
        store_->SaveAllSettings();
    };
    menus.setCommand(MenuCommand::PasswordProtectInstallers, toggleProtection);

    previews_->onWindow[caption::Package] = [&sharing](PreviewWindow& window) {
        sharing.Package(window.selectedPaths(), window.windowTitle());
    };
    previews_->onWindow[caption::PackageAndMail] = [&sharing](PreviewWindow& window) {
        sharing.PackageAndMail(window.selectedPaths(), window.windowTitle());
    };
    previews_->onWindow[caption::Export] = [&sharing](PreviewWindow& window) {
        sharing.Export(window.selectedPaths());
    };
    previews_->onWindow[caption::PasswordProtectInstallers] = [toggleProtection](PreviewWindow&) {
        toggleProtection();
    };
    previews_->onItem[caption::RespondTo] = [&sharing](const QString& path) { sharing.Respond(path, true); };
    previews_->packageDropped = [&sharing](const QString& file, const QString& folder) {
        sharing.Import(file, folder);
    };
    drops_->packageDropped = [&sharing](const QString& file) { sharing.Import(file); };
    editor.packageDropped = [&sharing](const QString& file, const QString& folder) {
        sharing.Import(file, folder);
    };

    // An installer run beside the program: its collection is shown once it has ended.
    installationWatch_ = std::make_unique<InstallationWatch>(
        InstallationWatchSetup{folders_.SettingsFolder, folderText(folders_.CollectionsRoot),
                               [this] { return editor_->isVisible() || appState().flags.dialogBusy; }},
        installDialogs_, importListener_);
    installationWatch_->start();
}

void CardlinkerApp::createLinkCheck(const std::string& recordKey) {
    BrowserMenus& menus = browser_->menus();
    LinkCheckCommand::Context context;
    // The check works on the current collection, and deletes files through the preview store so
    // that the store's handling of deletions applies.
    context.collectionsRoot = QString::fromStdString(folders_.CollectionsRoot.string());
    context.currentCollection = [&menus] { return menus.currentFolder(); };
    context.services.showCardlinker = [this](const QString& path) { return browser_->ShowCardlinkerInBrowser(path); };
    context.services.deleteCardlinker = [this](const QString& path) {
        return previews_->store().DeleteCardlinkerFile(path, true) == DeleteOutcome::Deleted;
    };
    context.services.recordKey = recordKey;
    context.parent = browser_.get();
    linkCheck_ = std::make_unique<LinkCheckCommand>(std::move(context), linkCheckDialogs_);
    menus.setCommand(MenuCommand::CheckLinks, [this] { linkCheck_->run(); });
}

void CardlinkerApp::createBookmarkCommands(const std::string& recordKey) {
    BrowserMenus& menus = browser_->menus();
    BookmarkCommands::Context context;
    context.collectionsRoot = folders_.CollectionsRoot;
    context.currentCollection = [&menus] { return menus.currentFolder(); };
    context.recordKey = recordKey;
    context.settings = &store_->settings();
    context.chooseFileToOpen = [this](const QString& caption, const QString& filters) {
        // Importing starts in the home folder, and exporting proposes bookmarks.html there.
        return QFileDialog::getOpenFileName(browser_.get(), caption, QDir::homePath(), filters);
    };
    context.chooseFileToSave = [this](const QString& caption, const QString& filters) {
        return QFileDialog::getSaveFileName(browser_.get(), caption, QDir::home().filePath(QStringLiteral("bookmarks.html")),
                                            filters);
    };
    context.parent = browser_.get();
    bookmarkCommands_ = std::make_unique<BookmarkCommands>(std::move(context), linkCheckDialogs_);
    menus.setCommand(MenuCommand::ImportBookmarks, [this] { bookmarkCommands_->ImportBookmarks(); });
    menus.setCommand(MenuCommand::ExportBookmarks, [this] { bookmarkCommands_->ExportBookmarks(); });
}

void CardlinkerApp::createRemote() {
    remote_ = std::make_unique<RemoteSession>(store_->settings(), folders_.SettingsFolder, folders_.skinsFolder);
    // The remote drives the surf through an adapter around autoSurf_, so autoSurf_ must already
    // exist.
    remoteSurf_ = std::make_unique<AutoSurfForRemote>(*autoSurf_);
    remote_->control().setAutoSurf(remoteSurf_.get());
    remote_->browserFrame = [this] { return browser_->frameGeometry(); };
    remote_->screen = [] { return screenGeometry(); };
    remote_->saveSettings = [this] { store_->SaveAllSettings(); };
    remote_->firstRun = [this] { return store_->preferencesMissing(); };
    remote_->shuttingDown = [] { return appState().flags.shuttingDown; };

    RemoteHooks& r = remote_->control().hooks;
    r.showHint = [this](const QString& text) { browser_->ShowInfoLine(text); };
    r.playSound = [](const QString& name) { PlayInterfaceSound(name); };
    // A window counts as shown when it is visible and not minimised.
    const auto shows = [](const QWidget* w) { return w && w->isVisible() && !w->isMinimized(); };
    r.browserVisible = [this, shows] { return shows(browser_.get()); };
    r.previewsRegistered = [this] { return !previews_->windows().empty(); };
    r.previewsShown = [this, shows] {
        const auto windows = previews_->windows();
        return std::any_of(windows.begin(), windows.end(), shows);
    };
    r.hideBrowser = [this](bool explain) { hideBrowserFromRemote(explain); };
    r.showBrowser = [this] {
        browser_->ShowWithCompanions(true);
        if (browser_->hooks.restoreMp3Player) browser_->hooks.restoreMp3Player();
    };
    r.hidePreviews = [this] { previews_->HideAllPreviews(); };
    r.showPreviews = [this] { previews_->ShowAllPreviews(); };
    r.capture = [this] {
        if (appState().flags.dialogBusy || appState().flags.progressShown) return;
        // Capture triggers the hub's menu action, so the menu's own checks (startup complete, a
        // capture already running) also apply. It is skipped while a dialog or a progress window
        // is busy.
        if (QAction* capture = browser_->menus().action(MenuCommand::Capture)) capture->trigger();
    };
    r.minimiseProgram = [this] { minimiseFromRemote(); };
    // The MP3 player watches the remote's screen saver.
    mp3_->watchScreenSaver(remote_->screenSaver());
    r.quitProgram = [this] { browser_->CloseBrowserWindow(); };
    r.openChannelSettings = [this](int number) {
        preferences_->ShowPreferences(pref_page::AutoSurf, pref_page::RemoteDefinitions, channelIndex(number));
    };
    r.channelChosen = [this] { browser_->RefreshIndicators(); };
    r.configureChannels = [this] {
        const QString root = QString::fromStdString(folders_.CollectionsRoot.string());
        const QString current = browser_->CurrentCardlinker();
        // A folder outside the collections keeps its full path: it is no collection to add.
        const QString name = current.isEmpty() ? QString() : RelativeName(QFileInfo(current).absolutePath(), root);
        remote_->ConfigureChannels(name.startsWith(QLatin1Char('/')) ? QString() : name);
    };
    r.programBusy = [] { return appState().flags.progressShown || appState().flags.previewGenerationBusy; };

    BrowserHooks& hooks = browser_->hooks;
    hooks.remoteOpen = [this] { return remote_->isOpen(); };
    hooks.toggleRemote = [this] {
        remote_->Toggle();
        browser_->RefreshIndicators();
    };
    hooks.showRemote = [this](bool shown) { remote_->SetShown(shown); };
    preferences_->hooks.channelRenamed = [this](int index, const QString& name) {
        // Preferences count channels by index, while the remote counts them by number;
        // channelNumber converts between the two.
        remote_->control().RenameChannel(channelNumber(index), name);
    };
    preferences_->hooks.channelsChanged = [this](const std::array<bool, kChannelCount>&) {
        remote_->control().RefreshChannels();
    };
    // The place of an open remote is kept with the other settings at the end.
    auto completeInput = browser_->completeShutdownInput;
    browser_->completeShutdownInput = [this, completeInput](ShutdownInput& input) {
        if (completeInput) completeInput(input);
        // The last link of the shutdown chain has the remote keep its position, after the earlier
        // links have filled the input.
        remote_->KeepPosition();
    };
    connect(lifecycle_.get(), &Lifecycle::startupCompleted, this, [this] {
        // An active remote is reopened when startup completes, except in screenshot runs.
        if (store_->settings().remoteFormActive == kYes && !screenshotRun()) remote_->Open();
    });
    browser_->menus().setCommand(MenuCommand::Skin, [this] { chooseSkin(); });
}

// "Skin...": the chosen skin goes to the hub and the remote at once.
void CardlinkerApp::chooseSkin() {
    // Only one chooser exists at a time; a second "Skin..." raises the open one.
    if (auto* open = FindOpenWindowOfClass<TskinForm>()) return open->raise();
    Settings& settings = store_->settings();
    TskinForm chooser(folders_.skinsFolder, QString::fromStdString(settings.skinToUse), browser_.get());
    chooser.select = [this, &settings](const QString& skin) {
        // Each pick is applied at once. The remote's skin name is derived from the hub's skin, and
        // both windows reload.
        settings.skinToUse = skin.toStdString();
        settings.remoteSkin = RemoteSkinName(settings.skinToUse);
        browser_->ReloadSkin();
        remote_->ReloadSkin();
    };
    placeDialog(chooser, 50, 50);
    chooser.exec();
    // The hub is repainted after the chooser closes.
    browser_->update();
}

// "Hide Browser" of the remote: the hub and its companions go; the previews stay as they are.
void CardlinkerApp::hideBrowserFromRemote(bool explain) {
    Settings& settings = store_->settings();
    // Both flags are set, so the next start also keeps the hub hidden and shows the preview
    // windows.
    settings.StartBrowserHidden = std::string(kYes);
    settings.showPreviewWindowsAtStart = std::string(kYes);
    browser_->ShowWithCompanions(false);
    if (mp3Player_) mp3Player_->hide();
    // The explanation is shown only when the caller asks for it and the howToFindBrowser hint is
    // still enabled.
    if (explain && isYes(settings.howToFindBrowser)) {
        OfferHintSuppression(QStringLiteral("howToFindBrowser"));
        ShowInfoDialog(QString::fromLatin1(kHowToFindBrowser), QStringLiteral("OK"));
    }
}

// The whole program goes to the task bar; with nothing of it on screen the hub shows first, so that
// there is something to restore.
void CardlinkerApp::minimiseFromRemote() {
    // This check, unlike the others, counts a minimised window as shown. The hub is brought out
    // only when nothing at all is visible.
    const auto shows = [](const QWidget* w) { return w && w->isVisible(); };
    const auto windows = previews_->windows();
    if (!shows(browser_.get()) && !shows(editor_.get()) && std::none_of(windows.begin(), windows.end(), shows))
        remote_->control().hooks.showBrowser();
    // The editor is minimised when it is visible; otherwise the hub is.
    QWidget* main = shows(editor_.get()) ? static_cast<QWidget*>(editor_.get()) : browser_.get();
    main->showMinimized();
    remote_->SetShown(false);
}

// An end that comes before the previews of the last session are back keeps them listed.
std::vector<OpenPreview> CardlinkerApp::listedPreviews() const {
    std::vector<OpenPreview> listed;
    for (auto& folder : WindowsIni(folders_.SettingsFolder, folders_.DataRoot).RestorePreviewList())
        listed.push_back({std::move(folder), std::nullopt});
    return listed;
}

void CardlinkerApp::reopenPreviews() {
    // Screenshot runs reopen no previews, so their captures show only what the run asks for.
    if (screenshotRun()) return;
    previews_->ReopenPreviews(WindowsIni(folders_.SettingsFolder, folders_.DataRoot).RestorePreviewList());
    // From here on, the shutdown takes the open previews from the live windows rather than from
    // the saved list.
    previewsReopened_ = true;
    // The lifecycle decides whether the hub must appear, from whether any previews came back and
    // whether the hub and the remote are showing.
    if (lifecycle_->mustShowBrowserAfterReopening(!previews_->previewEntries().empty(), browser_->isVisible(),
                                                  remote_->isOpen()))
        browser_->show();
}

void CardlinkerApp::onStarted() {
    started_ = true;
    // A file named on the command line is shown in the hub even when it starts hidden.
    if (store_->settings().StartBrowserHidden == kNo || screenshotRun() || !requestedFiles_.isEmpty())
        browser_->show();
    else
        lifecycle_->armTimers();
    // Decided only now, so that an early end keeps the way the program starts.
    if (endRequested_)
        closeOnRequest();
    else if (comeForwardPending_)
        comeForward();
}

void CardlinkerApp::comeForward() {
    // The pending flag is cleared first, and nothing happens during shutdown. Pending files make
    // the hub show even when it was hidden.
    comeForwardPending_ = false;
    if (appState().flags.shuttingDown) return;
    if (!requestedFiles_.isEmpty()) browser_->show();
    browser_->comeForward();
    showRequestedFile();
}

void CardlinkerApp::saveSession() {
    // Saving needs both the lifecycle and the hub; a request before they exist is ignored.
    if (lifecycle_ && browser_) lifecycle_->saveSession(browser_->shutdownInput());
}

// A signal or the session manager ends the program: the same shutdown as the Exit command.
void CardlinkerApp::closeOnRequest() {
    if (!started_) {
        endRequested_ = true; // acted on when the start has decided what shows, or before the windows
        return;
    }
    if (appState().flags.shuttingDown) return;
    browser_->CloseBrowserWindow();
    // Refused while a preview is being made; that work stops at its next step.
    if (!appState().flags.shuttingDown) QTimer::singleShot(100, this, &CardlinkerApp::closeOnRequest);
}

void CardlinkerApp::onFirstShown() {
    // A requested file takes precedence over the first cardlinker of the last session.
    if (!showRequestedFile()) showFirstCardlinker();
    if (store_->settings().StartBrowserHidden == kNo) splash_.reset();
    // A screenshot run captures 200 ms after the first show, and then closes.
    if (screenshotRun()) QTimer::singleShot(200, this, &CardlinkerApp::takeScreenshotAndClose);
}

void CardlinkerApp::showFirstCardlinker() {
    // The folder of the last session, or else the first collection that holds any cardlinker.
    QStringList candidates;
    const QString last = QString::fromStdString(store_->settings().lastAccessedDirectory);
    // The last folder gets a trailing slash. The top collections and their direct sub-collections
    // follow in tree order, and the first folder that can show a cardlinker wins.
    if (!last.isEmpty()) candidates << (last.endsWith(QLatin1Char('/')) ? last : last + QLatin1Char('/'));
    for (const CollectionNode& node : ReadCollectionTree(folders_.CollectionsRoot)) {
        candidates << node.path;
        for (const CollectionNode& sub : node.subCollections)
            candidates << sub.path;
    }
    for (const QString& folder : candidates)
        if (browser_->ShowFirstCardlinkerIn(folder)) return;
}

// The first file of `cardlinker FILE...` goes to the hub; false when there was none to show.
bool CardlinkerApp::showRequestedFile() {
    if (requestedFiles_.isEmpty()) return false;
    const QString file = requestedFiles_.first();
    // Only the first file is shown; the other requested files are dropped.
    requestedFiles_.clear();
    if (!QFileInfo(file).isFile()) {
        // Said once the request is answered: the asking copy waits for that answer.
        QTimer::singleShot(
            0, this, [file] { ShowInfoDialog(QStringLiteral("Cannot open ") + file, QStringLiteral("OK")); });
        return false;
    }
    const bool shown = browser_->ShowCardlinkerInBrowser(file);
    // The launch happens once, and only after the file was shown: std::exchange clears the request
    // whatever happens next.
    if (shown && std::exchange(launchRequested_, false) && browser_->menus().hub.launchCurrent)
        browser_->menus().hub.launchCurrent();
    return shown;
}

void CardlinkerApp::takeScreenshotAndClose() {
    QWidget* window = browser_.get();
    PreviewWindow* preview = nullptr;
    const QString previewPrefix = QStringLiteral("preview=");
    const QString editorPrefix = QStringLiteral("editor=");
    // The "splash" option builds a fresh splash, because the start one may already be gone.
    if (options_.screenshotWindow == QLatin1String("splash")) {
        splash_ = std::make_unique<TSplashForm>(CommandLine::versionLine());
        window = splash_.get();
    } else if (options_.screenshotWindow.startsWith(editorPrefix)) {
        // "editor=FILE": the editor on that cardlinker.
        editor_->move(browser_->pos());
        editor_->show();
        editor_->takeCardlinker(QFileInfo(options_.screenshotWindow.mid(editorPrefix.size())).absoluteFilePath());
        window = editor_.get();
        ProcessMessagesFor(0, 200);
    } else if (options_.screenshotWindow.startsWith(previewPrefix)) {
        // "preview=Travel/Europe": the preview window of that collection.
        const QString folder = QString::fromStdString(folders_.CollectionsRoot.string()) +
                               options_.screenshotWindow.mid(previewPrefix.size()) + QLatin1Char('/');
        preview = previews_->OpenPreview(folder);
        if (!preview) {
            // A collection whose preview cannot open gives exit code 2 and closes the program
            // without a picture.
            exitCode_ = 2;
            browser_->CloseBrowserWindow();
            return;
        }
        window = preview;
        ProcessMessagesFor(0, 200); // let the frames be painted
    }
    window->show();
    // A picture that cannot be saved as PNG sets exit code 2; the program still closes.
    if (!window->grab().save(options_.screenshotFile, "PNG")) exitCode_ = 2;
    if (preview) preview->closeWithoutSaving(); // a look only: its place in the settings stays
    browser_->CloseBrowserWindow();
}

void CardlinkerApp::end(int code) {
    // The code is recorded before exit(), so exec() returns it to run().
    exitCode_ = code;
    splash_.reset();
    if (start_) start_->close();
    QCoreApplication::exit(code);
}

} // namespace cl
