#include "CardlinkerApp.h"

#include "browser/drops/HubDrops.h"
#include "browser/menus/CollectionTree.h"

#include "core/dialogs/InfoDialog.h"
#include "core/sounds/InterfaceSounds.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"
#include "document/InstallationKeys.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace cl {

namespace {

QString versionLine() {
    return QStringLiteral("Cardlinker %1 for Linux").arg(QCoreApplication::applicationVersion());
}

QString inSettingsFolder(const DataFolders& folders, const char* name) {
    return QString::fromStdString((folders.SettingsFolder / name).string());
}

QRect screenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

LaunchOptions LaunchOptions::parse(const QStringList& arguments) {
    LaunchOptions options;
    options.pause = !arguments.isEmpty() && arguments.first().toLower() == QLatin1String("pause");
    for (int i = 0; i < arguments.size(); ++i) {
        options.all.push_back(arguments[i].toStdString());
        if (arguments[i] == QLatin1String("--screenshot") && i + 1 < arguments.size())
            options.screenshotFile = arguments[i + 1];
        if (arguments[i] == QLatin1String("--window") && i + 1 < arguments.size())
            options.screenshotWindow = arguments[i + 1];
    }
    return options;
}

namespace {
// Separate installations (and tests running side by side) may use their own instance name.
QString instanceName() {
    const QString name = qEnvironmentVariable("CARDLINKER_INSTANCE");
    return name.isEmpty() ? QString::fromLatin1(SingleInstanceGuard::kDefaultName) : name;
}
} // namespace

CardlinkerApp::CardlinkerApp(LaunchOptions options) : options_(std::move(options)), guard_(instanceName()) {}

CardlinkerApp::~CardlinkerApp() { appState().reset(); }

int CardlinkerApp::run() {
    if (!guard_.claim()) {
        // Another copy runs: it comes forward, this one ends without showing anything.
        guard_.askRunningCopyToComeForward();
        return 0;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && qRound(screen->logicalDotsPerInch()) == 120) {
        QMessageBox::warning(nullptr, QStringLiteral("Cardlinker"), QString::fromLatin1(kLargeFontsWarning));
        return 0;
    }
    if (!resolveFoldersAndSettings()) return 1;
    if (options_.pause) ProcessMessagesFor(5, 0);
    greet();
    createWindows();
    if (exitCode_ != 0) return exitCode_;
    return QApplication::exec() == 0 ? exitCode_ : 1;
}

bool CardlinkerApp::resolveFoldersAndSettings() {
    sources_ = FolderSources::fromProcess(options_.all);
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
    splash_ = std::make_unique<TSplashForm>(versionLine());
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
        ShowInfoDialog(QStringLiteral("Cannot read the installation keys from ") + QString::fromStdString(keysFile.string()),
                       QStringLiteral("OK"));
        exitCode_ = 1;
        return;
    }
    passwords_ = std::make_unique<PasswordStore>(*keys, folders_.passwordsFolder,
                                                 std::vector{folders_.CollectionsRoot, folders_.ChannelsRoot});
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
    browser_->setRecordKey(keys->recordKey);
    if (appState().flags.collectionsFolderPresent)
        browser_->menus().BuildCollectionMenus([this](int percent) {
            if (!splash_) return;
            splash_->menuProgress()->setValue(percent);
            splash_->repaint();
        });
    editor_ = std::make_unique<TmainForm>();
    appState().editorWindow = editor_.get();
    preferences_ = std::make_unique<TbrowserPrefsForm>();
    hints_ = std::make_unique<ThintsForm>();
    attachments_ = std::make_unique<TbrowserAttachForm>();
    mp3Player_ = std::make_unique<Tmp3Form>();
    passwordWindow_ = std::make_unique<TpasswordsForm>();

    createPreviewWindows();
    connect(&guard_, &SingleInstanceGuard::comeForwardRequested, browser_.get(), &TBrowserMainForm::comeForward);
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
        if (mp3Player_) mp3Player_->hide();
        if (passwordWindow_) passwordWindow_->close();
        end(exitCode_);
    });
}

