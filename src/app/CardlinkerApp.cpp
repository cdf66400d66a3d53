#include "CardlinkerApp.h"

#include "browser/drops/HubDrops.h"
#include "browser/menus/BrowserMenus.h"
#include "browser/menus/CollectionTree.h"
#include "collections/preview/PreviewMenuRules.h"
#include "core/dialogs/InfoDialog.h"
#include "create/collections/CollectionCenter.h"
#include "core/OptionalModules.h"
#include "core/PathLookup.h"
#include "core/sounds/InterfaceSounds.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"
#include "document/AttachmentContainer.h"
#include "document/InstallationKeys.h"
#include "editor/attachments/AttachmentsTab.h"
#include "editor/fields/FieldTabs.h"
#include "editor/print/PrintCommands.h"
#include "media/viewer/AttachmentList.h"
#include "media/viewer/SaveFileDialog.h"
#include "media/info/ShowCardlinkerInfo.h"
#include "media/mp3/Mp3Menu.h"
#include "platform/NmcliDialUp.h"
#include "prefs/passwords/MasterPasswordPrompt.h"
#include "prefs/profile/SignatureEditor.h"
#include "prefs/profile/UserProfileWindow.h"

#include <QApplication>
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

namespace cl {

namespace {

// Like every other file name, the greeting files are found whatever the case of their names.
QString inSettingsFolder(const DataFolders& folders, const char* name) {
    return QString::fromStdString(findEntryIgnoringCase(folders.SettingsFolder, name).string());
}

QRect screenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// Separate installations (and tests running side by side) may use their own instance name.
QString instanceName() {
    const QString name = qEnvironmentVariable("CARDLINKER_INSTANCE");
    return name.isEmpty() ? QString::fromLatin1(SingleInstanceGuard::kDefaultName) : name;
}
} // namespace

CardlinkerApp::CardlinkerApp(LaunchOptions options)
    : options_(std::move(options)), guard_(instanceName()), requestedFiles_(options_.files),
      launchRequested_(options_.launch) {
    // Requests may come while the start pauses or greets; they are acted on once the windows exist.
    connect(&guard_, &SingleInstanceGuard::comeForwardRequested, this, [this](QStringList files) {
        // Files are absolute paths, so the launch marker cannot be mistaken for one.
        launchRequested_ = !files.isEmpty() && files.first() == QLatin1String(kLaunchMarker);
        if (launchRequested_) files.removeFirst();
        if (!files.isEmpty()) requestedFiles_ = files;
        if (started_)
            comeForward();
        else
            comeForwardPending_ = true;
    });
}

CardlinkerApp::~CardlinkerApp() {
    appState().reset();
}

int CardlinkerApp::run() {
    if (!guard_.claim()) {
        // Another copy runs: it comes forward, this one ends without showing anything.
        guard_.askRunningCopyToComeForward(options_.launch ? QStringList{QLatin1String(kLaunchMarker)} + options_.files
                                                           : options_.files);
        return 0;
    }
    shutdownRequests_ = std::make_unique<ShutdownRequests>();
    connect(shutdownRequests_.get(), &ShutdownRequests::shutdownRequested, this,
            &CardlinkerApp::closeOnRequest);
    connect(shutdownRequests_.get(), &ShutdownRequests::saveRequested, this, &CardlinkerApp::saveSession);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && qRound(screen->logicalDotsPerInch()) == 120) {
        QMessageBox::warning(nullptr, QStringLiteral("Cardlinker"), QString::fromLatin1(kLargeFontsWarning));
        return 0;
    }
    if (!resolveFoldersAndSettings()) return 1;
    if (options_.pause) ProcessMessagesFor(5, 0);
    greet();
    if (endRequested_) return 0;
    createWindows();
    if (exitCode_ != 0) return exitCode_;
    return QApplication::exec() == 0 ? exitCode_ : 1;
}

