/*
 * Builds the jump menu as a plain QMenu holding two LazyMenus and a fixed "Open Preview" action.
 * "Collections:" is versioned by CollectionTreeVersion, so it is made again when a collection or
 * sub-collection comes or goes. "View:" is versioned by the current folder's name mixed with that
 * folder's revision, so switching folders or a change inside the current one makes it again.
 */
#include "browser/menus/JumpMenu.h"

#include "browser/menus/CollectionTargets.h"
#include "collections/store/StoreFolders.h"

#include <QHash>

namespace cl {

JumpMenu::JumpMenu(CollectionFolders& folders, Choices choices, QWidget* parent)
    : QObject(parent), folders_(folders), choices_(std::move(choices)), menu_(new QMenu(parent)) {
    collections_ = new LazyMenu(
        QStringLiteral("Collections:"), [this] { return CollectionTreeVersion(folders_); },
        [this](LazyMenu& menu) { fillCollections(menu); }, menu_);
    view_ = new LazyMenu(
        QStringLiteral("View:"),
        [this] {
            const QString folder = choices_.currentFolder();
            // Mixing in the folder's hash makes a switch between two folders with equal revisions
            // still change the version; with no current folder nothing is read.
            return MixVersion(qHash(folder), folder.isEmpty() ? 0 : folders_.contents(folder).revision);
        },
        [this](LazyMenu& menu) { fillView(menu); }, menu_);
    menu_->addMenu(collections_);
    menu_->addSeparator();
    menu_->addMenu(view_);
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("Open Preview"), this, [this] { choices_.openPreview(); });
}

void JumpMenu::fillCollections(LazyMenu& menu) {
    // The targets are built afresh from the folders at each fill, and each entry reports its own
    // folder through choices_.collection.
    AddCollectionTargets(menu, CollectionTargetsOf(folders_), [this](QAction& entry, const QString& folder) {
        connect(&entry, &QAction::triggered, this, [this, folder] { choices_.collection(folder); });
    });
    if (choices_.filled) choices_.filled(menu);
}

void JumpMenu::fillView(LazyMenu& menu) {
    const QString folder = choices_.currentFolder();
    const QStringList files = folder.isEmpty() ? QStringList() : folders_.contents(folder).files;
    // "Empty" also shows when there is no current folder.
    if (files.isEmpty()) menu.addAction(QStringLiteral("Empty"))->setEnabled(false);
    for (const QString& file : files) {
        const QString path = folder + file;
        menu.addAction(CardlinkerDisplayName(file), this, [this, path] { choices_.cardlinker(path); });
    }
    if (choices_.filled) choices_.filled(menu);
}

} // namespace cl
