#pragma once
// The collection store: the lists shared by all preview windows (CopyList, PastedList,
// OpenPreviewList) and the file operations on cardlinkers (open, refresh, sort, copy, paste, copy
// to, move to, delete, drops), with their rules, questions and notices. Windows hold their items
// in a PreviewItems and call these operations with it; the store reaches other windows only
// through the OpenPreviewList and the PreviewMessenger.

#include "collections/store/FolderListing.h"
#include "collections/store/CopyList.h"
#include "collections/store/FileFacts.h"
#include "collections/store/OpenPreviewList.h"
#include "collections/store/PreviewItems.h"
#include "collections/store/StoreFolders.h"
#include "collections/store/StoreServices.h"
#include "collections/store/UserDialogs.h"

#include <QCollator>
#include <QLocale>

namespace cl {

struct StoreSettings {
    QLocale locale = QLocale::system();               // names, dates and numbers
    QString sortPreviewMode = QStringLiteral("Auto"); // "Auto": re-sort after items were added

    bool autoSort() const { return sortPreviewMode == QLatin1String("Auto"); }
};

enum class CopyPurpose {
    Command, // the Copy command: one picked picture also goes to the clipboard
    Drag,    // a drag, Copy To and Move To: the CopyList only
};

struct PasteOutcome {
    bool refused = false; // a channel target: nothing was copied
    int added = 0;        // files copied in, replacements included
    int replaced = 0;
    int passwordsNotCarried = 0; // copied without their entries: their sources are not moved
};

struct RerenderRequest {
    QString path;
    bool redraw = false; // the picture changed as well
};

struct RefreshOutcome {
    int added = 0;
    int removed = 0;
    int reread = 0; // items whose file was read and drawn again
    bool redrawn = false;
    bool changed() const { return added > 0 || removed > 0 || reread > 0 || redrawn; }
};

// Which of a window's items a refresh reads again.
enum class Reread {
    Changed, // those whose file's size, time or identity changed
    All,     // every item: the Refresh command
};

enum class DeleteOutcome { Deleted, Declined, Failed };

struct DropOutcome {
    int copied = 0;
    QString lastCopied;
    QStringList copies; // where the dropped files landed
};

class CollectionStore {
public:
    CollectionStore(StoreFolders folders, StoreServices services, StoreSettings settings = {});

    const StoreFolders& folders() const { return folders_; }
    StoreSettings& settings() { return settings_; }
    FolderKind kindOf(const QString& folder) const { return folderKind(folder, folders_); }

    CopyList& copyList() { return copyList_; }
    const QStringList& pastedList() const { return pastedList_; }
    OpenPreviewList& openPreviews() { return openPreviews_; }
    FileFactsCache& facts() { return facts_; }

    // --- a window's items (opening and refresh) ---
    // The folder's cardlinker names ascending, case-insensitive, under the user's locale.
    QStringList OpeningOrder(const QString& folder) const;
    // An item for one file, its thumbnail drawn; nothing when the file cannot be loaded.
    std::optional<PreviewItem> MakePreviewItem(const QString& path);
    // All items of a folder in opening order, sorted by "Name".
    PreviewItems OpenPreview(const QString& folder);
    // Brings the items in step with the folder: vanished files go (with their password entries),
    // new ones are appended, changed ones are read and drawn again, and a re-render request updates
    // its item.
    RefreshOutcome RefreshPreview(PreviewItems& window, const std::optional<RerenderRequest>& rerender = {},
                                  Reread which = Reread::Changed);

    // --- ordering ---
    bool SortPreview(PreviewItems& window, SortKey key, bool forced = false);

    // --- copy and paste ---
    void Copy(const PreviewItems& source, CopyPurpose purpose = CopyPurpose::Command);
    // Whether "Paste" is offered in `target`; empties the CopyList when no open window shows the
    // folder of its first path.
    bool PasteEnabledFor(const PreviewItems& target);
    PasteOutcome PasteIntoFolder(PreviewItems& target);
    // The same for a collection folder that no window shows.
    PasteOutcome PasteIntoFolder(const QString& folder);
    // What a window does on PreviewCopyHere and PreviewMoveHere.
    void PasteHere(PreviewItems& target);
    void MoveHere(PreviewItems& target);
    // Deletes every path of the PastedList, the last first.
    void DeletePastedList();
    void CopyTo(const PreviewItems& source, const QString& targetFolder);
    void MoveTo(const PreviewItems& source, const QString& targetFolder);
    // Thumbnails dragged from another window were dropped on `target`: a move, or a copy with Ctrl.
    void DropFromPreview(PreviewItems& target, bool copyOnly);

    // --- deleting ---
    // The one delete of a cardlinker file for the whole program: asks unless silent, deletes the
    // file permanently and removes its password entry.
    DeleteOutcome DeleteCardlinkerFile(const QString& path, bool silent);
    // Deletes the selected items after asking; gives the number deleted.
    int Delete(PreviewItems& window);

    // --- files dropped from outside the program ---
    DropOutcome DropFromOutside(PreviewItems& target, const QStringList& paths, bool browserVisible);
    // Whether a dropped file would be copied into a collection (a cardlinker), not refused.
    bool TakesDroppedFile(const QString& path);

    // --- information and rules ---
    void ShowCollectionInfo(const PreviewItems& window);
    // A cardlinker of a channel may not be edited: refused with its notice.
    bool EditAllowed(const QString& cardlinkerPath);

private:
    QCollator collator() const { return NameCollator(settings_.locale); }
    PreviewRow rowFor(const QString& path, const FileStamp& stamp) const;
    PasteOutcome paste(const QString& folder, PreviewItems* window);
    // Refuses, with its notice, a copy or move into a channel.
    bool refuseCopyInto(FolderKind targetKind, FolderKind sourceKind);
    // After files were added or removed: re-sorts or announces the new name order, and tells the
    // other windows.
    void afterFilesChanged(const QString& folder, PreviewItems* window);
    void copyOrMoveTo(const PreviewItems& source, const QString& targetFolder, bool move);
    void rerender(PreviewItems& window, const RerenderRequest& request, RefreshOutcome& outcome);
    // The notice that refuses a dropped file; nothing for a cardlinker.
    std::optional<QString> dropRefusal(const QString& path, bool browserVisible);
    // Reads one item's file again when `which` asks for it; an item that no longer loads leaves the
    // window. True when the item was read.
    bool reread(PreviewItems& window, int index, Reread which);

    StoreFolders folders_;
    StoreServices services_;
    StoreSettings settings_;
    FileFactsCache facts_;
    CopyList copyList_;
    QStringList pastedList_;
    OpenPreviewList openPreviews_;
};

} // namespace cl
