#pragma once
// The editor's "Selector" tab: the collections as a folder tree, the "*.gif" files of the chosen
// folder, and the buttons around them. It only shows and reports; the window decides.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

namespace cl {

class SelectorTab : public QWidget {
    Q_OBJECT
public:
    SelectorTab(QString collectionsRoot, QWidget* parent = nullptr);

    // Reads the folder tree again.
    void refreshTree();
    // Shows a folder's files and selects it in the tree; the root when the folder is unknown.
    void showFolder(const QString& folder);
    void refreshFiles();
    // Selects the file in the list when it is there.
    void selectFile(const QString& path);

    const QString& folder() const { return folder_; }
    bool atRoot() const;
    QString selectedFile() const; // full path; empty when none
    void setListsEnabled(bool on);

    QTreeWidget* tree() const { return tree_; }
    QListWidget* files() const { return files_; }
    QLabel* pathLabel() const { return path_; }
    QPushButton* collectionCenterButton() const { return collectionCenter_; }
    QPushButton* openPreviewButton() const { return openPreview_; }
    QPushButton* createNewButton() const { return createNew_; }
    QPushButton* deleteButton() const { return delete_; }

signals:
    void folderChosen(const QString& folder);
    void fileChosen(const QString& path);
    void deleteRequested(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* itemOf(const QString& folder) const;

    QString root_;
    QString folder_;
    QPushButton* collectionCenter_;
    QPushButton* openPreview_;
    QTreeWidget* tree_;
    QLabel* path_;
    QListWidget* files_;
    QPushButton* createNew_;
    QPushButton* delete_;
};

} // namespace cl
