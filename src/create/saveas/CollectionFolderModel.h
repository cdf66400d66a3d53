#pragma once
// The collection folders as a tree model rooted at the collections folder. A collection is renamed
// by editing its name in place: the folder is renamed on disk and the rename announced, so that the
// program's menus and windows follow.

#include <QStandardItemModel>

namespace cl {

class CollectionFolderModel : public QStandardItemModel {
    Q_OBJECT
public:
    explicit CollectionFolderModel(const QString& collectionsRoot, QObject* parent = nullptr);

    // Reads the folders again from disk.
    void refill();
    QModelIndex indexOf(const QString& folder) const;
    // The folder of `index`, without a trailing separator; the root for an invalid index.
    QString folderOf(const QModelIndex& index) const;
    const QString& root() const { return root_; }

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void collectionRenamed(const QString& oldFolder, const QString& newFolder);
    void renameRefused(const QString& message);

private:
    void addChildren(QStandardItem* item, const QString& folder);
    void moveTo(QStandardItem* item, const QString& folder);

    QString root_;
};

} // namespace cl
