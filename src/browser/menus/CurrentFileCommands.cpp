/*
 * Runs delete, copy and copy-to on a single cardlinker through the CollectionStore that
 * PreviewWindows holds. Copy and copy-to first wrap the file in a one-entry PreviewItems for its
 * folder, with that entry selected, as a preview window would pass them.
 */
#include "browser/menus/CurrentFileCommands.h"

#include "collections/preview/PreviewWindows.h"

namespace cl {

DeleteOutcome CurrentFileCommands::Delete(const QString& path) {
    return previews_.store().DeleteCardlinkerFile(path, false);
}

std::optional<PreviewItems> CurrentFileCommands::picked(const QString& path) {
    CollectionStore& store = previews_.store();
    const QString folder = folderOfFile(path);
    auto item = store.MakePreviewItem(path);
    // A file the store cannot make an item for yields no items: Copy then returns false and CopyTo
    // does nothing.
    if (!item) return std::nullopt;
    PreviewItems items(folder, store.kindOf(folder));
    items.append(std::move(*item));
    items.setSelected(0, true);
    return items;
}

bool CurrentFileCommands::Copy(const QString& path) {
    const auto items = picked(path);
    if (!items) return false;
    previews_.store().Copy(*items, CopyPurpose::Command);
    return true;
}

void CurrentFileCommands::CopyTo(const QString& path, const QString& folder) {
    const auto items = picked(path);
    if (!items) return;
    previews_.store().Copy(*items, CopyPurpose::Command);
    // The item is copied first, then the same items are given to CopyTo for the target folder.
    previews_.store().CopyTo(*items, folder);
}

} // namespace cl
