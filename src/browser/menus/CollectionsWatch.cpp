#include "browser/menus/CollectionsWatch.h"

#include "browser/menus/CollectionTargets.h"

namespace cl {

CollectionsWatch::CollectionsWatch(CollectionFolders& folders, QObject* parent)
    : QObject(parent), folders_(folders) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&settle_, &QTimer::timeout, this, &CollectionsWatch::look);
}

void CollectionsWatch::takeStock() {
    known_ = CollectionTreeVersion(folders_);
    watchCollections();
}

void CollectionsWatch::look() {
    const qint64 now = CollectionTreeVersion(folders_);
    if (now == known_) return;
    known_ = now;
    watchCollections();
    emit collectionsChanged();
}

void CollectionsWatch::watchCollections() {
    QStringList wanted{folders_.root()};
    const QStringList collections = folders_.collections();
    for (const QString& name : collections)
        wanted.append(folders_.root() + name + QLatin1Char('/'));
    const QStringList watched = watcher_.directories();
    QStringList gone;
    for (const QString& folder : watched)
        if (!wanted.contains(folder)) gone.append(folder);
    if (!gone.isEmpty()) watcher_.removePaths(gone);
    QStringList added;
    for (const QString& folder : wanted)
        if (!watched.contains(folder)) added.append(folder);
    if (!added.isEmpty()) watcher_.addPaths(added);
}

} // namespace cl
