/*
 * Lets the user edit the open cardlinker's attachment index from the editor's Attachments tab:
 * add, remove, rename and reorder entries, edit their information text, and attach screen
 * captures. Each button handler, key, menu entry and drop reads the index from the document and
 * calls the matching AttachmentEditing function. When that reports a change, `edited` marks the
 * document changed, rebuilds the list from the index and selects the affected row. `updateButtons`
 * runs after every rebuild and on every selection change, so the buttons, and the keys and menu
 * entry that click them, follow one set of rules.
 */
#include "AttachmentsTab.h"

#include "AttachmentEditing.h"
#include "editor/dialogs/RenameAttachmentDialog.h"
#include "editor/dialogs/ScreenCaptureWindow.h"
#include "media/viewer/AttachmentInfoDialog.h"
#include "media/viewer/AttachmentKinds.h"
#include "media/viewer/FolderHistory.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QVBoxLayout>

namespace cl {

namespace {

// The same hint serves as tooltip and status bar text.
QPushButton* makeButton(const QString& caption, const QString& hint, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    return button;
}

// Returns the chosen existing files, opening in the history's last folder when there is one;
// cancelling gives an empty list, which `addFiles` ignores.
QStringList defaultChooseFiles(QWidget* parent, const QStringList& history) {
    QFileDialog dialog(parent, QStringLiteral("Add Attachments"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Add"));
    dialog.setHistory(history);
    if (!history.isEmpty()) dialog.setDirectory(history.last());
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

} // namespace

// Any hook the setup leaves empty gets the real dialog or capture window, so a caller that
// supplies its own replaces the interactive part.
AttachmentsTab::AttachmentsTab(AttachmentsTabSetup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)) {
    if (!setup_.chooseFiles) setup_.chooseFiles = defaultChooseFiles;
    if (!setup_.askName)
        setup_.askName = [](QWidget* owner, const QString& name) { return AskAttachmentName(name, owner); };
    if (!setup_.captureToClipboard)
        setup_.captureToClipboard = [this] { return CaptureScreenToClipboard(setup_.viewer.dialogs()); };

    list_ = new AttachmentList(setup_.viewer, SaveMode::Main, this);
    list_->list()->setToolTip(QStringLiteral("List of all files attached to this Cardlinker"));
    list_->list()->setAcceptDrops(true);
    list_->list()->setDragEnabled(true);
    list_->list()->setDragDropMode(QAbstractItemView::DragDrop);
    list_->list()->setDefaultDropAction(Qt::CopyAction);
    // The filter on the viewport lets `eventFilter` see drags and drops before the list handles
    // them itself.
    list_->list()->viewport()->installEventFilter(this);
    list_->heading()->setText(
        QStringLiteral("Name, Size                 [Drag and drop items to rearrange order]"));

    add_ = makeButton(
        QStringLiteral("Add"),
        QStringLiteral("Click to add attachments to this Cardlinker. Drag and drop also works!"), this);
    remove_ =
        makeButton(QStringLiteral("Remove"), QStringLiteral("Click to delete selected attachment(s)"), this);
    rename_ =
        makeButton(QStringLiteral("Rename"), QStringLiteral("Click to rename selected attachment"), this);
    up_ = makeButton(QStringLiteral("Move Up"), QStringLiteral("Move the selected attachment up"), this);
    down_ =
        makeButton(QStringLiteral("Move Down"), QStringLiteral("Move the selected attachment down"), this);
    capture_ = makeButton(
        QStringLiteral("Capture screen and attach"),
        QStringLiteral("Click to capture screen and automatically attach to this Cardlinker"), this);
    capture_->setIcon(QIcon::fromTheme(QStringLiteral("camera-photo")));
    auto* settings = makeButton(QStringLiteral("Settings"),
                                QStringLiteral("Click to launch preferences for attachments"), this);

    // Keys on the list: F2 renames, Delete removes, Ctrl+Up / Ctrl+Down move the selected row.
    const auto listKey = [this](const QKeySequence& key, QPushButton* button) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        // A widget shortcut fires only while the list has focus, and the enabled check makes each
        // key obey the same rules as its button.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, button, [button] {
            if (button->isEnabled()) button->click();
        });
        list_->list()->addAction(action);
    };
    // The context menu's Rename goes through the same enabled check as the F2 key.
    auto* renameEntry = new QAction(QStringLiteral("Rename..."), this);
    connect(renameEntry, &QAction::triggered, rename_, [this] {
        if (rename_->isEnabled()) rename_->click();
    });
    list_->addMenuAction(renameEntry);
    listKey(QKeySequence(Qt::Key_F2), rename_);
    listKey(QKeySequence::Delete, remove_);
    listKey(QKeySequence(Qt::CTRL | Qt::Key_Up), up_);
    listKey(QKeySequence(Qt::CTRL | Qt::Key_Down), down_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Attach pictures, sounds, movies or programs to your Cardlinker!"), this));
    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {add_, remove_, rename_, up_, down_})
        side->addWidget(button);
    side->addStretch(1);
    auto* capture = new QLabel(QStringLiteral("Screen Capture"), this);
    side->addWidget(capture);
    side->addWidget(capture_);
    side->addWidget(settings);
    body->addLayout(side);
    layout->addLayout(body, 1);

