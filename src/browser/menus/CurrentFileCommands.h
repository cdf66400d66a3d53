#pragma once
// "Delete", "Copy" and "Copy To" on the BrowserWindow's current cardlinker, through the collection
// store that the preview windows share: the same delete, CopyList and paste as theirs.

#include "collections/store/CollectionStore.h"

namespace cl {

class PreviewWindows;

class CurrentFileCommands {
public:
    explicit CurrentFileCommands(PreviewWindows& previews) : previews_(previews) {}

    // Asks, then deletes the file with its password entry.
    DeleteOutcome Delete(const QString& path);
    // The cardlinker becomes the only entry of the CopyList, with its thumbnail drawn as a preview
    // window draws one, and its picture goes to the clipboard. False when it cannot be loaded.
    bool Copy(const QString& path);
    // Copies, then pastes into the folder: through its preview window when one shows it.
    void CopyTo(const QString& path, const QString& folder);

private:
    std::optional<PreviewItems> picked(const QString& path);

    PreviewWindows& previews_;
};

} // namespace cl
