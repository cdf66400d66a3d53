/*
 * Lists the copy and move targets two levels deep below the collections root. Each collection's
 * folder is read for its sub-collections, and every name is sorted by the given collator.
 */
#include "collections/preview/CopyMoveTargets.h"

#include "collections/store/FolderListing.h"
#include "collections/store/StoreFolders.h"

#include <QDir>

namespace cl {

namespace {

// The same order as the BrowserWindow's collection menus.
QStringList subFolders(const QString& folder, const QCollator& collator) {
    // Hidden folders are listed too; QDir returns them unsorted, and SortedByName orders them with
    // the collator.
    return SortedByName(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted),
                        collator);
}

} // namespace

std::vector<CollectionTarget> CollectionTargets(const QString& collectionsRoot, const QCollator& collator) {
    const QString root = withTrailingSeparator(collectionsRoot);
    std::vector<CollectionTarget> targets;
    for (const auto& name : subFolders(root, collator)) {
        // Sub-collections get an empty list of their own, so the menu never goes deeper than two
        // levels.
        CollectionTarget target{name, withTrailingSeparator(root + name), {}};
        for (const auto& sub : subFolders(target.folder, collator))
            target.subCollections.push_back({sub, withTrailingSeparator(target.folder + sub), {}});
        targets.push_back(std::move(target));
    }
    return targets;
}

} // namespace cl