    connect(add_, &QPushButton::clicked, this, &AttachmentsTab::addClicked);
    connect(remove_, &QPushButton::clicked, this, &AttachmentsTab::removeClicked);
    connect(rename_, &QPushButton::clicked, this, &AttachmentsTab::renameClicked);
    connect(up_, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveSelected(+1); });
    connect(capture_, &QPushButton::clicked, this, &AttachmentsTab::captureClicked);
    // From the editor the information text can be changed: the list's read-only window gives way.
    disconnect(list_->getInfoButton(), &QPushButton::clicked, list_, nullptr);
    connect(list_->getInfoButton(), &QPushButton::clicked, this, &AttachmentsTab::getInfoClicked);
    connect(settings, &QPushButton::clicked, this, [this] {
        if (setup_.openSettings) setup_.openSettings();
    });
    // The buttons depend on how many rows are selected and where, so every selection change
    // re-evaluates them.
    connect(list_->list(), &QListWidget::itemSelectionChanged, this, &AttachmentsTab::updateButtons);
    connect(list_->list(), &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString name = list_->source().shownName(static_cast<size_t>(list_->list()->row(item)));
        const FileTypeLook look = LookOfFileType(name);
        emit statusText(KindOfAttachment(name) == AttachmentKind::Executable
                            ? look.description
                            : look.description + QStringLiteral(", use \"Run\" to execute."));
    });
    // Filling the list at the end sets the buttons' first state from the document as it is now.
    refresh();
}

// The list is rebuilt from the index under the document's current path; with no cardlinker open,
// the rows are cleared.
void AttachmentsTab::refresh() {
    AttachmentIndex* index = setup_.document.attachments();
    if (index)
        list_->setSource(AttachmentSource::fromIndex(setup_.document.currentPath().toStdString(), *index));
    else
        list_->clearRows();
    updateButtons();
}

void AttachmentsTab::showEvent(QShowEvent* event) {
    refresh();
    QWidget::showEvent(event);
}

// The document is marked changed before the list is rebuilt, and the selection is set last because
// rebuilding replaces the rows; a row past the new count is not selected.
void AttachmentsTab::edited(std::optional<size_t> selectRow) {
    setup_.document.attachmentsEdited();
    refresh();
    QListWidget* rows = list_->list();
    if (selectRow && *selectRow < static_cast<size_t>(rows->count()))
        rows->setCurrentRow(static_cast<int>(*selectRow), QItemSelectionModel::ClearAndSelect);
}

// Example: with three rows and row 2 selected, Move Up is enabled (2 > 0) and Move Down is not (2
// + 1 < 3 fails).
void AttachmentsTab::updateButtons() {
    const bool open = setup_.document.attachments() != nullptr;
    const size_t selected = list_->selectedRows().size();
    add_->setEnabled(open);
    capture_->setEnabled(open);
    remove_->setEnabled(open && selected > 0);
    rename_->setEnabled(open && selected == 1);
    up_->setEnabled(open && selected == 1 && list_->selectedRows().front() > 0);
    down_->setEnabled(open && selected == 1 &&
                      list_->selectedRows().front() + 1 < static_cast<size_t>(list_->list()->count()));
}

// The first file's folder goes into the add history even when every file is refused. After a
// successful add, the row at the old size is selected.
void AttachmentsTab::addFiles(const QStringList& files) {
    AttachmentIndex* index = setup_.document.attachments();
    if (!index || files.isEmpty()) return;
    const size_t before = index->size();
    const int added =
        AddAttachmentFiles(*index, files, setup_.document.currentPath(), setup_.viewer.dialogs());
    if (!setup_.settingsFolder.empty())
        FolderHistory(setup_.settingsFolder / kAddHistoryFile)
            .record(QFileInfo(files.front()).absolutePath());
    if (added > 0) edited(before);
}

// Without a settings folder there is no history to read, and the dialog opens in its default
// folder.
void AttachmentsTab::addClicked() {
    const QStringList history = setup_.settingsFolder.empty()
                                    ? QStringList()
                                    : FolderHistory(setup_.settingsFolder / kAddHistoryFile).folders();
    addFiles(setup_.chooseFiles(this, history));
}

// RemoveAttachments asks the user first and returns the count removed; nothing is selected
// afterwards.
void AttachmentsTab::removeClicked() {
    AttachmentIndex* index = setup_.document.attachments();
    if (!index) return;
    const std::vector<size_t> rows = list_->selectedRows();
    if (RemoveAttachments(*index, rows, setup_.captureFolder, setup_.viewer.dialogs()) > 0) edited();
}

