#pragma once
// Notices collections and sub-collections made, renamed or removed outside the program: a watch on
// the collections root and on each collection folder; a burst of changes is looked at once.

#include "browser/menus/CollectionFolders.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace cl {

class CollectionsWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 300;

    explicit CollectionsWatch(CollectionFolders& folders, QObject* parent = nullptr);

    // Watches what is there now and counts it as known: the start, and after the program changed
    // the collections itself and said so.
    void takeStock();
    bool watching() const { return !watcher_.directories().isEmpty(); }

signals:
    void collectionsChanged();

private:
    void look();
    void watchCollections();

    CollectionFolders& folders_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    qint64 known_ = 0;
};

} // namespace cl
