#pragma once
// All preview windows of the program: opening one per folder (with the progress window and its
// Cancel), the list behind the BrowserWindow's "Previews" menu, showing, hiding and closing them
// together, re-opening the windows of the last run, and the requests other windows send them.
// It owns the collection store that the windows work with, and plugs the program's dialogs and
// the hooks below into it.

#include "collections/store/CollectionStore.h"
#include "collections/preview/CopyMoveTargets.h"
#include "core/Settings.h"
#include "core/WindowsIni.h"
#include "collections/preview/PreviewRename.h"
#include "collections/preview/PreviewServices.h"
#include "collections/store/SystemClipboard.h"

#include <QMimeData>
#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace cl {

class PasswordStore;
class PreviewWindow;

struct PreviewSetup {
    Settings& settings;
    StoreFolders folders;
    const PasswordStore& passwords;
    CardlinkerReader& reader;
    std::filesystem::path settingsFolder; // where "Windows.ini" lies
    QString modulesFolder;                // "Play MP3" is offered when the player module lies here
    QLocale locale = QLocale::system();
};

// Auto Surf is built later; until its hooks are set it is off.
struct AutoSurfHooks {
    std::function<bool()> running;
    std::function<QString()> folder; // the folder it steps through
    // A click or type-ahead in that folder's window makes the item Auto Surf's current one.
    std::function<void(const QString& folder, int index)> takeItem;
    // A refresh of the folder it shows: it reads the folder again at its next step.
    std::function<void(const QString& folder)> folderChanged;
    std::function<bool()> heldByMinimisedApplication;
};

// One entry of the BrowserWindow's "Previews" menu; choosing it calls PreviewRestore(id).
struct PreviewEntry {
    PreviewId id = 0;
    QString displayName;
};

enum class OpeningOutcome { Opened, Refused, Cancelled, Aborted };

class PreviewWindows : public QObject, private PreviewMessenger {
    Q_OBJECT
public:
    explicit PreviewWindows(PreviewSetup setup, QObject* parent = nullptr);
    ~PreviewWindows() override;

    // --- hooks set by the program; each may stay empty ---
    // ShowCardlinkerInBrowser: a double click, Space, Enter, "View" and the middle button.
    std::function<void(const QString& path)> showInBrowser;
    // Launches the cardlinker just shown by a double click, Space or Enter (not with Ctrl held).
    std::function<void()> launchShown;
    // The BrowserWindow's current cardlinker: what PreviewMarkCurrent marks.
    std::function<QString()> currentCardlinker;
    // Shows or hides the BrowserWindow with its companion windows; by default the bare window.
    std::function<void(bool visible)> setBrowserVisible;
    // The BrowserWindow's info display (the pointer over a window's title).
    std::function<void(const QString& text)> showInfoText;
    // What the store reports: the BrowserWindow's entries of a folder, files added or removed,
    // a file deleted, the newest addition dropped into a collection.
    std::function<void(const QString& folder, const QStringList& displayNames)> nameOrderChanged;
    std::function<void(const QString& folder)> folderFilesChanged;
    std::function<void(const QString& path)> cardlinkerDeleted;
    std::function<void(const QString& path)> newestAddition;
    // "Find...": the search over the collections.
    std::function<void()> find;
    // Commands on the chosen item by menu caption. Those in `afterView` first show the item in the
    // BrowserWindow ("Launch", "Mail To" ...); those in `onItem` do not ("Get Info..." ...).
    // An entry without a command stays disabled.
    std::map<QString, std::function<void(const QString& path)>> afterView;
    std::map<QString, std::function<void(const QString& path)>> onItem;
    // Files dropped from outside were copied into a window's collection (where they landed).
    std::function<void(const QStringList& copies)> cardlinkersDropped;
    std::function<bool()> remoteOpen;
    // The EditorWindow's folder watch: pausing says whether it was on.
    std::function<bool()> pauseEditorWatch;
    std::function<void()> resumeEditorWatch;
    // The open Save As dialog takes this folder; false when no such dialog is open.
    std::function<bool(const QString& folder)> followSaveAs;
    // The collections of "Copy To..." and "Move To..." in the order of the BrowserWindow's
    // "Collections" menu; by default the folders below the collections root in name order.
    std::function<std::vector<CollectionTarget>()> copyMoveTargets;
    AutoSurfHooks autoSurf;

