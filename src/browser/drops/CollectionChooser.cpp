/*
 * Builds a modal tree of collections with their sub-collections one level deep, each item carrying
 * its folder path under a user role. The Save button follows whether an item is current, and
 * activating an item accepts at once. choose() places and runs it, marks a dialog as busy in the
 * app state for that time, and returns the folder of the current item only when accepted.
 */
#include "browser/drops/CollectionChooser.h"

#include "collections/preview/CopyMoveTargets.h"
#include "core/dialogs/Placement.h"
#include "core/state/AppState.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace cl {

namespace {

// The first free role, so the shown name and the folder path live side by side on column 0.
constexpr int kFolderRole = Qt::UserRole;

QTreeWidgetItem* itemFor(const CollectionTarget& target) {
    auto* item = new QTreeWidgetItem(QStringList{target.name});
    item->setData(0, kFolderRole, target.folder);
    return item;
}

} // namespace

CollectionChooser::CollectionChooser(const std::vector<CollectionTarget>& collections,
                                     const QString& fileName, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Save Cardlinker Banner"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("File Name : ") + fileName, this));
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    for (const CollectionTarget& collection : collections) {
        QTreeWidgetItem* item = itemFor(collection);
        // Only one level is added: sub-collections of a sub-collection do not appear.
        for (const CollectionTarget& sub : collection.subCollections)
            item->addChild(itemFor(sub));
        tree_->addTopLevelItem(item);
    }
    tree_->expandAll();
    layout->addWidget(tree_);
    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // Off until an item becomes current, so Save cannot accept with nothing chosen.
    save_->setEnabled(false);
    save_->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this] { save_->setEnabled(chosenFolder().has_value()); });
    connect(tree_, &QTreeWidget::itemActivated, this, [this] {
        // A double-click or Enter on an item saves there without pressing Save.
        if (chosenFolder()) accept();
    });
    resize(380, 320);
}

std::optional<QString> CollectionChooser::chosenFolder() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return std::nullopt;
    // Every item carries a folder, so any current item counts as a choice, top-level collections
    // included.
    return item->data(0, kFolderRole).toString();
}

std::optional<QString> CollectionChooser::choose(const std::vector<CollectionTarget>& collections,
                                                 const QString& fileName, QWidget* parent) {
    CollectionChooser chooser(collections, fileName, parent);
    placeDialog(chooser, 46, 80);
    // The flag is set only for the length of exec() and cleared as soon as it returns.
    appState().flags.dialogBusy = true;
    const bool accepted = chooser.exec() == QDialog::Accepted;
    appState().flags.dialogBusy = false;
    // Cancelled or closed: nothing, whatever item was current.
    return accepted ? chooser.chosenFolder() : std::nullopt;
}

} // namespace cl
