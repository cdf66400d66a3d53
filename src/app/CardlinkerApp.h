#pragma once
// The program as a whole: the single-instance guard, the entry sequence before any window shows,
// the long-lived windows in their order, and the wiring between them.

#include "browser/autosurf/AutoSurf.h"
#include "browser/connection/ProgramConnection.h"
#include "browser/drops/HubDrops.h"
#include "browser/launch/Launching.h"
#include "browser/window/BrowserWindow.h"
#include "collections/preview/PreviewServices.h"
#include "prefs/passwords/PasswordWindow.h"
#include "collections/preview/PreviewWindow.h"
#include "collections/preview/PreviewWindows.h"
#include "collections/store/FileFacts.h"
#include "CommandLine.h"
#include "core/DataFolders.h"
#include "create/wizard/CreateWizard.h"
#include "core/dialogs/HintPanel.h"
#include "core/SettingsStore.h"
#include "core/startup/Lifecycle.h"
#include "core/startup/ShutdownRequests.h"
#include "core/startup/SingleInstance.h"
#include "core/startup/SplashWindow.h"
#include "core/startup/StartWindow.h"
#include "core/TempFileTracker.h"
#include "create/capture/CaptureCommands.h"
#include "create/collections/CollectionCenter.h"
#include "create/saveas/SaveAsDialog.h"
#include "DialUpInternetAccess.h"
#include "document/PasswordStore.h"
#include "editor/EditorWindow.h"
#include "editor/fields/FrontPage.h"
#include "editor/print/PrintCommands.h"
#include "bookmarks/window/BookmarkCommands.h"
#include "linkcheck/window/LinkCheckCommand.h"
#include "media/mp3/Mp3Player.h"
#include "media/mp3/Mp3Window.h"
#include "media/mp3/SiteSound.h"
#include "media/viewer/AttachmentBrowser.h"
#include "media/viewer/AttachmentViewer.h"
#include "media/viewer/PictureWindows.h"
#include "platform/ActivityMonitor.h"
#include "platform/GlobalHotKey.h"
#include "platform/ScreenSaverInhibition.h"
#include "prefs/PreferencesWindow.h"
#include "remote/window/RemoteAutoSurf.h"
#include "remote/window/RemoteSession.h"
#include "search/commands/SearchCommands.h"
#include "sharing/packages/InstallationWatch.h"
#include "sharing/windows/SharingCommands.h"
#include "updates/ProgramUpdates.h"

#include <QImage>

#include <memory>
#include <optional>

namespace cl {

inline constexpr const char* kLargeFontsWarning =
    "Please set Windows to use small fonts. Cardlinker does not support using large fonts!";

class CardlinkerApp : public QObject {
    Q_OBJECT
public:
    explicit CardlinkerApp(LaunchOptions options);
    ~CardlinkerApp() override;

    // Runs the program; gives the process's exit code.
    int run();
    // The create wizard over the editor: "Create New...", "Edit Graphics" and a capture from the web
    // browser (mode "CaptureFromBrowser" with the page's title and address).
    void openCreateWizard(const WizardStart& start);

private:
    bool resolveFoldersAndSettings();
    void greet();
    void createWindows();
    void onStarted();
    // The preferences window, the user profile and the password windows, and the hub's ways to them.
    void createPreferences();
    void showPasswordWindow();
    void createMp3Player();
    void createAttachmentViewer();
    void connectMediaToHub();
    void createInternet();
    // The info window on a cardlinker file (the browser window, the previews and the search results).
    void showCardlinkerInfo(const QString& path);
    void createPreviewWindows();
    // Find, Overview, Backup Collections and Drop Info of the hub's menus.
    void createSearch(const std::string& recordKey);
    void createLauncher();
    // Auto Surf with the hub, its menus, the previews, the MP3 player, the connection and shutdown.
    void createAutoSurf();
    void markAutoSurfCurrentInPreviews();
    void resumeAutoSurf();
    void createCollectionCenter();
    // What the collection center does on disk reaches the menus, the previews and the search.
    CollectionCenterHooks collectionCenterHooks();
    // The Save As dialog over the program's collections; nothing when cancelled.
    std::optional<SaveAsResult> runSaveAs(SaveAsRequest request, QWidget* parent);
    std::optional<FrontPage> frontPage();
    std::function<bool(const QString&, QString&)> editAddressList();
    void printFromEditor(PrintCommand command);
    void createEditor(const std::string& recordKey);
    // Capture from the web browser and Paste and Convert, from the hub, the editor and Ctrl+D.
    void createCapture();
    // Takes or gives back the global Ctrl+D as the preferences say.
    void applyHotKey();
    void hotKeyPressed();
    // Runs `run` in the editor, switching to it first when the hub shows.
    void inEditor(std::function<void()> run);
    // Packages, mail and the installing of dropped packages, from the hub and the previews.
    void createSharing();
    // "Check Links...", "Import Bookmarks..." and "Export Bookmarks..." of the hub's "Maintenance" menu.
    void createLinkCheck(const std::string& recordKey);
    void createBookmarkCommands(const std::string& recordKey);
    // The remote control, its skins and its channel question, and the hub's ways to them.
    void createRemote();
    void hideBrowserFromRemote(bool explain);
    void minimiseFromRemote();
    void chooseSkin();
    void reopenPreviews();
    std::vector<OpenPreview> listedPreviews() const;
    void onFirstShown();
    void showFirstCardlinker();
    bool showRequestedFile();
    void comeForward();
    void saveSession();
    void closeOnRequest();
    void takeScreenshotAndClose();
    void end(int code);
    bool screenshotRun() const { return !options_.screenshotFile.isEmpty(); }

