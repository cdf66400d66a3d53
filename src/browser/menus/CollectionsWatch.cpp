/*
 * Watches the collections root and each collection folder, collecting the changed paths until a
 * single-shot timer runs out. Then it re-reads only those folders already read and compares the
 * folders' count of sub-folder changes with the count saved at the last takeStock. A difference
 * updates the watch list and emits collectionsChanged once for the whole burst.
 */
#include "browser/menus/CollectionsWatch.h"

#include <utility>

namespace cl {

CollectionsWatch::CollectionsWatch(CollectionFolders& folders, QObject* parent)
    : QObject(parent), folders_(folders) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString& folder) {
        changed_.insert(folder);
        // Started only when idle, so the first change of a burst starts the 300 ms wait and later
        // changes join it without pushing it back.
        if (!settle_.isActive()) settle_.start();
    });
    connect(&settle_, &QTimer::timeout, this, &CollectionsWatch::look);
}

void CollectionsWatch::takeStock() {
    watchCollections();
    reported_ = folders_.subFolderChanges();
}

// A menu that opened meanwhile may have read the change already: the count tells either way.
void CollectionsWatch::look() {
    for (const QString& folder : std::exchange(changed_, {}))
        if (folders_.known(folder)) folders_.contents(folder);
    if (folders_.subFolderChanges() == reported_) return;
    takeStock();
    emit collectionsChanged();
}

void CollectionsWatch::watchCollections() {
    QStringList wanted{folders_.root()};
    const QStringList collections = folders_.collections();
    for (const QString& name : collections)
        wanted.append(folders_.root() + name + QLatin1Char('/'));
    const QStringList watched = watcher_.directories();
    const QSet<QString> wantedSet(wanted.begin(), wanted.end());
    const QSet<QString> watchedSet(watched.begin(), watched.end());
    // Only paths that left or joined the wanted set are removed or added, so folders already
    // watched stay untouched.
    const QSet<QString> gone = watchedSet - wantedSet;
    const QSet<QString> added = wantedSet - watchedSet;
    if (!gone.isEmpty()) watcher_.removePaths(gone.values());
    if (!added.isEmpty()) watcher_.addPaths(added.values());
}

} // namespace cl
