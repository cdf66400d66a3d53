#pragma once
// Where a cardlinker dropped on the BrowserWindow goes: a modal choice among the collections and
// sub-collections (never the collections root, never a folder elsewhere). It stands in for the
// Save As dialog until that exists, with the same caption and place.

#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

#include <optional>
#include <vector>

namespace cl {

struct CollectionTarget;

class CollectionChooser : public QDialog {
    Q_OBJECT
public:
    CollectionChooser(const std::vector<CollectionTarget>& collections, const QString& fileName,
                      QWidget* parent = nullptr);

    QTreeWidget* tree() const { return tree_; }
    QPushButton* saveButton() const { return save_; }
    std::optional<QString> chosenFolder() const;

    // Shows the dialog modally 46 pixels below the BrowserWindow; nothing when cancelled.
    static std::optional<QString> choose(const std::vector<CollectionTarget>& collections,
                                         const QString& fileName, QWidget* parent);

private:
    QTreeWidget* tree_;
    QPushButton* save_;
};

} // namespace cl
