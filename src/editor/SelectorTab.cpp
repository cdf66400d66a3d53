/*
 * Builds the Selector tab's folder tree and file list and turns the user's clicks and keys into
 * folderChosen, fileChosen and deleteRequested signals. Every tree item keeps its folder path
 * under kPathRole. itemOf matches a path against those items by QFileInfo comparison, so
 * showFolder and selectFile find an item however the path is written. Changes made from code run
 * under QSignalBlocker, so only the user's own choices are reported. folder_ is the folder whose
 * files are listed, and the refresh methods rebuild their widgets and restore the previous
 * selection.
 */
#include "editor/SelectorTab.h"

#include "browser/menus/CollectionTree.h"
#include "editor/EditorDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace cl {

namespace {

// Trailing slashes are cut so stored and compared paths agree, but a lone "/" is kept: "/a/b//"
// becomes "/a/b", and "/" stays "/".
QString withoutSlash(QString folder) {
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

constexpr int kPathRole = Qt::UserRole;

} // namespace

SelectorTab::SelectorTab(QString collectionsRoot, QWidget* parent)
    : QWidget(parent), root_(withoutSlash(std::move(collectionsRoot))) {
    collectionCenter_ = new QPushButton(QStringLiteral("Launch Collection Center"), this);
    collectionCenter_->setToolTip(QStringLiteral("Click to launch Collection Center"));
    openPreview_ = new QPushButton(QStringLiteral("Open Preview"), this);
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    path_ = new QLabel(this);
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a long path never widens the tab
    files_ = new QListWidget(this);
    // The tab filters the list's key presses so that the Delete key can request a deletion in
    // eventFilter.
    files_->installEventFilter(this);
    createNew_ = new QPushButton(QStringLiteral("Create New..."), this);
    delete_ = new QPushButton(QStringLiteral("Delete Cardlinker"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(collectionCenter_);
    left->addWidget(openPreview_);
    left->addWidget(tree_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(path_);
    right->addWidget(files_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(createNew_);
    buttons->addWidget(delete_);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) emit folderChosen(item->data(0, kPathRole).toString());
    });
    connect(files_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit fileChosen(QDir(folder_).filePath(item->text())); });
    connect(files_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // Only changes while the list has focus are reported, so arrow keys in the list open
        // files, while current-item changes the list gets without focus are not reported.
        if (item && files_->hasFocus()) emit fileChosen(QDir(folder_).filePath(item->text()));
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (const QString file = selectedFile(); !file.isEmpty()) emit deleteRequested(file);
    });
    // At this point folder_ is still empty, so the first build makes the root current, with the
    // tree's signals blocked.
    refreshTree();
}

void SelectorTab::refreshTree() {
    // The blocker keeps clearing and rebuilding the tree from emitting folderChosen.
    const QSignalBlocker quiet(tree_);
    tree_->clear();
    auto* top = new QTreeWidgetItem(tree_, {QStringLiteral("Collections")});
    top->setData(0, kPathRole, root_);
    // Only two levels are built below the top item: collections and their direct sub-collections.
    for (const CollectionNode& node : ReadCollectionTree(std::filesystem::path(root_.toStdString()))) {
        auto* item = new QTreeWidgetItem(top, {node.name});
        item->setData(0, kPathRole, withoutSlash(node.path));
        for (const CollectionNode& sub : node.subCollections) {
            auto* child = new QTreeWidgetItem(item, {sub.name});
            child->setData(0, kPathRole, withoutSlash(sub.path));
        }
    }
    top->setExpanded(true);
    if (QTreeWidgetItem* current = itemOf(folder_.isEmpty() ? root_ : folder_))
        tree_->setCurrentItem(current);
}

QTreeWidgetItem* SelectorTab::itemOf(const QString& folder) const {
    const QFileInfo wanted(folder);
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if (QFileInfo((*it)->data(0, kPathRole).toString()) == wanted) return *it;
    return nullptr;
}

void SelectorTab::showFolder(const QString& folder) {
    QTreeWidgetItem* item = itemOf(withoutSlash(folder));
    // An unknown folder falls back to the root item; if even that is missing, folder_ still
    // becomes root_.
    if (!item) item = itemOf(root_);
    folder_ = item ? item->data(0, kPathRole).toString() : root_;
    {
        const QSignalBlocker quiet(tree_);
        // Blocked so that showing a folder on request does not echo folderChosen back; a null item
        // clears the tree's current item.
        tree_->setCurrentItem(item);
    }
    path_->setText(QDir::toNativeSeparators(folder_ + QLatin1Char('/')));
    refreshFiles();
}

void SelectorTab::refreshFiles() {
    // The current name is remembered before clearing so the same file stays current after a
    // refresh; it is matched exactly and case-sensitively.
    const QString selected = files_->currentItem() ? files_->currentItem()->text() : QString();
    const QSignalBlocker quiet(files_);
    files_->clear();
    files_->addItems(EditorDocument::FolderFiles(folder_));
    const auto found = files_->findItems(selected, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) files_->setCurrentItem(found.first());
}

void SelectorTab::selectFile(const QString& path) {
    const QFileInfo file(path);
    // A file in another folder switches the shown folder first, so the list holds the file's
    // siblings.
    if (QFileInfo(file.absolutePath()) != QFileInfo(folder_)) showFolder(file.absolutePath());
    const QSignalBlocker quiet(files_);
    const auto found = files_->findItems(file.fileName(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // A file not in the list clears the current item, so selectedFile() then returns empty.
    files_->setCurrentItem(found.isEmpty() ? nullptr : found.first());
}

bool SelectorTab::atRoot() const {
    return QFileInfo(folder_) == QFileInfo(root_);
}

QString SelectorTab::selectedFile() const {
    const QListWidgetItem* item = files_->currentItem();
    // The item must be both current and selected: a current item the user has deselected gives an
    // empty path.
    return item && item->isSelected() ? QDir(folder_).filePath(item->text()) : QString();
}

void SelectorTab::setListsEnabled(bool on) {
    tree_->setEnabled(on);
    files_->setEnabled(on);
}

bool SelectorTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == files_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (const QString file = selectedFile(); !file.isEmpty()) emit deleteRequested(file);
        // The Delete key is consumed even when no file is selected, so the list never handles it
        // itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cl
