#pragma once
// Notices collections and sub-collections made, renamed or removed outside the program: a watch on
// the collections root and on each collection folder; a burst of changes is looked at once. Only
// folders already read are read again: a collection whose sub-collections no menu or list has
// shown yet has nothing to bring up to date.

#include "browser/menus/CollectionFolders.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QTimer>

namespace cl {

class CollectionsWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 300;

    explicit CollectionsWatch(CollectionFolders& folders, QObject* parent = nullptr);

    // Watches the root and the collections there are now, and counts what is known as reported:
    // at the start, and after the program changed the collections itself and said so.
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
    QSet<QString> changed_;
    int reported_ = 0;
};

} // namespace cl
