/*
 * Builds the modal collection center: a tree mirroring the folders under the collections root, six
 * management buttons, Find and OK. Each change of selection runs updateButtons, which combines
 * CollectionButtonsFor with whether the matching hooks are set. Creating and renaming use in-place
 * editing: the command records edit_ and editedFolder_ and opens the editor; when the delegate
 * closes it, editEnded reads the typed name, finishCreation or finishRename applies it on disk,
 * reports it through the hooks, rebuilds the tree and selects the result again.
 * OpenCollectionCenter keeps a second center from opening by means of the application state flags.
 */
#include "CollectionCenter.h"

#include "create/FileNameRules.h"
#include "create/collections/CollectionButtons.h"
#include "create/collections/CollectionRename.h"
#include "core/dialogs/InfoDialog.h"
#include "core/dialogs/Placement.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"

#include <QAbstractItemDelegate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cl {

namespace caption {
inline const QString OpenPreviewButton = QStringLiteral("Open Preview");
inline const QString CreateButton = QStringLiteral("Create Collection");
inline const QString DeleteButton = QStringLiteral("Delete Collection");
inline const QString RenameButton = QStringLiteral("Rename Collection");
inline const QString PackageButton = QStringLiteral("Package Collection");
inline const QString MailButton = QStringLiteral("Mail Collection");
inline const QString FindButton = QStringLiteral("Find");
inline const QString OkButton = QStringLiteral("OK");
} // namespace caption

namespace {

// Each tree item stores its full, cleaned folder path under this role; paths are read from here,
// not from the item's text, which the user may be editing.
constexpr int kFolderRole = Qt::UserRole + 1;
const QString kNewCollectionName = QStringLiteral("New Collection");

QString cleaned(const QString& folder) {
    return QDir::cleanPath(folder);
}

QString parentOf(const QString& folder) {
    return QFileInfo(cleaned(folder)).path();
}

// "New Collection", or "New Collection 2" ... when that is taken.
QString freeFolderName(const QString& parent) {
    QString name = kNewCollectionName;
    // For example, with "New Collection" and "New Collection 2" taken, the loop moves on to "New
    // Collection 2" and then "New Collection 3"; the latter is free, so it is returned.
    for (int n = 2; QFileInfo::exists(parent + QLatin1Char('/') + name); ++n)
        name = kNewCollectionName + QLatin1Char(' ') + QString::number(n);
    return name;
}

} // namespace

TCreateCollectionForm::TCreateCollectionForm(const QString& collectionsRoot, CollectionCenterHooks hooks,
                                             QWidget* parent)
    : QDialog(parent), root_(cleaned(collectionsRoot)), hooks_(std::move(hooks)) {
    setWindowTitle(QStringLiteral("Create Collection"));
    buildWindow();
    fillTree();
    selectFolder(root_);
    // Paired with the destructor, which resumes the watch when the center goes away.
    if (hooks_.pausePreviewWatch) hooks_.pausePreviewWatch(true);
}

TCreateCollectionForm::~TCreateCollectionForm() {
    if (hooks_.pausePreviewWatch) hooks_.pausePreviewWatch(false);
}

