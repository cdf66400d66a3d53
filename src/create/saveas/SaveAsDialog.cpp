/*
 * Runs the modal Save As dialog. It shows a folder tree backed by CollectionFolderModel, the files
 * ListCardlinkerFiles gives for the chosen folder, and a name field. Choosing a folder drives the
 * label, the list and whether Save is enabled, and choosing a file may copy its name into the
 * field. CheckSave decides whether and where a save goes, and the result is handed back through
 * RunSaveAsDialog. Renames in the tree arrive queued and move the remembered folders along. A
 * file-scope pointer holds the dialog while it runs, so only one can be open and other code can
 * reach it.
 */
#include "SaveAsDialog.h"

#include "collections/store/FolderListing.h"
#include "collections/store/StoreFolders.h"
#include "collections/store/UserDialogs.h"
#include "core/dialogs/Placement.h"
#include "core/state/AppState.h"
#include "create/saveas/CollectionFolderModel.h"
#include "media/viewer/ModalWindowRules.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace cl {

// The instance is created on first use and outlives every dialog, so LastSaveFolder carries the
// last confirmed folder to the next dialog in the same run.
SaveAsMemory& saveAsMemory() {
    static SaveAsMemory memory;
    return memory;
}

TsaveAsForm::TsaveAsForm(SaveAsRequest request, UserDialogs& dialogs, SaveAsHooks hooks, QWidget* parent)
    : QDialog(parent), request_(std::move(request)), dialogs_(dialogs), hooks_(std::move(hooks)) {
    setWindowTitle(QStringLiteral("Save Cardlinker Banner"));
    buildWindow();
    // The remembered folder is tried before the request's start folder, and the root is used when
    // neither qualifies.
    const QString start =
        StartingFolder(saveAsMemory().LastSaveFolder, request_.startFolder, request_.collectionsRoot);
    // selectFolder also runs folderChosen, so the label, list and Save state are set before the
    // name is filled in.
    selectFolder(start);
    // In the chooser modes nothing is typed: the field holds the fixed proposal and is disabled,
    // which also makes fileChosen leave it alone.
    if (IsChooserMode(request_.SaveMode)) {
        name_->setText(ProposedName(request_, {}));
        name_->setEnabled(false);
        tree_->setFocus();
    } else {
        // The start folder's file names let ProposedName choose an Untitled number above the ones
        // already there.
        name_->setText(ProposedName(request_, ListCardlinkerFiles(start)));
        name_->selectAll();
        name_->setFocus();
    }
}

TsaveAsForm::~TsaveAsForm() = default;

void TsaveAsForm::buildWindow() {
    auto* grid = new QGridLayout(this);
    center_ = new QPushButton(QStringLiteral("Launch Collection Center"), this);
    center_->setAutoDefault(false);
    folderLabel_ = new QLabel(QStringLiteral("Folder:"), this);
    folderLabel_->setTextFormat(Qt::PlainText);
    folderLabel_->setMinimumWidth(269);

    // The model is parented to the dialog and is destroyed with it.
    folders_ = new CollectionFolderModel(request_.collectionsRoot, this);
    tree_ = new QTreeView(this);
    tree_->setModel(folders_);
    tree_->setHeaderHidden(true);
    tree_->setMinimumSize(191, 150);
    // A click on the chosen collection is a choice, not the start of a rename: F2 or the menu renames.
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // refill rebuilds the items, so launchCollectionCenter expands them again after each refill.
    tree_->expandAll();

    files_ = new QListWidget(this);
    files_->setMinimumSize(272, 150);
    files_->setSelectionMode(QAbstractItemView::SingleSelection);

    name_ = new QLineEdit(this);
    name_->setMinimumWidth(209);
    save_ = new QPushButton(QStringLiteral("Save"), this);
    // Save is the default button, and the other buttons have auto-default turned off, so Enter in
    // the name field triggers Save even when another button had focus.
    save_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setAutoDefault(false);

    grid->addWidget(center_, 0, 0);
    grid->addWidget(folderLabel_, 0, 1, 1, 2);
    grid->addWidget(tree_, 1, 0);
    grid->addWidget(files_, 1, 1, 1, 2);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("File Name :"), this));
    nameRow->addWidget(name_, 1);
    grid->addLayout(nameRow, 2, 0, 1, 2);
    grid->addWidget(save_, 2, 2);
    grid->addWidget(cancel_, 3, 2);
    connectControls();
}

