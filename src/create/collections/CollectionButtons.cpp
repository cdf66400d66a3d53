/*
 * Decides which collection-center buttons act on a folder, from its depth below the collections
 * root and from whether it has sub-folders.
 */
#include "CollectionButtons.h"

#include <QDir>

namespace cl {

namespace {

// 0 for the root, 1 for a collection, 2 for a sub-collection ...
int depthBelow(const QString& folder, const QString& root) {
    const QString relative = QDir(root).relativeFilePath(folder);
    if (relative.isEmpty() || relative == QLatin1String(".")) return 0;
    // Each separator in the relative path adds a level; for example, root/Travel/Europe gives
    // "Travel/Europe", one '/', so a depth of 2.
    return static_cast<int>(relative.count(QLatin1Char('/'))) + 1;
}

bool holdsFolders(const QString& folder) {
    // Hidden folders count, so a collection whose only sub-folder is hidden still cannot be
    // deleted.
    return !QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
}

} // namespace

CollectionButtons CollectionButtonsFor(const QString& folder, const QString& collectionsRoot) {
    CollectionButtons buttons;
    const int depth = depthBelow(QDir::cleanPath(folder), QDir::cleanPath(collectionsRoot));
    buttons.create = depth <= 1;
    if (depth == 0) return buttons;
    buttons.find = buttons.rename = buttons.openPreview = buttons.package = buttons.mail = true;
    buttons.remove = !holdsFolders(folder);
    return buttons;
}

} // namespace cl
