/*
 * A modal editor for a Cc or Bcc address list: edit() builds the dialog, runs it, and returns the
 * text only when accepted. A menu bar drives the plain text edit, and each time the Edit menu
 * opens its entries are enabled from the selection, the clipboard and whether the edit holds text.
 * The shared dialogBusy flag stays set for as long as the dialog object exists.
 */
#include "AddressListDialog.h"

#include "core/dialogs/Placement.h"
#include "core/state/AppState.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace cl {

namespace {
constexpr int kBelowBrowserTop = 50;
}

ListEditEntries ListEditEntriesFor(bool textSelected, bool clipboardHasText, bool editEmpty) {
    // The first two values follow the selection, the third whether the clipboard holds text, and
    // the fourth whether the edit holds any text.
    return {textSelected, textSelected, clipboardHasText, !editEmpty};
}

AddressListDialog::AddressListDialog(AddressListKind kind, const QString& list, QWidget* parent)
    : QDialog(parent) {
    // The title is also used as the object name.
    setWindowTitle(kind == AddressListKind::Cc ? QStringLiteral("ccListForm") : QStringLiteral("bccListForm"));
    setObjectName(windowTitle());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    // A non-native bar stays inside the dialog rather than moving to a platform-wide menu bar.
    bar->setNativeMenuBar(false);
    layout->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    close_ = file->addAction(QStringLiteral("Close"));
    editMenu_ = bar->addMenu(QStringLiteral("Edit"));
    copy_ = editMenu_->addAction(QStringLiteral("Copy"));
    copy_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    paste_ = editMenu_->addAction(QStringLiteral("Paste"));
    paste_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // Delete Selected has no shortcut.
    delete_ = editMenu_->addAction(QStringLiteral("Delete Selected"));
    selectAll_ = editMenu_->addAction(QStringLiteral("Select All"));
    selectAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // The edit has the same keys of its own; the menu's show while they work there.
    for (QAction* entry : {copy_, paste_, selectAll_})
        entry->setShortcutContext(Qt::WidgetShortcut);

    edit_ = new QPlainTextEdit(list, this);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(edit_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Close accepts just as OK does, so the edited list is kept; among these controls only Cancel
    // rejects.
    connect(close_, &QAction::triggered, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(copy_, &QAction::triggered, edit_, &QPlainTextEdit::copy);
    connect(paste_, &QAction::triggered, edit_, &QPlainTextEdit::paste);
    // Removes only the selected text; without a selection it changes nothing.
    connect(delete_, &QAction::triggered, edit_, [this] { edit_->textCursor().removeSelectedText(); });
    connect(selectAll_, &QAction::triggered, edit_, &QPlainTextEdit::selectAll);
    // Recomputed at each opening, so the entries match the state at that moment.
    connect(editMenu_, &QMenu::aboutToShow, this, &AddressListDialog::updateEditMenu);
    // Set here and cleared in the destructor, so it covers the whole life of the dialog, including
    // exec().
    appState().flags.dialogBusy = true;
}

AddressListDialog::~AddressListDialog() {
    appState().flags.dialogBusy = false;
}

void AddressListDialog::updateEditMenu() {
    // A missing clipboard is treated as having no text.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const ListEditEntries entries =
        ListEditEntriesFor(edit_->textCursor().hasSelection(), clipboard && !clipboard->text().isEmpty(),
                           edit_->toPlainText().isEmpty());
    copy_->setEnabled(entries.copy);
    delete_->setEnabled(entries.deleteSelected);
    paste_->setEnabled(entries.paste);
    selectAll_->setEnabled(entries.selectAll);
}

void AddressListDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is placed by the browser window each time it is shown, offset by
    // kBelowBrowserTop.
    placeByBrowser(*this, kBelowBrowserTop);
    edit_->setFocus();
    // The cursor moves to the end, so typing adds to the existing list.
    edit_->moveCursor(QTextCursor::End);
}

std::optional<QString> AddressListDialog::edit(AddressListKind kind, const QString& list, QWidget* parent) {
    AddressListDialog dialog(kind, list, parent);
    // A rejected dialog gives nothing, so the caller keeps its list; an accepted one returns the
    // whole text, which may be empty.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.editor()->toPlainText();
}

} // namespace cl
