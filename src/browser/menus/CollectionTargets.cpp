/*
 * Turns the collection folders into one-level target lists, a version number for that tree, and
 * menu entries for those targets. CollectionTargetsOf and CollectionTreeVersion both walk the root
 * and then each collection folder through the CollectionFolders cache. A menu can therefore check
 * the version and rebuild from the targets only when the version moved.
 */
#include "browser/menus/CollectionTargets.h"

#include <QHash>

namespace cl {

std::vector<CollectionTarget> CollectionTargetsOf(CollectionFolders& folders) {
    std::vector<CollectionTarget> targets;
    const QStringList collections = folders.collections();
    for (const QString& name : collections) {
        // Only one level below a collection is listed, so each sub-collection's own subCollections
        // stays empty.
        CollectionTarget target{name, folders.root() + name + QLatin1Char('/'), {}};
        for (const QString& sub : folders.contents(target.folder).subFolders)
            target.subCollections.push_back({sub, target.folder + sub + QLatin1Char('/'), {}});
        targets.push_back(std::move(target));
    }
    return targets;
}

qint64 MixVersion(qint64 version, qint64 value) {
    // Multiplies by 1000003 and xors in the value in unsigned arithmetic, so overflow wraps
    // instead of being undefined; for example version 1 and value 5 give 1000003 ^ 5 = 1000006.
    return static_cast<qint64>(static_cast<quint64>(version) * 1000003u ^ static_cast<quint64>(value));
}

qint64 CollectionTreeVersion(CollectionFolders& folders) {
    // The root's revision covers collections coming or going; the loop below adds each
    // collection's sub-folder list.
    qint64 version = folders.collectionsRevision();
    const QStringList collections = folders.collections();
    for (const QString& name : collections) {
        const FolderContents& contents = folders.contents(folders.root() + name + QLatin1Char('/'));
        // Joining the sub-folder names with "/" makes one string per collection, so a
        // sub-collection added, removed or renamed changes the hash mixed in.
        version = MixVersion(version, qHash(contents.subFolders.join(QLatin1Char('/'))));
    }
    return version;
}

void AddCollectionTargets(QMenu& menu, const std::vector<CollectionTarget>& targets,
                          const std::function<void(QAction& entry, const QString& folder)>& connect) {
    for (const CollectionTarget& target : targets) {
        // A collection without sub-collections is a plain entry; otherwise it gets a sub-menu
        // whose first entry is the collection itself.
        if (target.subCollections.empty()) {
            connect(*menu.addAction(target.name), target.folder);
            continue;
        }
        QMenu* group = menu.addMenu(target.name);
        connect(*group->addAction(target.name), target.folder);
        for (const CollectionTarget& sub : target.subCollections)
            connect(*group->addAction(sub.name), sub.folder);
    }
}

} // namespace cl