void TCreateCollectionForm::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    caption_ = new QLabel(QStringLiteral("Create, Delete, View, Package, Mail or Rename a Collection"), this);
    layout->addWidget(caption_);
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    // Names are edited only through the commands, which know what the edit is for.
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setMinimumSize(287, 124);
    // Delete and F2 act only while the tree has focus, and they go through the buttons' enabled
    // state, so they keep the same rules and stay off during an edit.
    auto* remove = new QShortcut(QKeySequence::Delete, tree_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] {
        if (button(caption::DeleteButton)->isEnabled()) deleteCollection();
    });
    auto* rename = new QShortcut(QKeySequence(Qt::Key_F2), tree_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(rename, &QShortcut::activated, this, [this] {
        if (button(caption::RenameButton)->isEnabled()) renameCollection();
    });
    layout->addWidget(tree_);
    auto* group = new QGroupBox(QStringLiteral("Manage Collections "), this);
    auto* grid = new QGridLayout(group);
    const QString captions[] = {caption::OpenPreviewButton, caption::CreateButton, caption::DeleteButton,
                                caption::RenameButton,      caption::PackageButton, caption::MailButton};
    // Two buttons per row: i / 2 gives the row and i % 2 the column, so Open Preview and Create
    // share row 0, Delete and Rename row 1, Package and Mail row 2.
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(captions[i], group);
        // The caption doubles as the object name, which button() looks up.
        button->setObjectName(captions[i]);
        // No auto-default, so Enter triggers OK, the one default button.
        button->setAutoDefault(false);
        grid->addWidget(button, i / 2, i % 2);
    }
    layout->addWidget(group);
    auto* row = new QHBoxLayout;
    auto* find = new QPushButton(caption::FindButton, this);
    find->setObjectName(caption::FindButton);
    find->setAutoDefault(false);
    auto* ok = new QPushButton(caption::OkButton, this);
    ok->setObjectName(caption::OkButton);
    ok->setDefault(true);
    row->addWidget(find);
    row->addStretch();
    row->addWidget(ok);
    layout->addLayout(row);

    connect(button(caption::OpenPreviewButton), &QPushButton::clicked, this, [this] {
        if (hooks_.openPreview) hooks_.openPreview(selectedFolder());
        // After the hook has run, the center comes back to the front with focus on the tree.
        raise();
        activateWindow();
        tree_->setFocus();
    });
    connect(button(caption::CreateButton), &QPushButton::clicked, this, &TCreateCollectionForm::createCollection);
    connect(button(caption::RenameButton), &QPushButton::clicked, this, &TCreateCollectionForm::renameCollection);
    connect(button(caption::DeleteButton), &QPushButton::clicked, this, &TCreateCollectionForm::deleteCollection);
    connect(button(caption::PackageButton), &QPushButton::clicked, this, [this] {
        if (hooks_.packageCollection) hooks_.packageCollection(selectedFolder());
        tree_->setFocus();
    });
    connect(button(caption::MailButton), &QPushButton::clicked, this, [this] {
        if (hooks_.mailCollection) hooks_.mailCollection(selectedFolder());
        tree_->setFocus();
    });
    connect(find, &QPushButton::clicked, this, [this] {
        if (hooks_.find) hooks_.find(selectedFolder());
    });
    connect(ok, &QPushButton::clicked, this, &TCreateCollectionForm::accept);
    connect(tree_, &QTreeWidget::currentItemChanged, this, &TCreateCollectionForm::updateButtons);
    // Queued, so editEnded, which clears and rebuilds the tree, runs only after the view has
    // returned from closing the editor.
    connect(tree_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, &TCreateCollectionForm::editEnded,
            Qt::QueuedConnection);
}

// Looks the button up by object name; a caption that no button carries gives nullptr.
QPushButton* TCreateCollectionForm::button(const QString& caption) const {
    return findChild<QPushButton*>(caption);
}

void TCreateCollectionForm::fillTree() {
    tree_->clear();
    // The root item is never made editable, so it cannot be renamed in place.
    auto* top = new QTreeWidgetItem(tree_, {QFileInfo(root_).fileName()});
    top->setData(0, kFolderRole, root_);
    addChildren(top, root_);
    tree_->expandAll();
}

void TCreateCollectionForm::addChildren(QTreeWidgetItem* item, const QString& folder) {
    // Sub-folders are sorted by name without regard to case; hidden ones are left out of the tree.
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        auto* child = new QTreeWidgetItem(item, {name});
        const QString path = folder + QLatin1Char('/') + name;
        child->setData(0, kFolderRole, path);
        child->setFlags(child->flags() | Qt::ItemIsEditable);
        addChildren(child, path);
    }
}

QTreeWidgetItem* TCreateCollectionForm::itemOf(const QString& folder) const {
    const QString wanted = cleaned(folder);
    // Walks every item and compares against the cleaned form, so "a/b/" finds the item for "a/b".
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if ((*it)->data(0, kFolderRole).toString() == wanted) return *it;
    return nullptr;
}

