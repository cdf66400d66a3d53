#pragma once
// The folders below the collections root as the browser's menus show them: collections in the
// order the file system lists them, one level of sub-collections and the cardlinker names, sorted.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

namespace cl {

struct CollectionNode {
    QString name;
    QString path;             // the folder, ending with "/"
    QStringList cardlinkers;  // file names without ".gif", sorted
    std::vector<CollectionNode> subCollections;
};

std::vector<CollectionNode> ReadCollectionTree(const std::filesystem::path& collectionsRoot);

// Menus longer than the screen break into columns every n entries: n by the screen height.
int menuColumnLength(int screenHeight); // 0: leave the breaks as they are

} // namespace cl
