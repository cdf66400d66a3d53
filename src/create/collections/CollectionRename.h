#pragma once
// Renaming a collection folder in place, as the trees of the collection center and of the Save As
// dialog do it.

#include <QString>

namespace cl {

struct CollectionRename {
    QString renamedTo; // the folder's new path; empty when nothing was renamed
    QString refusal;   // the message for a name the rules refuse
};

// Renames `folder` to `typed` beside itself. An empty or unchanged name, a name already taken and a
// failed rename leave everything as it was; a refused name also gives the message to show.
CollectionRename RenameCollectionFolder(const QString& folder, const QString& typed);

} // namespace cl
