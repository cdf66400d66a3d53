#pragma once
// The collections as targets of one choice (the jump menu's "Collections:", "Copy To", and the
// preview windows' "Copy To..." and "Move To..."): one entry per collection in name order, and for
// a collection with sub-collections a sub-menu whose first entry is the collection itself,
// followed by its sub-collections.

#include "browser/menus/CollectionFolders.h"
#include "browser/menus/LazyMenu.h"
#include "collections/preview/CopyMoveTargets.h"

#include <functional>
#include <vector>

namespace cl {

std::vector<CollectionTarget> CollectionTargetsOf(CollectionFolders& folders);

// Changes whenever a collection or sub-collection comes or goes.
qint64 CollectionTreeVersion(CollectionFolders& folders);

// Adds the entries to `menu`; `connect` gives each entry its folder's action.
void AddCollectionTargets(QMenu& menu, const std::vector<CollectionTarget>& targets,
                          const std::function<void(QAction& entry, const QString& folder)>& connect);

// Mixes a value into a menu version.
qint64 MixVersion(qint64 version, qint64 value);

} // namespace cl
