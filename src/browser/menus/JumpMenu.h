#pragma once
// The menu under the BrowserWindow's jump button: "Collections:" (a collection, or a sub-menu of
// the collection and its sub-collections), "-", "View:" with the cardlinkers of the current folder
// (or a disabled "Empty"), "-", "Open Preview". Its parts are made when they open.

#include "browser/menus/CollectionFolders.h"
#include "browser/menus/LazyMenu.h"

#include <functional>

namespace cl {

class JumpMenu : public QObject {
    Q_OBJECT
public:
    struct Choices {
        std::function<QString()> currentFolder;
        std::function<void(const QString& folder)> collection;
        std::function<void(const QString& path)> cardlinker;
        std::function<void()> openPreview;
        std::function<void(QMenu& menu)> filled;
    };

    JumpMenu(CollectionFolders& folders, Choices choices, QWidget* parent);

    QMenu* menu() const { return menu_; }
    LazyMenu* collectionsPart() const { return collections_; }
    LazyMenu* viewPart() const { return view_; }
    // The "Collections:" part is made again at its next opening.
    void rebuildCollections() { collections_->invalidate(); }

private:
    void fillCollections(LazyMenu& menu);
    void fillView(LazyMenu& menu);

    CollectionFolders& folders_;
    Choices choices_;
    QMenu* menu_;
    LazyMenu* collections_;
    LazyMenu* view_;
};

} // namespace cl
