/*
 * Reads every collection and its direct sub-collections into CollectionNode values at once. It
 * uses a CollectionFolders made for this call only, so nothing is cached between calls and every
 * folder reached is listed afresh.
 */
#include "browser/menus/CollectionTree.h"

#include "browser/menus/CollectionFolders.h"
#include "collections/store/FolderListing.h"

#include <QLocale>

namespace cl {

std::vector<CollectionNode> ReadCollectionTree(const std::filesystem::path& collectionsRoot) {
    CollectionFolders folders(QString::fromStdString(collectionsRoot.string()),
                              NameCollator(QLocale::system()));
    const auto node = [&](const QString& name, const QString& folder) {
        // names() drops ".gif" from each file; with no kept order the files, and so the captions,
        // are in name order.
        return CollectionNode{name, folder, folders.contents(folder).names(), {}};
    };
    std::vector<CollectionNode> tree;
    for (const QString& name : folders.collections()) {
        CollectionNode collection = node(name, folders.root() + name + QLatin1Char('/'));
        for (const QString& sub : folders.contents(collection.path).subFolders)
            collection.subCollections.push_back(node(sub, collection.path + sub + QLatin1Char('/')));
        tree.push_back(std::move(collection));
    }
    return tree;
}

} // namespace cl
