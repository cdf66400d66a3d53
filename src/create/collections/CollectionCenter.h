#pragma once
// The collection center ("Create Collection"): the collections in a tree rooted at the collections
// folder, created, renamed and deleted in place, and opened, searched, packaged or mailed. Every
// change it makes on disk is reported through its hooks, so that menus, preview windows and
// settings stay in step.

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace cl {

struct CollectionCenterHooks {
    std::function<void(const QString& folder)> collectionAdded;
    std::function<void(const QString& oldFolder, const QString& newFolder)> collectionRenamed;
    std::function<void(const QString& folder)> collectionDeleted;
    std::function<void(const QString& folder)> openPreview;
    // Without these the buttons stay off.
    std::function<void(const QString& folder)> find;
    std::function<void(const QString& folder)> packageCollection;
    std::function<void(const QString& folder)> mailCollection;
    // The open preview windows' folder watch is paused while the center is up.
    std::function<void(bool paused)> pausePreviewWatch;
    // Questions and messages; the program's message dialog when empty.
    std::function<bool(const QString& question)> confirm;
    std::function<void(const QString& message)> tell;
    // Moves a folder to the desktop's trash; QFile::moveToTrash when empty.
    std::function<bool(const QString& folder)> moveToTrash;
};

class TCreateCollectionForm : public QDialog {
    Q_OBJECT
public:
    TCreateCollectionForm(const QString& collectionsRoot, CollectionCenterHooks hooks, QWidget* parent = nullptr);
    ~TCreateCollectionForm() override;

    QTreeWidget* tree() const { return tree_; }
    QPushButton* button(const QString& caption) const;
    // The folder chosen in the tree, without a trailing separator.
    QString selectedFolder() const;
    // The collection created last while the center was open; empty when none.
    const QString& createdCollection() const { return created_; }
    void selectFolder(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Edit { None, Create, Rename };

    void buildWindow();
    void fillTree();
    void addChildren(QTreeWidgetItem* item, const QString& folder);
    QTreeWidgetItem* itemOf(const QString& folder) const;
    void updateButtons();
    void createCollection();
    void renameCollection();
    void deleteCollection();
    void editEnded();
    void finishCreation(const QString& typed);
    void finishRename(const QString& typed);
    void accept() override;
    void reject() override;
    void tell(const QString& message) const;
    bool confirm(const QString& question) const;

    QString root_;
    CollectionCenterHooks hooks_;
    QTreeWidget* tree_ = nullptr;
    QLabel* caption_ = nullptr;
    Edit edit_ = Edit::None;
    QString editedFolder_; // the folder being named: the new one, or the one renamed
    QString created_;
};

// Opens the collection center modally near `near` (the BrowserWindow); returns the collection
// created last, or empty.
QString OpenCollectionCenter(const QString& collectionsRoot, CollectionCenterHooks hooks, QWidget* near);

} // namespace cl
