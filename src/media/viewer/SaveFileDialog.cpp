/*
 * Runs a modal save dialog over two file-system models, one listing folders in the tree and one
 * listing the files of the current folder. goToFolder is the single place that moves folder_, the
 * path label, the tree selection and the file list together; the tree, the history box and
 * start-up all reach folders through it. Picking a file only fills the name edit, while "Save" and
 * a double-click pass folder_ and the typed name to SaveFileChoice, which decides; the dialog
 * accepts only when that returns true. RunSaveFileDialog owns the history and the choice for one
 * run and returns a default, cancelled SaveResult unless the dialog was accepted.
 */
#include "SaveFileDialog.h"

#include "collections/store/StoreFolders.h"
#include "core/dialogs/Placement.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>

namespace cl {

SaveFileDialog::SaveFileDialog(SaveFileChoice& choice, FolderHistory& history, QWidget* parent)
    : QDialog(parent), choice_(choice) {
    setWindowTitle(QStringLiteral("Save As"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    resize(560, 380);

    dirModel_ = new QFileSystemModel(this);
    // Drives lets the tree list drive roots where the platform has them; files are left to the
    // second model.
    dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    dirModel_->setRootPath(QDir::rootPath());
    tree_ = new QTreeView(this);
    tree_->setModel(dirModel_);
    // Only the name column stays in the tree.
    for (int column = 1; column < dirModel_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->header()->hide();

    fileModel_ = new QFileSystemModel(this);
    fileModel_->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    files_ = new QListView(this);
    files_->setModel(fileModel_);

    folderPath_ = new QLabel(this);
    folderPath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    history_ = new QComboBox(this);
    history_->addItems(history.folders());
    name_ = new QLineEdit(choice.proposedName(), this);
    save_ = new QPushButton(QStringLiteral("Save"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    save_->setDefault(true);

    auto* lists = new QSplitter(this);
    lists->addWidget(tree_);
    lists->addWidget(files_);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Folder:"), this), 0, 0);
    grid->addWidget(folderPath_, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("History:"), this), 1, 0);
    grid->addWidget(history_, 1, 1, 1, 3);
    grid->addWidget(lists, 2, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("File Name :"), this), 3, 0);
    grid->addWidget(name_, 3, 1);
    grid->addWidget(save_, 3, 2);
    grid->addWidget(cancel_, 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // Changing the selection in the tree moves the whole dialog to that folder.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { goToFolder(dirModel_->filePath(current)); });
    // The tree's folders load in the background: once they are there, the chosen one is shown.
    connect(dirModel_, &QFileSystemModel::directoryLoaded, this, [this] { revealInTree(); });
    // QComboBox emits activated only for a user's choice, so setting the current index below does
    // not navigate by itself.
    connect(history_, &QComboBox::activated, this, [this](int i) { goToFolder(history_->itemText(i)); });
    // Clicking the item that is already current fires no currentChanged, so clicked covers that
    // case, while keyboard moves arrive through currentChanged.
    connect(files_, &QListView::clicked, this, &SaveFileDialog::fileChosen);
    connect(files_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SaveFileDialog::fileChosen);
    connect(files_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        fileChosen(index);
        saveClicked();
    });
    connect(save_, &QPushButton::clicked, this, &SaveFileDialog::saveClicked);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // The most recent folder of the history, else the user's home.
    history_->setCurrentIndex(history_->count() - 1);
    // A history whose most recent folder no longer exists falls back to the home folder as well.
    if (history_->count() == 0 || !goToFolder(history.mostRecent())) goToFolder(QDir::homePath());
    rules_ = std::make_unique<ModalWindowRules>(*this);
    placeDialog(*this, 50, 50);
    name_->setFocus();
    name_->selectAll();
}

bool SaveFileDialog::goToFolder(const QString& folder) {
    // An empty path or one that is not a folder changes nothing and returns false.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    // The folder is stored absolute, because SaveFileChoice forms targets as folder_ followed by
    // the name.
    folder_ = withTrailingSeparator(QFileInfo(folder).absoluteFilePath());
    folderPath_->setText(folder_);
    // The tree model is looked up by the cleaned path, without the trailing separator.
    const QModelIndex inTree = dirModel_->index(QDir::cleanPath(folder_));
    if (tree_->currentIndex() != inTree) {
        // Blocking the selection model keeps currentChanged from calling goToFolder again for the
        // same folder.
        const QSignalBlocker quiet(tree_->selectionModel());
        tree_->setCurrentIndex(inTree);
    }
    revealInTree();
    // setRootPath starts loading the folder's files and returns the index the list shows.
    files_->setRootIndex(fileModel_->setRootPath(folder_));
    return true;
}

void SaveFileDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Scrolling needs the tree's final size, which it has once the dialog shows.
    QTimer::singleShot(0, this, &SaveFileDialog::revealInTree);
}

void SaveFileDialog::revealInTree() {
    const QModelIndex current = tree_->currentIndex();
    // Every ancestor is expanded; while the tree is still loading the index may be invalid, and
    // directoryLoaded calls this again later.
    for (QModelIndex above = current.parent(); above.isValid(); above = above.parent())
        tree_->expand(above);
    tree_->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

void SaveFileDialog::fileChosen(const QModelIndex& index) {
    // When several files are exported the edit keeps the list of their names, so a picked file
    // does not replace it.
    if (!index.isValid() || choice_.exportsSeveral()) return;
    name_->setText(fileModel_->fileName(index));
}

void SaveFileDialog::saveClicked() {
    // A false answer keeps the dialog open; SaveFileChoice has already told the user why.
    if (choice_.save(folder_, name_->text())) accept();
}

SaveResult RunSaveFileDialog(SaveRequest request, UserDialogs& dialogs,
                             const std::filesystem::path& settingsFolder, QWidget* parent) {
    FolderHistory history(settingsFolder / kSaveHistoryFile);
    SaveFileChoice choice(std::move(request), dialogs, history);
    SaveFileDialog dialog(choice, history, parent);
    // A rejected dialog returns a default SaveResult, whose cancelled flag is true.
    if (dialog.exec() != QDialog::Accepted) return {};
    return choice.result();
}

} // namespace cl
