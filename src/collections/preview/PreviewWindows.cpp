/*
 * Manages every preview window and the collection store they share. The constructor connects the
 * store's listener to the public hooks and then builds the store, passing in the dialogs, the
 * thumbnails, the clipboard and this object as messenger. When a window opens it registers here
 * and gets an id from the store's open-preview list; when it closes, windowClosed removes it and
 * may bring the BrowserWindow back. windows_ holds QPointers, so windows() skips any window that
 * has been deleted. Requests that carry an id go to window(id). At most one rerender request waits
 * at a time, until the window of its folder takes it.
 */
#include "collections/preview/PreviewWindows.h"

#include "core/state/AppState.h"
#include "collections/preview/PreviewDrag.h"
#include "collections/preview/PreviewOpening.h"
#include "collections/preview/PreviewWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace cl {

namespace {

// The player module's file name; "Play MP3" is offered only when this file lies in the modules
// folder.
const QString kPlayerModule = QStringLiteral("Zuvuv.esp");

QString alreadyOpenMessage(FolderKind kind) {
    return kind == FolderKind::Channel ? QStringLiteral("This channel already has a preview window!")
                                       : QStringLiteral("This collection already has a preview window!");
}

bool visible(const QWidget* window) {
    return window && window->isVisible();
}

} // namespace

// Members are built in declaration order, so setup_ is moved in before windowsIni_ and thumbnails_
// read from it. settings is a reference, so the thumbnails' look callback picks up later
// preference changes.
PreviewWindows::PreviewWindows(PreviewSetup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup)),
      windowsIni_(setup_.settingsFolder, toFsPath(setup_.folders.dataRoot)),
      thumbnails_([this] { return defaultLook(); }) {
    // Each listener lambda tests its hook when called, so the program may set the hooks after
    // construction.
    listener_.onNameOrder = [this](const QString& folder, const QStringList& names) {
        if (nameOrderChanged) nameOrderChanged(folder, names);
    };
    listener_.onFolderFiles = [this](const QString& folder) {
        if (folderFilesChanged) folderFilesChanged(folder);
    };
    listener_.onDeleted = [this](const QString& path) {
        if (cardlinkerDeleted) cardlinkerDeleted(path);
    };
    listener_.onNewest = [this](const QString& path) {
        if (newestAddition) newestAddition(path);
    };
    // The sort mode is copied only here; OpenPreview copies it again before each opening.
    StoreSettings storeSettings{setup_.locale, QString::fromStdString(setup_.settings.sortPreviewMode)};
    store_ = std::make_unique<CollectionStore>(
        setup_.folders,
        StoreServices{dialogs_, setup_.passwords, setup_.reader, thumbnails_, clipboard_, *this, listener_},
        storeSettings);
}

// The pointers are gathered first. If deleting one window also destroys another, that entry's
// QPointer becomes null, and deleting a null pointer does nothing.
PreviewWindows::~PreviewWindows() {
    // The windows refer to this manager: none may outlive it, not even one still being opened or
    // already closed and waiting to be deleted.
    QList<QPointer<PreviewWindow>> all;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<PreviewWindow*>(widget)) all.append(window);
    for (const auto& window : all)
        delete window.data();
}

WindowThumbnails::Look PreviewWindows::defaultLook() const {
    const Settings& s = setup_.settings;
    return {previewSizeFromSetting(s.previewSize), previewModeFromSetting(s.previewMode),
            isYes(s.useSmartFill)};
}

// An empty modules folder gives false without checking the disk.
bool PreviewWindows::mp3PlayerInstalled() const {
    return !setup_.modulesFolder.isEmpty() &&
           QFileInfo::exists(QDir(setup_.modulesFolder).filePath(kPlayerModule));
}

// --- opening and closing ---

