#include "collections/preview/CopyMoveTargets.h"

#include "collections/store/StoreFolders.h"

#include <QDir>

#include <algorithm>

namespace cl {

namespace {

QStringList subFolders(const QString& folder, const QCollator& collator) {
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    std::sort(names.begin(), names.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

} // namespace

std::vector<CollectionTarget> CollectionTargets(const QString& collectionsRoot, const QCollator& collator) {
    const QString root = withTrailingSeparator(collectionsRoot);
    std::vector<CollectionTarget> targets;
    for (const auto& name : subFolders(root, collator)) {
        CollectionTarget target{name, withTrailingSeparator(root + name), {}};
        for (const auto& sub : subFolders(target.folder, collator))
            target.subCollections.push_back({sub, withTrailingSeparator(target.folder + sub), {}});
        targets.push_back(std::move(target));
    }
    return targets;
}

} // namespace cl