void TsaveAsForm::connectControls() {
    // The selection model exists only once buildWindow has called setModel, so this connection
    // must come after it.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TsaveAsForm::folderChosen);
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = tree_->indexAt(at);
        // Only items the model marks editable get the menu, so empty space and the top item show
        // none.
        if (!index.isValid() || !(folders_->flags(index) & Qt::ItemIsEditable)) return;
        // Making the item current lets renameChosen edit it, and the folder choice follows it.
        tree_->setCurrentIndex(index);
        QMenu menu(this);
        menu.addAction(QStringLiteral("Rename"), this, &TsaveAsForm::renameChosen);
        menu.exec(tree_->viewport()->mapToGlobal(at));
    });
    // The model announces from inside the tree's edit; what follows runs once the edit is over.
    connect(folders_, &CollectionFolderModel::collectionRenamed, this, &TsaveAsForm::collectionRenamed,
            Qt::QueuedConnection);
    // The message box opens only after the edit has ended, not from inside the model's setData.
    connect(
        folders_, &CollectionFolderModel::renameRefused, this,
        [this](const QString& message) { dialogs_.inform(message); }, Qt::QueuedConnection);
    connect(files_, &QListWidget::currentItemChanged, this, &TsaveAsForm::fileChosen);
    connect(files_, &QListWidget::itemDoubleClicked, this, &TsaveAsForm::save);
    connect(save_, &QPushButton::clicked, this, &TsaveAsForm::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(center_, &QPushButton::clicked, this, &TsaveAsForm::launchCollectionCenter);
    // Without the hook the button is disabled, so launchCollectionCenter cannot call an empty
    // function from it.
    center_->setEnabled(static_cast<bool>(hooks_.openCollectionCenter));
    // Other windows get no clicks while the dialog is modal: the button state is looked at instead.
    pressWatch_ = new QTimer(this);
    // The button state is polled every 10 ms.
    pressWatch_->setInterval(10);
    connect(pressWatch_, &QTimer::timeout, this, &TsaveAsForm::watchPressesOutside);
    // The timer runs only when there is a hook to call.
    if (hooks_.pressedOutside) pressWatch_->start();
}

void TsaveAsForm::watchPressesOutside() {
    const bool pressed = QGuiApplication::mouseButtons() & Qt::LeftButton;
    // Only the change from up to down counts, so a button held across many ticks calls the hook
    // once.
    const bool newPress = pressed && !pressedBefore_;
    pressedBefore_ = pressed;
    // The frame geometry includes the title bar, so a press there does not count as outside.
    if (newPress && isVisible() && !frameGeometry().contains(QCursor::pos())) hooks_.pressedOutside();
}

void TsaveAsForm::selectFolder(const QString& folder) {
    const QModelIndex index = folders_->indexOf(folder);
    // A folder not found in the tree falls back to the top item.
    tree_->setCurrentIndex(index.isValid() ? index : folders_->index(0, 0));
    tree_->scrollTo(tree_->currentIndex());
    // setCurrentIndex emits currentChanged only when the index changes, so the refresh is also
    // called directly; when it does change, the refresh runs twice.
    folderChosen();
}

QString TsaveAsForm::chosenFolder() const {
    return folders_->folderOf(tree_->currentIndex());
}

// The label, the file list and "Save" follow the folder chosen in the tree.
void TsaveAsForm::folderChosen() {
    const QString folder = chosenFolder();
    folderLabel_->setText(QDir::toNativeSeparators(folder));
    // Save is enabled only below the root: the collections folder itself disables it.
    save_->setEnabled(IsCollectionFolder(folder, folders_->root()));
    QStringList names = ListCardlinkerFiles(folder);
    names.sort(Qt::CaseInsensitive);
    // Blocking the list's signals keeps clear and addItems from firing currentItemChanged into
    // fileChosen, which could overwrite the typed name.
    const QSignalBlocker quiet(files_);
    files_->clear();
    files_->addItems(names);
}

void TsaveAsForm::fileChosen() {
    const QListWidgetItem* item = files_->currentItem();
    if (!item || !name_->isEnabled()) return;
    // Only entries containing "gif" in any case are copied in, for example "Trips.GIF".
    if (item->text().contains(QLatin1String("gif"), Qt::CaseInsensitive)) name_->setText(item->text());
}