PreviewWindow* PreviewWindows::OpenPreview(const QString& folderPath) {
    // Each early return below leaves the outcome at Refused. ReopenPreviews treats that as a
    // reason to go on with the next folder.
    lastOutcome_ = OpeningOutcome::Refused;
    // The path gets a trailing separator before the directory test, the duplicate lookup and the
    // generation all use it.
    const QString folder = withTrailingSeparator(folderPath);
    if (!QFileInfo(folder).isDir()) return nullptr;
    // The duplicate test comes before the generating test, so a second request for an open folder
    // is told so even while another preview is being generated.
    if (const auto open = store_->openPreviews().FindPreviewOf(folder)) {
        dialogs_.inform(alreadyOpenMessage(store_->kindOf(folder)));
        if (PreviewWindow* existing = window(*open)) existing->PreviewFlash();
        return nullptr;
    }
    if (generating()) return nullptr;
    // The setting may have changed in the preferences since the last opening.
    store_->settings().sortPreviewMode = QString::fromStdString(setup_.settings.sortPreviewMode);
    PreviewWindow* opened = GeneratePreview(*this, folder);
    // While a preview was generated every window's commands and their shortcuts were off.
    for (PreviewWindow* w : windows())
        w->updateEditMenu();
    return opened;
}

// The shutdown flag is checked before each folder. A refused opening, such as a missing or already
// open folder, does not stop the loop.
void PreviewWindows::ReopenPreviews(const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders) {
        if (appState().flags.shuttingDown) return;
        OpenPreview(QString::fromStdString(folder.string()));
        if (lastOutcome_ == OpeningOutcome::Cancelled || lastOutcome_ == OpeningOutcome::Aborted) return;
    }
}

// The loop works on a copy of the list, walked backwards, so the last opened window closes first.
void PreviewWindows::CloseAllPreviews() {
    const auto open = windows();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        (*it)->close();
}

// A window that was never shown stores no geometry, so its folder is saved without position,
// height or scroll.
std::vector<cl::OpenPreview> PreviewWindows::OpenPreviewsForShutdown() const {
    std::vector<cl::OpenPreview> previews;
    for (PreviewWindow* window : windows()) {
        cl::OpenPreview preview{toFsPath(window->folder()), std::nullopt};
        if (window->shownOnce())
            preview.geometry =
                PreviewGeometry{window->x(), window->y(), window->height(), window->scrollPosition()};
        previews.push_back(std::move(preview));
    }
    return previews;
}

// The store's open-preview list hands out the id. previewsChanged makes the "Previews" menu
// rebuild with the new entry.
void PreviewWindows::registerWindow(PreviewWindow& window) {
    window.registerAs(store_->openPreviews().add(window.folder()));
    windows_.emplace_back(&window);
    emit previewsChanged();
}

void PreviewWindows::windowClosed(PreviewWindow& window) {
    // An id of 0 means the window never registered, so the store has nothing to remove. erase_if
    // also drops any entries that have become null.
    if (window.id() != 0) store_->openPreviews().remove(window.id());
    std::erase_if(windows_, [&](const QPointer<PreviewWindow>& w) { return w.isNull() || w == &window; });
    emit previewsChanged();
    if (windows_.empty()) showBrowserWhenAlone();
}

void PreviewWindows::showBrowserWhenAlone() {
    // The BrowserWindow returns only when the program is not shutting down, no preview is visible,
    // and the browser, the editor and a remote open are all off screen.
    if (appState().flags.shuttingDown || AnyPreviewVisible()) return;
    if (!browserVisible() && !editorVisible() && !isRemoteOpen()) showBrowser(true);
}

// --- the windows ---

std::vector<PreviewWindow*> PreviewWindows::windows() const {
    std::vector<PreviewWindow*> open;
    for (const auto& window : windows_)
        if (window) open.push_back(window.data());
    return open;
}

// Linear search over the live windows; an unknown id gives nullptr.
PreviewWindow* PreviewWindows::window(PreviewId id) const {
    for (PreviewWindow* w : windows())
        if (w->id() == id) return w;
    return nullptr;
}

PreviewWindow* PreviewWindows::windowOf(const QString& folder) const {
    const auto id = store_->openPreviews().FindPreviewOf(folder);
    return id ? window(*id) : nullptr;
}

std::vector<PreviewEntry> PreviewWindows::previewEntries() const {
    std::vector<PreviewEntry> entries;
    for (PreviewWindow* w : windows())
        entries.push_back({w->id(), w->windowTitle()});
    return entries;
}

void PreviewWindows::PreviewRestore(PreviewId id) {
    if (PreviewWindow* w = window(id)) w->PreviewRestore();
}

void PreviewWindows::ShowAllPreviews() {
    for (PreviewWindow* w : windows())
        w->PreviewShow();
}

void PreviewWindows::HideAllPreviews() {
    for (PreviewWindow* w : windows())
        w->PreviewHide();
}

