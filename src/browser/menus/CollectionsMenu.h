#pragma once
// The "Collections" menu: per collection "Open Preview Window", "-", "Direct Access..." with its
// cardlinkers, and, when it has sub-collections, "-" and one sub-menu per sub-collection with
// "Open Preview Window", "-" and its cardlinkers. The collection entries are made at start; what
// is inside each is made when it opens.

#include "browser/menus/CollectionFolders.h"
#include "browser/menus/LazyMenu.h"

#include <functional>

namespace cl {

class CollectionsMenu : public QObject {
    Q_OBJECT
public:
    struct Choices {
        std::function<void(const QString& path)> cardlinker; // a cardlinker entry
        std::function<void(const QString& folder)> openPreview;
        std::function<void(QMenu& menu)> filled; // a menu got its entries (the column breaks)
    };

    CollectionsMenu(CollectionFolders& folders, Choices choices, QWidget* parent);

    LazyMenu* menu() const { return menu_; }
    // Makes the collection entries now; `progress` goes from 0 to 100 by 100 / count per collection
    // (at once for fewer than two).
    void build(const std::function<void(int percent)>& progress = {});

private:
    void fillCollections(LazyMenu& menu);
    void fillCollection(LazyMenu& menu, const QString& folder);
    void fillSubCollection(LazyMenu& menu, const QString& folder);
    void addCardlinkers(QMenu& menu, const QString& folder, const QStringList& files);
    void chooseCardlinkersOf(QMenu& menu);
    LazyMenu* addFolderMenu(LazyMenu& parent, const QString& title, const QString& folder,
                            void (CollectionsMenu::*fill)(LazyMenu&, const QString&));
    qint64 folderVersion(const QString& folder) { return folders_.contents(folder).revision; }

    CollectionFolders& folders_;
    Choices choices_;
    LazyMenu* menu_;
    std::function<void(int)> progress_;
};

} // namespace cl