    LaunchOptions options_;
    SingleInstanceGuard guard_;
    std::unique_ptr<ShutdownRequests> shutdownRequests_;
    bool started_ = false;            // the event loop runs and the first window is decided
    bool comeForwardPending_ = false; // asked before that
    bool endRequested_ = false;       // asked to end before that
    bool previewsReopened_ = false;   // the previews of the last session are back
    QStringList requestedFiles_;      // named on this copy's command line or a later copy's
    bool launchRequested_ = false;    // ... with --launch: the file is launched once shown
    FolderSources sources_;
    DataFolders folders_;
    std::unique_ptr<SettingsStore> store_;
    TempFileTracker tempFiles_;
    std::unique_ptr<PasswordStore> passwords_;
    std::unique_ptr<Lifecycle> lifecycle_;

    std::unique_ptr<TSplashForm> splash_;
    std::unique_ptr<TstartForm> start_;
    std::unique_ptr<TBrowserMainForm> browser_;
    std::unique_ptr<TmainForm> editor_;
    std::unique_ptr<CreateWizard> wizard_; // made when first opened, then kept
    std::unique_ptr<TbrowserPrefsForm> preferences_;
    std::unique_ptr<ThintsForm> hints_;
    InfoDialogQuestions mp3Dialogs_;
    std::unique_ptr<Mp3Player> mp3_;
    std::unique_ptr<Tmp3Form> mp3Player_;
    // The attachment actions outlive the lists and windows that use them.
    std::unique_ptr<PictureWindows> pictures_;
    std::unique_ptr<AttachmentViewer> viewer_;
    std::unique_ptr<TbrowserAttachForm> attachments_;
    std::unique_ptr<SiteSound> siteSound_; // for the browser window to start as it shows cardlinkers
    std::unique_ptr<TpasswordsForm> passwordWindow_;
    InfoDialogQuestions prefsDialogs_;
    InfoDialogQuestions editorDialogs_;
    std::unique_ptr<PrintCommands> printing_;
    // Declared after the settings and password store it refers to, so it goes first.
    std::unique_ptr<RecordFileReader> reader_;
    std::unique_ptr<PreviewWindows> previews_;
    HubDrops* drops_ = nullptr; // owned by the browser window
    std::unique_ptr<ProgramConnection> connection_;
    std::unique_ptr<DialUpInternetAccess> internetAccess_;
    std::unique_ptr<ProgramUpdates> updates_;
    std::unique_ptr<SearchCommands> search_;
    InfoDialogQuestions linkCheckDialogs_;
    std::unique_ptr<LinkCheckCommand> linkCheck_;
    std::unique_ptr<BookmarkCommands> bookmarkCommands_;
    std::unique_ptr<Launching> launching_;
    HookedImportListener importListener_;
    std::unique_ptr<SharingCommands> sharing_;
    InfoDialogQuestions installDialogs_;
    std::unique_ptr<InstallationWatch> installationWatch_;
    std::unique_ptr<ActivityMonitor> activity_;
    std::unique_ptr<ScreenSaverInhibition> screenSaver_;
    InfoDialogQuestions surfDialogs_;
    // Declared after the browser it drives, so it goes first.
    std::unique_ptr<AutoSurf> autoSurf_;
    // Outlives the remote that holds it.
    std::unique_ptr<RemoteAutoSurf> remoteSurf_;
    std::unique_ptr<RemoteSession> remote_;
    std::unique_ptr<CaptureCommands> capture_;
    std::unique_ptr<GlobalHotKey> hotKey_;
    int exitCode_ = 0;
};

} // namespace cl