    CollectionStore& store() { return *store_; }
    Settings& settings() { return setup_.settings; }
    const StoreFolders& folders() const { return setup_.folders; }
    WindowsIni& windowsIni() { return windowsIni_; }
    WindowThumbnails& thumbnails() { return thumbnails_; }
    bool mp3PlayerInstalled() const;

    // --- opening and closing ---
    // Opens the folder's window; an already open one blinks instead. Nothing while another
    // preview is being generated, for a missing folder, or when the opening was cancelled.
    PreviewWindow* OpenPreview(const QString& folder);
    OpeningOutcome lastOpeningOutcome() const { return lastOutcome_; }
    // The windows of the last run, in order; stops when one opening is cancelled or aborted.
    void ReopenPreviews(const std::vector<std::filesystem::path>& folders);
    // Closes every window, the last opened first.
    void CloseAllPreviews();
    // What the shutdown writes to "Windows.ini".
    std::vector<cl::OpenPreview> OpenPreviewsForShutdown() const;

    // --- the windows ---
    std::vector<PreviewWindow*> windows() const; // in opening order
    PreviewWindow* window(PreviewId id) const;
    PreviewWindow* windowOf(const QString& folder) const;
    std::vector<PreviewEntry> previewEntries() const;
    void PreviewRestore(PreviewId id);
    void ShowAllPreviews();
    void HideAllPreviews();
    bool AnyPreviewVisible() const;
    // The collection menus changed, or the preference for the copy and move menus did.
    void RebuildCopyMoveMenus();
    void DropCopyMoveMenus();
    std::vector<CollectionTarget> collectionTargets() const;

    // --- requests from other windows ---
    // The EditorWindow saved (or the update check replaced) a cardlinker: its window re-reads it.
    void RequestRerender(const QString& path, bool redraw);
    std::optional<RerenderRequest> takeRerender(const QString& folder);
    bool rerenderPendingElsewhere(const QString& folder) const;
    // Every window of the renamed collection follows.
    void PreviewFolderRenamed(const FolderRename& rename);
    // The last search result: the window of its folder marks it.
    void MarkFoundFile(const QString& path);
    // Auto Surf's current cardlinker moved into this window: the other windows drop their mark.
    void MarkCurrentIn(PreviewWindow& window);
    // A drag of thumbnails over the BrowserWindow: accepted with exactly one cardlinker.
    bool AcceptsBrowserDrop(const QMimeData* data) const;
    void DropOnBrowser(const QMimeData* data);

    // --- state the windows consult ---
    bool generating() const;
    bool autoSurfRunning() const;
    bool autoSurfOn(const QString& folder) const;
    bool browserVisible() const;
    bool editorVisible() const;
    bool isRemoteOpen() const { return remoteOpen && remoteOpen(); }
    void showBrowser(bool visible);

    // --- called by the windows and the opening ---
    void registerWindow(PreviewWindow& window);
    void windowClosed(PreviewWindow& window);
    void setLastOutcome(OpeningOutcome outcome) { lastOutcome_ = outcome; }
    // The BrowserWindow comes back when nothing else of the program is on screen.
    void showBrowserWhenAlone();

signals:
    void previewsChanged(); // the "Previews" menu is to be rebuilt

private:
    void PreviewCopyHere(PreviewId window) override;
    void PreviewMoveHere(PreviewId window) override;
    WindowThumbnails::Look defaultLook() const;

    PreviewSetup setup_;
    WindowsIni windowsIni_;
    InfoDialogQuestions dialogs_;
    HookedStoreListener listener_;
    WindowThumbnails thumbnails_;
    SystemClipboard clipboard_;
    std::unique_ptr<CollectionStore> store_;
    std::vector<QPointer<PreviewWindow>> windows_;
    std::optional<RerenderRequest> rerender_;
    OpeningOutcome lastOutcome_ = OpeningOutcome::Refused;
};

} // namespace cl
