#include "browser/menus/CollectionTree.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

namespace cl {

namespace {

QStringList sortedCaseless(QStringList names) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    return names;
}

QStringList cardlinkerNames(const QDir& folder) {
    QStringList names;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted))
        if (file.suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0)
            names << file.fileName().chopped(4);
    return sortedCaseless(names);
}

CollectionNode nodeFor(const QDir& folder) {
    return {folder.dirName(), folder.absolutePath() + QLatin1Char('/'), cardlinkerNames(folder), {}};
}

} // namespace

std::vector<CollectionNode> ReadCollectionTree(const std::filesystem::path& collectionsRoot) {
    std::vector<CollectionNode> tree;
    const QDir root(QString::fromStdString(collectionsRoot.string()));
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        const QDir folder(root.filePath(name));
        CollectionNode collection = nodeFor(folder);
        for (const QString& sub : sortedCaseless(folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)))
            collection.subCollections.push_back(nodeFor(QDir(folder.filePath(sub))));
        tree.push_back(std::move(collection));
    }
    return tree;
}

int menuColumnLength(int screenHeight) {
    switch (screenHeight) {
    case 480: return 15;
    case 600: return 25;
    case 768: return 35;
    case 1024: return 45;
    default: return screenHeight > 1025 ? 55 : 0;
    }
}

} // namespace cl