// The last selected row is renamed. A cancelled dialog yields no name and leaves the index
// untouched; after a rename the same row is selected again.
void AttachmentsTab::renameClicked() {
    AttachmentIndex* index = setup_.document.attachments();
    const std::vector<size_t> rows = list_->selectedRows();
    if (!index || rows.empty()) return;
    const size_t row = rows.back();
    const auto typed = setup_.askName(this, QString::fromStdString(index->entry(row).name));
    if (typed && RenameAttachment(*index, row, *typed, setup_.viewer.dialogs())) edited(row);
}

// `to` counts rows before the entry leaves its place, so a move down lands one above `to`.
// Example: with 5 rows, from 1 to 4 selects row 3, and a `to` past the end is capped at the size.
void AttachmentsTab::moveRow(size_t from, size_t to) {
    AttachmentIndex* index = setup_.document.attachments();
    if (!index || !MoveAttachment(*index, from, to)) return;
    edited(to > from ? std::min(to, index->size()) - 1 : to);
}

// Moving down passes `from + 2` because of how `to` counts rows: from 1 gives to 3, and the entry
// ends at row 2.
void AttachmentsTab::moveSelected(int step) {
    const std::vector<size_t> rows = list_->selectedRows();
    if (rows.size() != 1) return;
    const size_t from = rows.front();
    if (step < 0 && from > 0) moveRow(from, from - 1);
    if (step > 0) moveRow(from, from + 2);
}

// The window is minimised while the capture runs and restored afterwards. The picture is read back
// from the clipboard, and JPEG quality defaults to 75 when no setting is given.
void AttachmentsTab::captureClicked() {
    AttachmentIndex* index = setup_.document.attachments();
    if (!index) return;
    QWidget* top = window();
    const bool wasVisible = top->isVisible();
    // The program steps aside so that the capture shows what lies below it.
    if (wasVisible) top->showMinimized();
    const bool captured = setup_.captureToClipboard();
    if (wasVisible) top->showNormal();
    const QImage picture = captured ? QGuiApplication::clipboard()->image() : QImage();
    std::error_code error;
    std::filesystem::create_directories(setup_.captureFolder, error);
    const int quality = setup_.jpegQuality ? setup_.jpegQuality() : 75;
    const size_t before = index->size();
    // When no picture was captured, the folder may already have been created, but nothing is added
    // and no notice is shown.
    if (picture.isNull()) return;
    if (AttachCapture(*index, picture, setup_.captureFolder, quality).empty())
        setup_.viewer.dialogs().inform(attach_message::CaptureNotSaved(setup_.captureFolder));
    else
        edited(before);
}

// The dialog opens with the last selected row's name and text, and the result goes to every
// selected row. The rows are selected again because the refresh rebuilt the list.
void AttachmentsTab::getInfoClicked() {
    AttachmentIndex* index = setup_.document.attachments();
    const std::vector<size_t> rows = list_->selectedRows();
    if (!index || rows.empty()) return;
    const AttachmentEntry shown = index->entry(rows.back());
    const auto text = EditAttachmentInfo(QString::fromStdString(shown.name),
                                         QString::fromStdString(shown.infoText()), this);
    if (text && SetAttachmentInfo(*index, rows, *text)) {
        edited();
        for (size_t row : rows)
            list_->list()->item(static_cast<int>(row))->setSelected(true);
    }
}

// For a file drop, only local files are taken and other URLs are skipped; if none remain,
// `addFiles` adds nothing, but the drop still counts as handled.
bool AttachmentsTab::dropOnList(QDropEvent* event) {
    const QMimeData* mime = event->mimeData();
    QListWidget* rows = list_->list();
    if (mime->hasUrls()) {
        QStringList files;
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile()) files << url.toLocalFile();
        event->setDropAction(Qt::CopyAction);
        event->accept();
        addFiles(files);
        return true;
    }
    // A row dragged within the list: it moves to where it is dropped, below the last row to the end.
    if (mime->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")) &&
        rows->currentRow() >= 0) {
        // A drop below the last row finds no item and gives `count()`, which moves the entry to
        // the end.
        QListWidgetItem* target = rows->itemAt(event->position().toPoint());
        const size_t to =
            target ? static_cast<size_t>(rows->row(target)) : static_cast<size_t>(rows->count());
        // Copy, not move: the list must not delete the dragged row itself.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        moveRow(static_cast<size_t>(rows->currentRow()), to);
        return true;
    }
    return false;
}

// With no cardlinker open, drags are swallowed without being accepted, so nothing can be dropped.
// Events for other objects, and other event types, pass on unchanged.
bool AttachmentsTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_->list()->viewport()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!setup_.document.attachments()) return true;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop:
        return setup_.document.attachments() ? dropOnList(static_cast<QDropEvent*>(event)) : true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace cl