void PreviewWindows::RebuildCopyMoveMenus() {
    for (PreviewWindow* w : windows())
        w->PreviewRebuildCopyMoveMenus();
}

void PreviewWindows::DropCopyMoveMenus() {
    for (PreviewWindow* w : windows())
        w->PreviewDropCopyMoveMenus();
}

std::vector<CollectionTarget> PreviewWindows::collectionTargets() const {
    // A set hook replaces the default list of folders below the collections root.
    if (copyMoveTargets) return copyMoveTargets();
    return CollectionTargets(setup_.folders.collectionsRoot, NameCollator(setup_.locale));
}

bool PreviewWindows::AnyPreviewVisible() const {
    for (PreviewWindow* w : windows())
        if (w->PreviewReportVisible()) return true;
    return false;
}

// --- requests ---

void PreviewWindows::PreviewCopyHere(PreviewId id) {
    if (PreviewWindow* w = window(id)) w->PreviewCopyHere();
}

void PreviewWindows::PreviewMoveHere(PreviewId id) {
    if (PreviewWindow* w = window(id)) w->PreviewMoveHere();
}

void PreviewWindows::RequestRerender(const QString& path, bool redraw) {
    // Kept only while a window can take it; a request nobody takes would hold back every other
    // window's refresh.
    PreviewWindow* w = windowOf(folderOfFile(path));
    if (!w) return;
    // Only one request is held, so a new one replaces any that is still waiting.
    rerender_ = RerenderRequest{path, redraw};
    w->PreviewRefresh();
}

// Only the window of the request's folder gets it. std::exchange clears the slot, so each request
// is taken once.
std::optional<RerenderRequest> PreviewWindows::takeRerender(const QString& folder) {
    if (!rerender_ || !sameFolder(folderOfFile(rerender_->path), folder)) return std::nullopt;
    return std::exchange(rerender_, std::nullopt);
}

bool PreviewWindows::rerenderPendingElsewhere(const QString& folder) const {
    return rerender_ && !sameFolder(folderOfFile(rerender_->path), folder);
}

void PreviewWindows::PreviewFolderRenamed(const FolderRename& rename) {
    for (PreviewWindow* w : windows())
        w->PreviewFolderRenamed(rename);
}

void PreviewWindows::MarkFoundFile(const QString& path) {
    if (PreviewWindow* w = windowOf(folderOfFile(path))) w->PreviewMarkFile(fileNameOf(path));
}

void PreviewWindows::MarkCurrentIn(PreviewWindow& target) {
    // Marks in the other windows are cleared before the target marks, which leaves at most the
    // target marked among these windows.
    for (PreviewWindow* w : windows())
        if (w != &target && w->selection().markMode()) w->PreviewClearMark();
    target.PreviewMarkCurrent();
}

bool PreviewWindows::AcceptsBrowserDrop(const QMimeData* data) const {
    const auto payload = ReadPreviewDragData(data);
    // Unreadable data, or a drag of two or more cardlinkers, is refused.
    return payload && payload->paths.size() == 1;
}

void PreviewWindows::DropOnBrowser(const QMimeData* data) {
    // While Auto Surf runs, a drop on the browser does nothing, even if the data is acceptable.
    if (!AcceptsBrowserDrop(data) || autoSurfRunning()) return;
    if (showInBrowser) showInBrowser(ReadPreviewDragData(data)->paths.front());
}

// --- state ---

bool PreviewWindows::generating() const {
    return appState().flags.previewGenerationBusy;
}

bool PreviewWindows::autoSurfRunning() const {
    // An empty running hook counts as Auto Surf being off.
    return autoSurf.running && autoSurf.running();
}

bool PreviewWindows::autoSurfOn(const QString& folder) const {
    return autoSurfRunning() && autoSurf.folder && sameFolder(autoSurf.folder(), folder);
}

bool PreviewWindows::browserVisible() const {
    return visible(appState().browserWindow);
}

bool PreviewWindows::editorVisible() const {
    return visible(appState().editorWindow);
}

void PreviewWindows::showBrowser(bool shown) {
    // The program's hook, when set, decides alone; otherwise only the bare BrowserWindow widget is
    // shown or hidden.
    if (setBrowserVisible) return setBrowserVisible(shown);
    if (QWidget* browser = appState().browserWindow) browser->setVisible(shown);
}

} // namespace cl
