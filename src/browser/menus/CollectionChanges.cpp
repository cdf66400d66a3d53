// Keeping the menus in step with the collections: the start, a folder's new order, collections
// added, renamed or deleted by the program, and changes made outside it.

#include "browser/menus/BrowserMenus.h"

#include "collections/preview/PreviewRename.h"
#include "collections/preview/PreviewWindows.h"
#include "core/dialogs/ProgressWindow.h"
#include "core/startup/ProcessMessages.h"
#include "core/WindowsIni.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace cl {

namespace {

// The path after the folder it lies in got a new name; nothing when it lies elsewhere.
std::optional<QString> movedPath(const QString& path, const QString& oldFolder, const QString& newFolder) {
    if (path.isEmpty()) return std::nullopt;
    const QString from = withTrailingSeparator(oldFolder);
    const QString cleaned = QDir::cleanPath(path);
    if (withTrailingSeparator(cleaned) == from) return withTrailingSeparator(newFolder);
    if (!cleaned.startsWith(from)) return std::nullopt;
    return withTrailingSeparator(newFolder) + cleaned.mid(from.size());
}

void follow(std::string& setting, const QString& oldFolder, const QString& newFolder) {
    if (const auto moved = movedPath(QString::fromStdString(setting), oldFolder, newFolder))
        setting = moved->toStdString();
}

bool liesIn(const QString& path, const QString& folder) {
    return !path.isEmpty() && withTrailingSeparator(path).startsWith(withTrailingSeparator(folder));
}

} // namespace

void BrowserMenus::BuildCollectionMenus(const std::function<void(int percent)>& progress) {
    collections_->build(progress);
    watch_.takeStock();
}

void BrowserMenus::BuildJumpMenu() {
    jump_->rebuildCollections();
}

void BrowserMenus::RefreshFolderEntries(const QString& folder, const QStringList& names) {
    // A window's order is kept; a folder no window shows is listed in name order, since the order
    // in which the file system gives its names means nothing.
    const bool shown = previews_ && previews_->windowOf(folder);
    collectionFolders_.setCardlinkerOrder(folder, shown ? names : QStringList());
}

void BrowserMenus::refreshAfterCollectionChange() {
    collections_->menu()->refresh();
    watch_.takeStock();
}

void BrowserMenus::CollectionAdded(const QString& /*folder*/) {
    refreshAfterCollectionChange();
    UpdateMenusWithProgress();
}

void BrowserMenus::CollectionRenamed(const QString& oldFolder, const QString& newFolder) {
    followRenamedFolder(oldFolder, newFolder);
    refreshAfterCollectionChange();
    const QString root = collectionFolders_.root();
    const QString oldName = RelativeName(oldFolder, root);
    const QString newName = RelativeName(newFolder, root);
    if (previews_) previews_->PreviewFolderRenamed({oldName, newName, FolderDisplayName(newFolder)});
    UpdateMenusWithProgress();
    WindowsIni(dataFolders_.SettingsFolder, dataFolders_.DataRoot)
        .RenameCollectionInWindowEntries(oldName.toStdString(), newName.toStdString());
}

void BrowserMenus::followRenamedFolder(const QString& oldFolder, const QString& newFolder) {
    follow(settings_.lastAccessedDirectory, oldFolder, newFolder);
    follow(settings_.lastDirectoryEditor, oldFolder, newFolder);
    follow(settings_.favorites, oldFolder, newFolder);
    const QString current = hub.currentCardlinker ? hub.currentCardlinker() : QString();
    if (const auto moved = movedPath(current, oldFolder, newFolder); moved && hub.showCardlinker)
        hub.showCardlinker(*moved);
}

void BrowserMenus::CollectionDeleted(const QString& folder) {
    refreshAfterCollectionChange();
    UpdateMenusWithProgress();
    const QString current = currentFolder();
    if (liesIn(current, folder) && hub.showEmptyFolder) hub.showEmptyFolder(current);
}

void BrowserMenus::UpdateMenusWithProgress() {
    // The pauses let other handlers run: a second update meanwhile only needs the preview
    // windows' lists once more, everything else reads the folders when it opens.
    if (updatingMenus_) {
        updateAgain_ = true;
        return;
    }
    updatingMenus_ = true;
    window_.repaint();
    ProcessMessagesFor(0, 10);
    TshowProgressForm progress(&window_);
    progress.cancelButton()->hide();
    progress.setLines(QStringLiteral("Updating Preview Menus..."), QString());
    progress.show();
    progress.setProgress(10);
    ProcessMessagesFor(0, 10); // let it appear before the work begins
    const auto step = [&](int percent, const QString& caption) {
        if (!caption.isEmpty()) progress.setLines(caption, QString());
        progress.setProgress(percent);
        progress.repaint(); // the steps between the pauses do not return to the event loop
    };
    if (previews_) previews_->RebuildCopyMoveMenus();
    step(25, QStringLiteral("Updating Channel Menus...")); // channels are not offered: nothing to do
    step(40, QStringLiteral("Updating Collection Menus..."));
    BuildJumpMenu();
    step(55, QStringLiteral("Updating Browser Menus..."));
    ProcessMessagesFor(0, 100);
    step(75, QString());
    ProcessMessagesFor(0, 100);
    collections_->menu()->refresh();
    applyColumns(*collections_->menu());
    step(100, QString());
    ProcessMessagesFor(0, 300);
    progress.close();
    if (std::exchange(updateAgain_, false) && previews_) previews_->RebuildCopyMoveMenus();
    updatingMenus_ = false;
}

void BrowserMenus::collectionsChangedOutside() {
    // The menus read the folders again when they open; the preview windows' lists are told.
    if (previews_) previews_->RebuildCopyMoveMenus();
    const QString current = currentFolder();
    if (!current.isEmpty() && !QFileInfo(current).isDir() && hub.showEmptyFolder)
        hub.showEmptyFolder(current);
    emit collectionsChanged();
}

} // namespace cl