bool CardlinkerApp::resolveFoldersAndSettings() {
    sources_ = FolderSources::fromProcess(options_.home);
    const FolderResolution resolution = ResolveFolders(sources_);
    if (!resolution.ok()) {
        ShowInfoDialog(QString::fromStdString(resolution.error), QStringLiteral("OK"));
        return false;
    }
    folders_ = resolution.folders;
    store_ = std::make_unique<SettingsStore>(MakeSecretStore(SecretStoreChoice::Automatic));
    store_->LoadSettings(folders_, screenGeometry().size());
    appState().flags.preferencesMissing = store_->preferencesMissing();
    appState().suppressHint = [this](const QString& key) { store_->WriteHintSuppressed(key.toStdString()); };
    return true;
}

void CardlinkerApp::greet() {
    PlaySoundFile(inSettingsFolder(folders_, "splash.wav"));
    const QImage picture(inSettingsFolder(folders_, "splash.jpg"));
    if (!picture.isNull()) {
        GreetingWindow greeting(picture);
        greeting.show();
        greeting.repaint();
        ProcessMessagesFor(2, 0);
    }
    const Settings& s = store_->settings();
    splash_ = std::make_unique<TSplashForm>(CommandLine::versionLine());
    splash_->move(splashPosition(s.StartBrowserHidden != kNo, {s.Xcoordinate, s.Ycoordinate},
                                 TSplashForm::kClientSize, screenGeometry()));
    splash_->show();
    splash_->repaint();
}

