/*
 * Wires up the browser window's drop handling. The constructor builds a HubDrop from callbacks
 * that forward to this object's public hooks and to the preview store. It puts a HubDropTarget on
 * the window whose file drops go to that HubDrop with the menus' current folder, and whose other
 * drops are offered to the preview windows. When a dropped cardlinker is stored, stored()
 * refreshes the folder's menu entries unless a preview window shows that folder, then tells the
 * hub and cardlinkerStored.
 */
#include "browser/drops/HubDrops.h"

#include "browser/menus/BrowserMenus.h"
#include "collections/preview/PreviewWindows.h"
#include "collections/store/StoreMessages.h"

namespace cl {

HubDrops::HubDrops(QWidget& window, BrowserMenus& menus, PreviewWindows& previews, CardlinkerReader& reader,
                   const DataFolders& folders, TempFileTracker* tempFiles)
    : QObject(&window), menus_(menus), previews_(previews) {
    HubDropActions actions;
    actions.chooseTarget = [this](const QString& droppedFile, const QString& proposedName) {
        // The public hook is read at drop time, not at construction, so it may be set after the
        // constructor; while it is unset, no target is returned and the file is not stored.
        return chooseTarget ? chooseTarget(droppedFile, proposedName) : std::nullopt;
    };
    actions.deleteExisting = [this](const QString& path) {
        return previews_.store().DeleteCardlinkerFile(path, true) == DeleteOutcome::Deleted;
    };
    actions.stored = [this](const QString& path) { stored(path); };
    actions.newCardlinker = [this](const QString& gifFile, const QString& folder) {
        if (newCardlinker) newCardlinker(gifFile, folder);
    };
    actions.importPackage = [this](const QString& packageFile) {
        if (!packageDropped) return dialogs_.inform(message::UnsupportedFormat);
        packageDropped(packageFile);
    };
    drop_ = std::make_unique<HubDrop>(dialogs_, reader, folders.tempFolder, tempFiles, std::move(actions));
    new HubDropTarget(window,
                      {[this](const QStringList& paths) { drop_->DropFiles(paths, menus_.currentFolder()); },
                       [this](const QMimeData* data) { return previews_.AcceptsBrowserDrop(data); },
                       [this](const QMimeData* data) { previews_.DropOnBrowser(data); }});
}

void HubDrops::stored(const QString& path) {
    const QString folder = folderOfFile(path);
    // A preview window of the folder notices the file itself and passes on its order.
    if (!previews_.windowOf(folder)) menus_.RefreshFolderEntries(folder, {});
    if (menus_.hub.showCardlinker) menus_.hub.showCardlinker(path);
    if (cardlinkerStored) cardlinkerStored(path);
}

} // namespace cl
