#pragma once
// A collection got a new name while preview windows were open: which windows follow, and where to.

#include <QString>

#include <optional>

namespace cl {

// The record the renaming dialog leaves for the windows; names relative to the CollectionsRoot
// with backslashes ("Sport", "Sport\Football").
struct FolderRename {
    QString oldName;
    QString newName;
    QString newDisplayName;
};

// The folder of a window after the rename: the renamed collection itself, or a sub-collection
// whose parent got the new name. Nothing when the window's folder is not concerned.
std::optional<QString> RenamedFolder(const QString& folder, const QString& collectionsRoot,
                                     const FolderRename& rename);

} // namespace cl