QString TCreateCollectionForm::selectedFolder() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    // With no current item, the root counts as chosen.
    return item ? item->data(0, kFolderRole).toString() : root_;
}

void TCreateCollectionForm::selectFolder(const QString& folder) {
    // A folder that is not in the tree leaves the selection as it is, but the buttons are still
    // worked out again.
    if (QTreeWidgetItem* item = itemOf(folder)) tree_->setCurrentItem(item);
    updateButtons();
}

void TCreateCollectionForm::updateButtons() {
    const CollectionButtons on = CollectionButtonsFor(selectedFolder(), root_);
    const bool idle = edit_ == Edit::None;
    // An empty std::function converts to false, so a missing hook keeps its button off.
    button(caption::FindButton)->setEnabled(idle && on.find && hooks_.find);
    button(caption::RenameButton)->setEnabled(idle && on.rename);
    button(caption::OpenPreviewButton)->setEnabled(idle && on.openPreview && hooks_.openPreview);
    button(caption::PackageButton)->setEnabled(idle && on.package && hooks_.packageCollection);
    button(caption::MailButton)->setEnabled(idle && on.mail && hooks_.mailCollection);
    button(caption::DeleteButton)->setEnabled(idle && on.remove);
    button(caption::CreateButton)->setEnabled(idle && on.create);
}

// The folder exists on disk at once under a name of its own; the name typed in place renames it.
void TCreateCollectionForm::createCollection() {
    const QString parent = selectedFolder();
    // Only the root and first-level collections take a new collection.
    if (!CollectionButtonsFor(parent, root_).create) return;
    const QString name = freeFolderName(parent);
    // When mkdir fails, the message is shown and no edit begins, so edit_ stays None.
    if (!QDir(parent).mkdir(name)) {
        tell(QStringLiteral("Could not create a collection in ") + QDir::toNativeSeparators(parent));
        return;
    }
    editedFolder_ = parent + QLatin1Char('/') + name;
    // Set before editItem, so that editEnded knows which kind of edit ended and on which folder.
    edit_ = Edit::Create;
    QTreeWidgetItem* parentItem = itemOf(parent);
    auto* item = new QTreeWidgetItem(parentItem, {name});
    item->setData(0, kFolderRole, editedFolder_);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    parentItem->setExpanded(true);
    tree_->setCurrentItem(item);
    // With edit_ no longer None, this turns every button off until the edit ends.
    updateButtons();
    tree_->editItem(item);
}

void TCreateCollectionForm::renameCollection() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item || !CollectionButtonsFor(selectedFolder(), root_).rename) return;
    editedFolder_ = selectedFolder();
    edit_ = Edit::Rename;
    updateButtons();
    tree_->editItem(item);
}

void TCreateCollectionForm::editEnded() {
    QTreeWidgetItem* item = itemOf(editedFolder_);
    // Surrounding spaces are dropped; if the item is gone, the name counts as empty.
    const QString typed = item ? item->text(0).trimmed() : QString();
    if (edit_ == Edit::Create) finishCreation(typed);
    if (edit_ == Edit::Rename) finishRename(typed);
    // Reset only after the finishers, because they read editedFolder_.
    edit_ = Edit::None;
    editedFolder_.clear();
    updateButtons();
    tree_->setFocus();
}

void TCreateCollectionForm::finishCreation(const QString& typed) {
    QString folder = editedFolder_;
    const QString target = parentOf(folder) + QLatin1Char('/') + typed;
    // An empty name or the name it was made with keeps the folder as created; for example, typing
    // "Travel" over "New Collection 2" moves it to parent/Travel, unless that already exists or
    // the rename fails, in which case the old name stays without a message.
    if (!typed.isEmpty() && typed != QFileInfo(folder).fileName()) {
        // A refused name keeps the folder under the name it was made with: the menus must hear of
        // the folder as it is on disk.
        if (const QString refusal = NameRefusal(typed); !refusal.isEmpty())
            tell(refusal);
        else if (!QFileInfo::exists(target) && QDir().rename(folder, target))
            folder = target;
    }
    // Several creations in one session leave only the last one here.
    created_ = folder;
    // Reported even when the typed name was refused, with the folder's path as it is now.
    if (hooks_.collectionAdded) hooks_.collectionAdded(folder);
    fillTree();
    selectFolder(folder);
}