void CardlinkerApp::createWindows() {
    const auto keysFile = InstallationKeys::defaultFile();
    const auto keys = InstallationKeys::load(keysFile);
    if (!keys) {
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

    start_ = std::make_unique<TstartForm>();
    browser_ = std::make_unique<TBrowserMainForm>(*lifecycle_);
    const QString error = lifecycle_->prepareBrowserWindow(passwords_.get(), sources_.systemTempFolder);
    if (!error.isEmpty()) {
        splash_.reset();
        ShowInfoDialog(error, QStringLiteral("OK"));
        exitCode_ = 1;
        return;
    }
    if (!lifecycle_->masterPasswordProblem().isEmpty())
        ShowInfoDialog(lifecycle_->masterPasswordProblem(), QStringLiteral("OK"));
    browser_->setRecordKey(keys->recordKey);
    browser_->setPasswordStore(passwords_.get());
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
    connectMediaToHub();
    passwordWindow_ = std::make_unique<TpasswordsForm>();
    browser_->setCompanions(passwordWindow_.get(), attachments_.get(), mp3Player_.get(), hints_.get());

    createPreviewWindows();
    createInternet();
    createSearch(keys->recordKey);
    createLauncher();
    createCollectionCenter();
    createEditor(keys->recordKey);
    connect(start_.get(), &TstartForm::started, this, &CardlinkerApp::onStarted);
    connect(browser_.get(), &TBrowserMainForm::firstShown, this, &CardlinkerApp::onFirstShown);
    connect(browser_.get(), &TBrowserMainForm::startupFailed, this, [this] { end(1); });
    connect(lifecycle_.get(), &Lifecycle::startupCompleted, this, [this] {
        if (store_->settings().StartBrowserHidden == kYes) splash_.reset();
    });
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
    h.saveAllSettings = [this] { return store_->SaveAllSettings(); };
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
    h.reopenPreviews = [this] {
        if (!previews_) return;
        std::vector<std::filesystem::path> folders;
        for (const PreviewWindow* window : previews_->windows()) folders.emplace_back(window->folder().toStdString());
        previews_->CloseAllPreviews();
        previews_->ReopenPreviews(folders);
    };
    h.masterPasswordSet = [this] {
        if (const QString current = browser_->CurrentCardlinker(); !current.isEmpty())
            browser_->ShowCardlinkerInBrowser(current);
    };
    h.connectionTypeChanged = [this] {
        if (connection_) connection_->connection().applyConnectionType();
    };
    h.phoneBookEntries = [] { return NmcliDialUp().phoneBookEntries().entries; };
    h.openUserProfile = [this] { ShowUserProfile(folders_.SettingsFolder, folders_.signatureFolder, prefsDialogs_); };
    h.editSignature = [this] {
        EditSignature(SignatureFile(folders_.signatureFolder), prefsDialogs_, kSignatureBelowBrowser);
    };

    const auto showPreferences = [this](const QString& page) {
        const bool channels = page == pref_page::AutoSurf;
        const int channel = channelIndex(store_->settings().autoShowChannel);
        preferences_->ShowPreferences(page, channels ? pref_page::RemoteDefinitions : QString(), channels ? channel : -1);
    };
    browser_->hooks.openPreferences = showPreferences;
    browser_->hooks.defineMasterPassword = [showPreferences] { showPreferences(pref_page::Password); };
    browser_->hooks.openPasswordWindow = [this] { showPasswordWindow(); };
    BrowserMenus& menus = browser_->menus();
    menus.setCommand(MenuCommand::Preferences, [this] { preferences_->ShowPreferences(); });
    menus.setCommand(MenuCommand::PreviewPreferences, [showPreferences] { showPreferences(pref_page::Preview); });
    menus.setCommand(MenuCommand::UserProfile, h.openUserProfile);
    connect(lifecycle_.get(), &Lifecycle::preferencesDue, this, [this] { preferences_->ShowPreferences(); });
}

// The current cardlinker's entry, after the master password when the mode asks for it.
void CardlinkerApp::showPasswordWindow() {
    const QString current = browser_->CurrentCardlinker();
    if (current.isEmpty() || !passwords_->masterExists()) return;
    if ((passwords_->alwaysPrompt() || !passwords_->masterEnteredOnce()) &&
        !AskMasterPassword(*passwords_, prefsDialogs_, browser_.get()))
        return;
    const Settings& s = store_->settings();
    passwordWindow_->setEntry(passwords_->ReadPasswordEntry(current.toStdString()), s.copyButtons == kYes,
                              s.passwordAsAsterisks == kYes);
    passwordWindow_->show();
    passwordWindow_->raise();
}

void CardlinkerApp::createMp3Player() {
    const bool available = FindOptionalModules(folders_.modulesFolder).mp3PlayerAvailable;
    mp3_ = std::make_unique<Mp3Player>(Mp3PlayerSetup{store_->settings(), folders_.tempFolder, available,
                                                      mp3Dialogs_, MakeDefaultPcmOutput, &tempFiles_});
    mp3_->hooks.mainWindowVisible = [this] {
        const auto shows = [](const QWidget* w) { return w && w->isVisible() && !w->isMinimized(); };
        return shows(browser_.get()) || shows(editor_.get());
    };
    mp3Player_ = std::make_unique<Tmp3Form>(*mp3_);
    siteSound_ = std::make_unique<SiteSound>(*mp3_, store_->settings(), folders_.tempFolder, &tempFiles_);
    appState().siteSoundPlaying = [this] { return siteSound_->playing() || mp3_->hasCurrentMp3(); };
}

void CardlinkerApp::createAttachmentViewer() {
    pictures_ = std::make_unique<PictureWindows>();
    viewer_ = std::make_unique<AttachmentViewer>(
        ViewerSetup{folders_.tempFolder, folders_.SettingsFolder, mp3Dialogs_, &tempFiles_, mp3_.get()});
    attachments_ = std::make_unique<TbrowserAttachForm>(*viewer_);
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
    browser_->menus().setCommand(MenuCommand::GetInfo, [this] {
        if (const QString current = browser_->CurrentCardlinker(); !current.isEmpty()) showCardlinkerInfo(current);
    });
    hooks.startSiteSound = [this](const QString& path) { siteSound_->Start(path.toStdString()); };
    hooks.stopSiteSound = [this] { siteSound_->Stop(); };
    hooks.openMp3Menu = [this](QPoint at) {
        QMenu menu;
        FillPlayMp3Menu(menu, *mp3_, browser_->CurrentCardlinker().toStdString());
        if (!menu.isEmpty()) menu.exec(at);
    };
    hooks.restoreMp3Player = [this] {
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
    browser_->hooks.internetConnected = [&internet] { return internet.indicatorOn(); };
    connect(&internet, &InternetConnection::indicatorChanged, browser_.get(),
            &TBrowserMainForm::RefreshIndicators);
    connect(&internet, &InternetConnection::redrawRequested, browser_.get(),
            &TBrowserMainForm::RefreshIndicators);
    BrowserMenus& menus = browser_->menus();
    menus.setCommand(MenuCommand::ConnectToInternet, [&internet] { internet.ConnectCommand(); });
    connect(menus.topMenu(QStringLiteral("Action")), &QMenu::aboutToShow, &internet, [&menus, &internet] {
        QAction* entry = menus.action(MenuCommand::ConnectToInternet);
        if (!entry) return;
        const ConnectMenuEntry state = internet.connectMenuEntry();
        entry->setText(state.caption);
        entry->setEnabled(state.enabled);
    });
    connect(&internet, &InternetConnection::dialUpEnabledChanged, &menus, &BrowserMenus::ShowConnectEntry);
    internet.applyConnectionType();

    internetAccess_ = std::make_unique<DialUpInternetAccess>(internet);
    TransferLimits limits;
    if (store_->settings().enhancedDownloadLimitMB > 0)
        limits.downloadLimitBytes = qint64(store_->settings().enhancedDownloadLimitMB) * 1024 * 1024;
    updates_ = std::make_unique<ProgramUpdates>(store_->settings(), *reader_, internetAccess_.get(), limits);
    UpdateChecker& checker = updates_->checker();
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
                if (QFileInfo(browser_->CurrentCardlinker()) == QFileInfo(path))
                    browser_->ShowCardlinkerInBrowser(path);
            });
}