void CardlinkerApp::createPreviewWindows() {
    previews_ = std::make_unique<PreviewWindows>(PreviewSetup{
        store_->settings(), StoreFolders::below(QString::fromStdString(folders_.DataRoot.string())), *passwords_,
        *reader_, folders_.SettingsFolder, QString::fromStdString(folders_.modulesFolder.string())});
    previews_->showInBrowser = [this](const QString& path) { browser_->ShowCardlinkerInBrowser(path); };
    previews_->currentCardlinker = [this] { return browser_->CurrentCardlinker(); };
    browser_->completeShutdownInput = [this](ShutdownInput& input) {
        input.openPreviews = previews_->OpenPreviewsForShutdown();
        input.closePreviews = [this] { previews_->CloseAllPreviews(); };
    };
    browser_->menus().attach(*previews_, *reader_);
    new HubDrops(*browser_, browser_->menus(), *previews_, *reader_, folders_, &tempFiles_);
    // Until the remote control exists, the windows of the last session always come back.
    connect(lifecycle_.get(), &Lifecycle::startTimerFired, this, [this] {
        if (!options_.screenshotFile.isEmpty()) return;
        previews_->ReopenPreviews(WindowsIni(folders_.SettingsFolder, folders_.DataRoot).RestorePreviewList());
    });
}

void CardlinkerApp::onStarted() {
    if (store_->settings().StartBrowserHidden == kNo || !options_.screenshotFile.isEmpty())
        browser_->show();
    else
        lifecycle_->armTimers();
}

void CardlinkerApp::onFirstShown() {
    showFirstCardlinker();
    if (store_->settings().StartBrowserHidden == kNo) splash_.reset();
    if (!options_.screenshotFile.isEmpty()) QTimer::singleShot(200, this, &CardlinkerApp::takeScreenshotAndClose);
}

void CardlinkerApp::showFirstCardlinker() {
    // The folder of the last session, or else the first collection that holds any cardlinker.
    QStringList candidates;
    const QString last = QString::fromStdString(store_->settings().lastAccessedDirectory);
    if (!last.isEmpty()) candidates << (last.endsWith(QLatin1Char('/')) ? last : last + QLatin1Char('/'));
    for (const CollectionNode& node : ReadCollectionTree(folders_.CollectionsRoot)) {
        candidates << node.path;
        for (const CollectionNode& sub : node.subCollections) candidates << sub.path;
    }
    for (const QString& folder : candidates) {
        const QStringList names =
            QDir(folder).entryList({QStringLiteral("*.gif")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        if (!names.isEmpty() && browser_->ShowCardlinkerInBrowser(folder + names.first())) return;
    }
}

void CardlinkerApp::takeScreenshotAndClose() {
    QWidget* window = browser_.get();
    const QString previewPrefix = QStringLiteral("preview=");
    if (options_.screenshotWindow == QLatin1String("splash")) {
        splash_ = std::make_unique<TSplashForm>(versionLine());
        window = splash_.get();
    } else if (options_.screenshotWindow.startsWith(previewPrefix)) {
        // "preview=Travel/Europe": the preview window of that collection.
        const QString folder = QString::fromStdString(folders_.CollectionsRoot.string()) +
                               options_.screenshotWindow.mid(previewPrefix.size()) + QLatin1Char('/');
        window = previews_->OpenPreview(folder);
        if (!window) {
            exitCode_ = 2;
            browser_->CloseBrowserWindow();
            return;
        }
        ProcessMessagesFor(0, 200); // let the frames be painted
    }
    window->show();
    if (!window->grab().save(options_.screenshotFile, "PNG")) exitCode_ = 2;
    browser_->CloseBrowserWindow();
}

void CardlinkerApp::end(int code) {
    exitCode_ = code;
    splash_.reset();
    if (start_) start_->close();
    QCoreApplication::exit(code);
}

} // namespace cl
