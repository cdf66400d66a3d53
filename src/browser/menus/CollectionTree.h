#pragma once
// The whole tree below the collections root at once: collections and one level of sub-collections
// in name order, each with its cardlinker names. For callers that need every folder (the first
// show looks for the first collection that holds a cardlinker); the menus read folders lazily.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

namespace cl {

struct CollectionNode {
    QString name;
    QString path;            // the folder, ending with "/"
    QStringList cardlinkers; // file names without ".gif", in name order
    std::vector<CollectionNode> subCollections;
};

std::vector<CollectionNode> ReadCollectionTree(const std::filesystem::path& collectionsRoot);

} // namespace cl