void TCreateCollectionForm::finishRename(const QString& typed) {
    const QString folder = editedFolder_;
    const CollectionRename rename = RenameCollectionFolder(folder, typed);
    // Any refusal is shown; an empty renamedTo means the folder kept its name, and then no hook is
    // called.
    if (!rename.refusal.isEmpty()) tell(rename.refusal);
    const bool renamed = !rename.renamedTo.isEmpty();
    if (renamed && hooks_.collectionRenamed) hooks_.collectionRenamed(folder, rename.renamedTo);
    fillTree();
    selectFolder(renamed ? rename.renamedTo : folder);
}

void TCreateCollectionForm::deleteCollection() {
    const QString folder = selectedFolder();
    // The root and any collection with sub-folders cannot be deleted.
    if (!CollectionButtonsFor(folder, root_).remove) return;
    const QString question = QStringLiteral("Are you sure you want to move the collection \"") +
                             QFileInfo(folder).fileName() + QStringLiteral("\" and its Cardlinkers to the trash?");
    if (!confirm(question)) return;
    const bool moved = hooks_.moveToTrash ? hooks_.moveToTrash(folder) : QFile::moveToTrash(folder);
    // A move that reports success while the folder still exists counts as a failure.
    if (!moved || QFileInfo::exists(folder)) {
        tell(QStringLiteral("Could not move the collection to the trash: ") + QDir::toNativeSeparators(folder));
        return;
    }
    if (hooks_.collectionDeleted) hooks_.collectionDeleted(folder);
    fillTree();
    // After a delete, the selection moves to the deleted folder's parent.
    selectFolder(parentOf(folder));
}

void TCreateCollectionForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    tree_->setFocus();
}

// A name still being typed when the center closes: the collection keeps the name it has now.
void TCreateCollectionForm::accept() {
    // Closing mid-edit puts the folder's current name back in the item, so finishCreation sees no
    // change and keeps the folder as made, and the edit state is cleared before the dialog closes.
    if (edit_ != Edit::None) {
        if (QTreeWidgetItem* item = itemOf(editedFolder_)) {
            tree_->closePersistentEditor(item);
            item->setText(0, QFileInfo(editedFolder_).fileName());
        }
        editEnded();
    }
    QDialog::accept();
}

void TCreateCollectionForm::reject() {
    // Escape and the close box go through accept, so any edit still open is finished the same way
    // and the result is always Accepted.
    accept();
}

void TCreateCollectionForm::tell(const QString& message) const {
    if (hooks_.tell)
        hooks_.tell(message);
    else
        ShowInfoDialog(message, QString(), QStringLiteral("OK"));
}

bool TCreateCollectionForm::confirm(const QString& question) const {
    if (hooks_.confirm) return hooks_.confirm(question);
    // Any answer other than the "Yes" caption counts as No.
    return ShowInfoDialog(question, QStringLiteral("Yes"), QStringLiteral("No")) == QLatin1String("Yes");
}

QString OpenCollectionCenter(const QString& collectionsRoot, CollectionCenterHooks hooks, QWidget* near) {
    if (near) near->repaint();
    ProcessMessagesFor(0, 10);
    // A second request while a center is open returns empty at once.
    if (appState().flags.collectionCenterOpen) return {};
    TCreateCollectionForm center(collectionsRoot, std::move(hooks), near);
    placeDialog(center, 25, 25);
    // Both flags are held for exactly the span of the modal run and cleared when exec() returns.
    appState().flags.collectionCenterOpen = true;
    appState().flags.dialogBusy = true;
    center.exec();
    appState().flags.dialogBusy = false;
    appState().flags.collectionCenterOpen = false;
    // The last collection created during the session, or empty when none was made.
    return center.createdCollection();
}

} // namespace cl