void CardlinkerApp::showCardlinkerInfo(const QString& path) {
    const BrowserHooks& hooks = browser_->hooks;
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
    browser_->hooks.previewsOpen = [this] { return !previews_->windows().empty(); };
    browser_->hooks.minimisePreviews = [this] {
        for (PreviewWindow* window : previews_->windows())
            if (window->isVisible()) window->showMinimized();
    };
    browser_->hooks.restoreMinimisedPreviews = [this] {
        for (PreviewWindow* window : previews_->windows())
            if (window->isMinimized()) window->showNormal();
    };
    browser_->completeShutdownInput = [this](ShutdownInput& input) {
        input.openPreviews = previewsReopened_ ? previews_->OpenPreviewsForShutdown() : listedPreviews();
        input.closePreviews = [this] { previews_->CloseAllPreviews(); };
        input.writeSettings = !screenshotRun();
    };
    previews_->onItem[caption::GetInfo] = [this](const QString& path) { showCardlinkerInfo(path); };
    previews_->afterView[caption::ViewAttachments] = [this](const QString& path) {
        if (ReadAttachmentIndex(path.toStdString()).empty())
            ShowInfoDialog(QStringLiteral("There are no attachments stored with this specific Cardlnker!"),
                           QString(), QStringLiteral("OK"));
        else
            attachments_->ShowPanel();
    };
    browser_->menus().attach(*previews_, *reader_);
    drops_ = new HubDrops(*browser_, browser_->menus(), *previews_, *reader_, folders_, &tempFiles_);
    connect(lifecycle_.get(), &Lifecycle::startTimerFired, this, &CardlinkerApp::reopenPreviews);
}

