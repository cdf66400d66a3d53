/*
 * Builds the Collections menu as nested LazyMenus. The top level is versioned by the root folder's
 * revision, and each collection or sub-collection menu by its own folder's revision, so a menu is
 * made again only when its folder was read with changed lists. Cardlinker entries carry their full
 * path as action data and are handled by one triggered connection per menu rather than one per
 * entry. Each fill ends by handing its menu to choices_.filled when that is set.
 */
#include "browser/menus/CollectionsMenu.h"

#include "collections/store/StoreFolders.h"

#include <algorithm>

namespace cl {

CollectionsMenu::CollectionsMenu(CollectionFolders& folders, Choices choices, QWidget* parent)
    : QObject(parent), folders_(folders), choices_(std::move(choices)) {
    menu_ = new LazyMenu(
        QStringLiteral("Collections"), [this] { return qint64(folders_.collectionsRevision()); },
        [this](LazyMenu& menu) { fillCollections(menu); }, parent);
}

void CollectionsMenu::build(const std::function<void(int percent)>& progress) {
    // progress_ is set only while this forced fill runs, so fills caused later by opening the menu
    // report no progress.
    progress_ = progress;
    // Clearing the built version makes refresh fill even when the root's revision has not changed.
    menu_->invalidate();
    menu_->refresh();
    progress_ = nullptr;
}

void CollectionsMenu::fillCollections(LazyMenu& menu) {
    const QStringList collections = folders_.collections();
    // With fewer than two collections one step is already 100; with 4 collections the reports are
    // 25, 50, 75 and 100, and the clamp below keeps rounding from passing 100.
    const double step = collections.size() < 2 ? 100.0 : 100.0 / collections.size();
    double done = 0;
    for (const QString& name : collections) {
        addFolderMenu(menu, name, folders_.root() + name + QLatin1Char('/'),
                      &CollectionsMenu::fillCollection);
        done = std::min(100.0, done + step);
        if (progress_) progress_(static_cast<int>(done));
    }
    if (choices_.filled) choices_.filled(menu);
}

LazyMenu* CollectionsMenu::addFolderMenu(LazyMenu& parent, const QString& title, const QString& folder,
                                         void (CollectionsMenu::*fill)(LazyMenu&, const QString&)) {
    // The version callback reads the folder through contents, so checking it also re-reads the
    // folder when its stamp changed.
    return parent.addLazyMenu(
        title, [this, folder] { return folderVersion(folder); },
        [this, folder, fill](LazyMenu& menu) { (this->*fill)(menu, folder); });
}

void CollectionsMenu::fillCollection(LazyMenu& menu, const QString& folder) {
    menu.addAction(QStringLiteral("Open Preview Window"), this,
                   [this, folder] { choices_.openPreview(folder); });
    menu.addSeparator();
    const FolderContents& contents = folders_.contents(folder);
    // A plain QMenu, made again each time its collection menu is filled.
    QMenu* direct = menu.addMenu(QStringLiteral("Direct Access..."));
    chooseCardlinkersOf(*direct);
    addCardlinkers(*direct, folder, contents.files);
    // Left disabled rather than removed when the folder holds no cardlinkers.
    direct->menuAction()->setEnabled(!contents.files.isEmpty());
    const QStringList subFolders = contents.subFolders;
    if (!subFolders.isEmpty()) menu.addSeparator();
    for (const QString& sub : subFolders)
        chooseCardlinkersOf(
            *addFolderMenu(menu, sub, folder + sub + QLatin1Char('/'), &CollectionsMenu::fillSubCollection));
    if (choices_.filled) choices_.filled(menu);
}

void CollectionsMenu::fillSubCollection(LazyMenu& menu, const QString& folder) {
    menu.addAction(QStringLiteral("Open Preview Window"), this,
                   [this, folder] { choices_.openPreview(folder); });
    menu.addSeparator();
    addCardlinkers(menu, folder, folders_.contents(folder).files);
}

// A collection holds many cardlinkers: each entry carries its path, and its menu has one handler.
void CollectionsMenu::addCardlinkers(QMenu& menu, const QString& folder, const QStringList& files) {
    QList<QAction*> entries;
    entries.reserve(files.size());
    for (const QString& file : files) {
        auto* entry = new QAction(CardlinkerDisplayName(file), &menu);
        // The folder ends with a separator, so folder + file is the file's full path; the action
        // is owned by the menu and goes when the menu is cleared.
        entry->setData(folder + file);
        entries.append(entry);
    }
    menu.addActions(entries);
    if (choices_.filled) choices_.filled(menu);
}

void CollectionsMenu::chooseCardlinkersOf(QMenu& menu) {
    connect(&menu, &QMenu::triggered, this, [this](QAction* entry) {
        // Entries without data, such as "Open Preview Window", are ignored here because they have
        // their own handlers.
        if (const QVariant path = entry->data(); path.isValid()) choices_.cardlinker(path.toString());
    });
}

} // namespace cl