void TsaveAsForm::save() {
    // A double-click in the list also calls save, so a disabled button must stop it here as well.
    if (!save_->isEnabled()) return;
    const QString folder = chosenFolder();
    const SaveAsVerdict verdict = CheckSave(request_, folder, name_->text());
    if (verdict.kind == SaveAsVerdict::Kind::Refused) {
        dialogs_.inform(verdict.message);
        name_->setFocus();
        return;
    }
    // Any answer other than Yes returns to the name field and keeps the dialog open.
    if (verdict.kind == SaveAsVerdict::Kind::AskReplace &&
        dialogs_.ask(verdict.message, {answer::Yes, answer::No}, Alignment::Center) != answer::Yes) {
        name_->setFocus();
        return;
    }
    const bool chooser = IsChooserMode(request_.SaveMode);
    // The folder is returned with a trailing separator. In the chooser modes the target is
    // cleared, and CheckSave already leaves the name empty there.
    result_ = SaveAsResult{withTrailingSeparator(folder), verdict.name, chooser ? QString() : verdict.target};
    // The folder is remembered only on a confirmed save, and cleaned, so StartingFolder compares
    // like with like.
    saveAsMemory().LastSaveFolder = QDir::cleanPath(folder);
    accept();
}

void TsaveAsForm::launchCollectionCenter() {
    const QString before = chosenFolder();
    // The hook runs to completion before the tree is read again.
    const QString created = hooks_.openCollectionCenter();
    // The center may have created, renamed or deleted any collection.
    folders_->refill();
    tree_->expandAll();
    // A collection created in the center wins if it is a folder; otherwise the earlier choice is
    // kept if it still exists, else the root is used.
    if (!created.isEmpty() && QFileInfo(created).isDir())
        selectFolder(created);
    else
        selectFolder(QFileInfo(before).isDir() ? before : folders_->root());
    // The dialog is brought back in front after the center has been shown.
    raise();
    activateWindow();
}

void TsaveAsForm::collectionRenamed(const QString& oldFolder, const QString& newFolder) {
    QString& last = saveAsMemory().LastSaveFolder;
    // Folders inside the renamed one move along: "/C/Trips/2019" becomes "/C/Travel/2019" when
    // "/C/Trips" becomes "/C/Travel".
    last = FolderAfterRename(last, oldFolder, newFolder);
    request_.startFolder = FolderAfterRename(request_.startFolder, oldFolder, newFolder);
    if (hooks_.collectionRenamed) hooks_.collectionRenamed(oldFolder, newFolder);
    // The chosen folder's path may have changed, so the label and list are read again.
    folderChosen();
}

void TsaveAsForm::renameChosen() {
    // A direct edit call opens the editor regardless of the edit triggers, which govern only user
    // gestures.
    tree_->edit(tree_->currentIndex());
}

namespace {
// The pointer is set only while exec runs in RunSaveAsDialog.
TsaveAsForm* openDialog = nullptr;
} // namespace

TsaveAsForm* OpenSaveAsDialog() {
    return openDialog;
}

std::optional<SaveAsResult> RunSaveAsDialog(const SaveAsRequest& request, UserDialogs& dialogs,
                                            SaveAsHooks hooks, QWidget* parent) {
    // A second request while a dialog is open returns nothing at once.
    if (openDialog) return std::nullopt;
    SyncWindowPositions();
    TsaveAsForm dialog(request, dialogs, std::move(hooks), parent);
    openDialog = &dialog;
    // Dropped files ("file" mode) are placed 46 pixels down; every other mode is placed 80 pixels
    // down.
    placeByBrowser(dialog, request.SaveMode == save_mode::File ? 46 : 80);
    // Auto Surf waits, and the dialog stays in front of the editor.
    ModalWindowRules rules(dialog);
    // The previous flag is restored afterwards, so an outer holder of the flag finds it as it left
    // it.
    const bool wasBusy = appState().flags.dialogBusy;
    appState().flags.dialogBusy = true;
    dialog.exec();
    appState().flags.dialogBusy = wasBusy;
    openDialog = nullptr;
    // result() is empty when the dialog was cancelled.
    return dialog.result();
}

} // namespace cl