void CardlinkerApp::createSearch(const std::string& recordKey) {
    SearchActions actions;
    actions.showInBrowser = [this](const QString& path) { browser_->ShowCardlinkerInBrowser(path); };
    actions.openCollection = [this](const QString& folder, const QString& fileName) {
        if (!previews_->windowOf(folder)) previews_->OpenPreview(folder);
        previews_->MarkFoundFile(folder + QLatin1Char('/') + fileName);
        if (store_->settings().showPreviewWindowsAtStart == kYes) previews_->ShowAllPreviews();
    };
    actions.showInformation = [this](const QString& path) { showCardlinkerInfo(path); };
    actions.enablePreviews = [this](bool enabled) {
        for (PreviewWindow* window : previews_->windows())
            enabled ? window->PreviewEnable() : window->PreviewDisable();
    };
    auto browserWasVisible = std::make_shared<bool>(false);
    search_ = std::make_unique<SearchCommands>(SearchCommandsSetup{
        store_->settings(), folders_.SettingsFolder, QString::fromStdString(folders_.CollectionsRoot.string()),
        recordKey, mp3Dialogs_, std::move(actions),
        [this, browserWasVisible] {
            *browserWasVisible = browser_->isVisible();
            browser_->ShowWithCompanions(false);
            previews_->HideAllPreviews();
        },
        [this, browserWasVisible] {
            if (*browserWasVisible) browser_->ShowWithCompanions(true);
            previews_->ShowAllPreviews();
        }});
    BrowserMenus& menus = browser_->menus();
    menus.setCommand(MenuCommand::Find, [this] { search_->Find(); });
    previews_->find = [this] { search_->Find(); };
    menus.setCommand(MenuCommand::Overview, [this] { search_->Overview(); });
    menus.setCommand(MenuCommand::BackupCollections, [this] { search_->BackupCollections(); });
    menus.setCommand(MenuCommand::DropInfo, [this] { search_->DropInfo(); });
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
        return previews_->store().DeleteCardlinkerFile(path, true) == DeleteOutcome::Deleted;
    };
    // A plain save dialog until the collection's own Save As dialog exists; the editor refuses a
    // place outside the collections.
    document.chooseSaveAsPath = [this, root](const QString& folder,
                                             const QString& name) -> std::optional<QString> {
        QString path = QFileDialog::getSaveFileName(editor_.get(), QStringLiteral("Save As"),
                                                    QDir(folder.isEmpty() ? root : folder).filePath(name),
                                                    QStringLiteral("Cardlinkers (*.gif)"));
        if (path.isEmpty()) return std::nullopt;
        if (!path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) path += QLatin1String(".gif");
        return path;
    };
    editor_ = std::make_unique<TmainForm>(
        EditorWindowSetup{std::move(document), std::make_unique<FieldTabs>(FieldTabsServices{
                                                     settings, editorDialogs_, [this] { return frontPage(); }, {}, {}}),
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
    connect(attachmentsTab, &AttachmentsTab::statusText, &editor,
            [&editor](const QString& text) { editor.statusBar()->showMessage(text); });
    EditorHooks& h = editor.hooks;
    h.showAttachmentsOf = [attachmentsTab](const QString&) { attachmentsTab->refresh(); };
    h.showBrowser = [this] { browser_->SwitchToBrowser(); };
    h.showInBrowser = [this](const QString& path) { browser_->ShowCardlinkerInBrowser(path); };
    h.exitProgram = [this] { browser_->CloseBrowserWindow(); };
    h.launch = [this](const QString& path, const CardlinkerRecord& record) {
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
        browser_->SwitchToEditor();
        editor.NewFromPicture(gifFile, folder);
    };
}

// Launching drives a browser of its own; the hub, the previews and --launch launch through it.
void CardlinkerApp::createLauncher() {
    launching_ = std::make_unique<Launching>(store_->settings(), folders_, *reader_);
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

// The page the user looks at in the controlled browser, for the editor's "Update Site Name/Address".
std::optional<FrontPage> CardlinkerApp::frontPage() {
    const auto pages = launching_->browser().BrowserReport();
    if (pages.empty()) return std::nullopt;
    return FrontPage{pages.front().title, pages.front().address};
}

// The editor prints its cardlinker as its fields show it now, saved or not.
void CardlinkerApp::printFromEditor(PrintCommand command) {
    if (!printing_) printing_ = std::make_unique<PrintCommands>(editorDialogs_);
    if (command == PrintCommand::PrintSetup) return printing_->printSetup(editor_.get());
    const QString path = editor_->document().currentPath();
    if (path.isEmpty()) return;
    CardlinkerRecord record = reader_->read(path.toStdString()).record;
    editor_->fields().storeInto(record);
    if (command == PrintCommand::Print)
        printing_->print(path.toStdString(), record, editor_.get());
    else
        printing_->printOne(path.toStdString(), record);
}

// The collection center of the hub's "Open Collection Center...": what it does on disk reaches the
// menus, the preview windows and the search.
void CardlinkerApp::createCollectionCenter() {
    BrowserMenus& menus = browser_->menus();
    menus.setCommand(MenuCommand::CollectionCenter, [this, &menus] {
        CollectionCenterHooks hooks;
        hooks.collectionAdded = [&menus](const QString& folder) { menus.CollectionAdded(folder); };
        hooks.collectionRenamed = [&menus](const QString& oldFolder, const QString& newFolder) {
            menus.CollectionRenamed(oldFolder, newFolder);
        };
        hooks.collectionDeleted = [this, &menus](const QString& folder) {
            if (PreviewWindow* window = previews_->windowOf(folder)) window->close();
            menus.CollectionDeleted(folder);
        };
        hooks.openPreview = [this](const QString& folder) { previews_->OpenPreview(folder); };
        hooks.find = [this](const QString& folder) { search_->Find({folder}); };
        hooks.pausePreviewWatch = [this](bool paused) {
            for (PreviewWindow* window : previews_->windows())
                paused ? window->PreviewPauseMonitor() : window->PreviewResumeMonitor();
        };
        OpenCollectionCenter(QString::fromStdString(folders_.CollectionsRoot.string()), std::move(hooks),
                             browser_.get());
    });
}

// An end that comes before the previews of the last session are back keeps them listed.
std::vector<OpenPreview> CardlinkerApp::listedPreviews() const {
    std::vector<OpenPreview> listed;
    for (auto& folder : WindowsIni(folders_.SettingsFolder, folders_.DataRoot).RestorePreviewList())
        listed.push_back({std::move(folder), std::nullopt});
    return listed;
}

void CardlinkerApp::reopenPreviews() {
    if (screenshotRun()) return;
    // Until the remote control exists, the windows of the last session always come back.
    previews_->ReopenPreviews(WindowsIni(folders_.SettingsFolder, folders_.DataRoot).RestorePreviewList());
    previewsReopened_ = true;
    const bool remoteOpen = false; // the remote control is not part of the program yet
    if (lifecycle_->mustShowBrowserAfterReopening(!previews_->previewEntries().empty(), browser_->isVisible(),
                                                  remoteOpen))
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
    comeForwardPending_ = false;
    if (appState().flags.shuttingDown) return;
    if (!requestedFiles_.isEmpty()) browser_->show();
    browser_->comeForward();
    showRequestedFile();
}

void CardlinkerApp::saveSession() {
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
    if (!showRequestedFile()) showFirstCardlinker();
    if (store_->settings().StartBrowserHidden == kNo) splash_.reset();
    if (screenshotRun()) QTimer::singleShot(200, this, &CardlinkerApp::takeScreenshotAndClose);
}

void CardlinkerApp::showFirstCardlinker() {
    // The folder of the last session, or else the first collection that holds any cardlinker.
    QStringList candidates;
    const QString last = QString::fromStdString(store_->settings().lastAccessedDirectory);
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
    requestedFiles_.clear();
    if (!QFileInfo(file).isFile()) {
        // Said once the request is answered: the asking copy waits for that answer.
        QTimer::singleShot(
            0, this, [file] { ShowInfoDialog(QStringLiteral("Cannot open ") + file, QStringLiteral("OK")); });
        return false;
    }
    const bool shown = browser_->ShowCardlinkerInBrowser(file);
    if (shown && std::exchange(launchRequested_, false) && browser_->menus().hub.launchCurrent)
        browser_->menus().hub.launchCurrent();
    return shown;
}

void CardlinkerApp::takeScreenshotAndClose() {
    QWidget* window = browser_.get();
    PreviewWindow* preview = nullptr;
    const QString previewPrefix = QStringLiteral("preview=");
    const QString editorPrefix = QStringLiteral("editor=");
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
            exitCode_ = 2;
            browser_->CloseBrowserWindow();
            return;
        }
        window = preview;
        ProcessMessagesFor(0, 200); // let the frames be painted
    }
    window->show();
    if (!window->grab().save(options_.screenshotFile, "PNG")) exitCode_ = 2;
    if (preview) preview->closeWithoutSaving(); // a look only: its place in the settings stays
    browser_->CloseBrowserWindow();
}

void CardlinkerApp::end(int code) {
    exitCode_ = code;
    splash_.reset();
    if (start_) start_->close();
    QCoreApplication::exit(code);
}

} // namespace cl
