/*
 * Builds a tree of items that mirrors the folders under the collections root, and turns an
 * in-place edit of an item below the top into a rename of that folder on disk. Each item keeps its
 * full path under a custom role, and indexOf and folderOf translate between paths and indexes
 * through it. refill clears the model and reads the whole tree again. After a successful rename,
 * the path of the item and of every item below it is rewritten before collectionRenamed is
 * emitted.
 */
#include "CollectionFolderModel.h"

#include "create/collections/CollectionRename.h"

#include <QDir>
#include <QFileInfo>

namespace cl {

namespace {
// The full path is stored apart from the display text; match in indexOf and folderOf both read
// this role.
constexpr int kFolderRole = Qt::UserRole + 1;
} // namespace

CollectionFolderModel::CollectionFolderModel(const QString& collectionsRoot, QObject* parent)
    : QStandardItemModel(parent), root_(QDir::cleanPath(collectionsRoot)) {
    refill();
}

void CollectionFolderModel::refill() {
    clear();
    auto* top = new QStandardItem(QFileInfo(root_).fileName());
    top->setData(root_, kFolderRole);
    top->setEditable(false); // the collections folder itself is untouchable
    appendRow(top);
    addChildren(top, root_);
}

void CollectionFolderModel::addChildren(QStandardItem* item, const QString& folder) {
    // Hidden folders are listed too, sorted without regard to case, and the recursion reads every
    // level on each refill.
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        auto* child = new QStandardItem(name);
        const QString path = folder + QLatin1Char('/') + name;
        child->setData(path, kFolderRole);
        item->appendRow(child);
        addChildren(child, path);
    }
}

QModelIndex CollectionFolderModel::indexOf(const QString& folder) const {
    const QString wanted = QDir::cleanPath(folder);
    // The search runs recursively from the top item and stops at the first exact, case-sensitive
    // match. Cleaning the wanted path lets "/c/Trips/" find the stored "/c/Trips".
    const QModelIndexList found = match(index(0, 0), kFolderRole, wanted, 1,
                                        Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchCaseSensitive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

QString CollectionFolderModel::folderOf(const QModelIndex& index) const {
    return index.isValid() ? index.data(kFolderRole).toString() : root_;
}

bool CollectionFolderModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    QStandardItem* item = itemFromIndex(index);
    // Other roles, invalid indexes and the top item (it has no parent) take the default path, so
    // the collections folder itself is not renamed here.
    if (role != Qt::EditRole || !item || !item->parent())
        return QStandardItemModel::setData(index, value, role);
    const QString folder = folderOf(index);
    // The text is trimmed first: "  Trips " renames the folder to "Trips".
    const CollectionRename rename = RenameCollectionFolder(folder, value.toString().trimmed());
    if (!rename.refusal.isEmpty()) emit renameRefused(rename.refusal);
    // Returning false without calling the base setData keeps the item's old text, so an unchanged,
    // taken or refused name shows no change.
    if (rename.renamedTo.isEmpty()) return false;
    item->setText(QFileInfo(rename.renamedTo).fileName());
    // Without this, indexOf and folderOf would keep answering with paths that no longer exist for
    // the item and everything below it.
    moveTo(item, rename.renamedTo);
    emit collectionRenamed(folder, rename.renamedTo);
    return true;
}

// The item and the sub-collections below it now live under `folder`.
void CollectionFolderModel::moveTo(QStandardItem* item, const QString& folder) {
    item->setData(folder, kFolderRole);
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem* child = item->child(row);
        moveTo(child, folder + QLatin1Char('/') + child->text());
    }
}

} // namespace cl
