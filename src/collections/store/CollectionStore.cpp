/*
 * Opens, sorts and announces preview windows and applies the store's rules. Each file becomes an
 * item through the shared facts cache and the thumbnail renderer. Changes of name order go out
 * through the listener so other windows can follow. A copy into a channel and the editing of a
 * channel's cardlinker are refused with a notice.
 */
#include "collections/store/CollectionStore.h"

#include "collections/store/CollectionInfo.h"
#include "collections/store/SortPreview.h"
#include "collections/store/StoreMessages.h"

namespace cl {

CollectionStore::CollectionStore(StoreFolders folders, StoreServices services, StoreSettings settings)
    : folders_(std::move(folders)), services_(services), settings_(std::move(settings)),
      facts_(services.reader) {
}

QStringList CollectionStore::OpeningOrder(const QString& folder) const {
    return SortedByName(ListCardlinkerFiles(folder), collator());
}

PreviewRow CollectionStore::rowFor(const QString& path, const FileStamp& stamp) const {
    PreviewRow row;
    row.name = fileNameOf(path);
    row.date = FileDateText(stamp.modifiedLocal(), settings_.locale);
    row.size = stamp.size;
    row.path = path;
    row.stamp = stamp;
    return row;
}

// A file is skipped when its facts cannot be read or are already marked unloadable. A null
// thumbnail marks it unloadable, so later calls skip it without rendering it again.
std::optional<PreviewItem> CollectionStore::MakePreviewItem(const QString& path) {
    const auto facts = facts_.facts(path);
    if (!facts || facts->unloadable) return std::nullopt;
    QImage thumbnail = services_.thumbnails.render(path, *facts);
    if (thumbnail.isNull()) {
        facts_.markUnloadable(path);
        return std::nullopt;
    }
    return PreviewItem{path, false, std::move(thumbnail), rowFor(path, facts->stamp)};
}

PreviewItems CollectionStore::OpenPreview(const QString& folder) {
    PreviewItems window(folder, kindOf(folder));
    // The path is window.folder() joined directly to the name, so that folder text must end in a
    // separator.
    for (const auto& name : OpeningOrder(window.folder()))
        if (auto item = MakePreviewItem(window.folder() + name)) window.append(std::move(*item));
    return window;
}

bool CollectionStore::SortPreview(PreviewItems& window, SortKey key, bool forced) {
    if (!cl::SortPreview(window, key, collator(), forced)) return false;
    services_.listener.nameOrderChanged(window.folder(), window.displayNames());
    return true;
}

// With a window and Auto sorting, the forced re-sort announces the order when it succeeds. With a
// window and no Auto sorting, the window's current names are announced. Without a window, the
// names are read from disk. In every case folderFilesChanged follows.
void CollectionStore::afterFilesChanged(const QString& folder, PreviewItems* window) {
    if (window && settings_.autoSort())
        SortPreview(*window, window->sortKey(), true);
    else if (window)
        services_.listener.nameOrderChanged(window->folder(), window->displayNames());
    else {
        QStringList names;
        for (const auto& name : ListCardlinkerFiles(folder))
            names.append(CardlinkerDisplayName(name));
        services_.listener.nameOrderChanged(withTrailingSeparator(folder), names);
    }
    services_.listener.folderFilesChanged(withTrailingSeparator(folder));
}

// Only a Channel target is refused; the notice chosen depends on whether the source is itself a
// channel.
bool CollectionStore::refuseCopyInto(FolderKind targetKind, FolderKind sourceKind) {
    if (targetKind != FolderKind::Channel) return false;
    services_.dialogs.inform(sourceKind == FolderKind::Channel ? message::ChannelToChannel
                                                               : message::CollectionToChannel);
    return true;
}

void CollectionStore::ShowCollectionInfo(const PreviewItems& window) {
    services_.dialogs.inform(CollectionInfoText(window, folders_, settings_.locale));
}

bool CollectionStore::EditAllowed(const QString& cardlinkerPath) {
    if (kindOf(folderOfFile(cardlinkerPath)) == FolderKind::Collection) return true;
    services_.dialogs.inform(message::EditChannelCardlinker);
    return false;
}

} // namespace cl
