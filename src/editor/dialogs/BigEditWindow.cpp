/*
 * A modal editor for long plain text. The constructor builds File and Edit menus, a text area
 * whose addresses are clickable links, and an OK and Cancel row, then places the dialog and
 * scrolls to the end. The Edit menu's items are re-enabled by updateEditMenu each time the menu is
 * about to show, so they follow the selection, the read-only flag and the clipboard. Paste goes
 * through pasteKeepingView rather than the area's own paste. EditInBigWindow runs the window
 * modally and writes the text back only when the window is accepted.
 */
#include "editor/dialogs/BigEditWindow.h"

#include "core/dialogs/Placement.h"
#include "editor/dialogs/OkCancelRow.h"
#include "editor/fields/LinkHighlighter.h"
#include "editor/print/CardlinkerPrint.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace cl {

BigEditWindow::BigEditWindow(const QString& caption, const QString& text, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    resize(560, 420);
    auto* column = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    column->setMenuBar(menus);
    QMenu* file = menus->addMenu(QStringLiteral("File"));
    connect(file->addAction(QStringLiteral("Print...")), &QAction::triggered, this,
            &BigEditWindow::printText);
    connect(file->addAction(QStringLiteral("Print Setup...")), &QAction::triggered, this, [this] {
        QPrinter printer;
        QPageSetupDialog(&printer, this).exec();
    });
    // "Close" accepts rather than rejects, so EditInBigWindow keeps the edited text just as it
    // does for "OK".
    connect(file->addAction(QStringLiteral("Close")), &QAction::triggered, this, &QDialog::accept);
    editMenu_ = menus->addMenu(QStringLiteral("Edit"));
    copy_ = editMenu_->addAction(QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    paste_ = editMenu_->addAction(QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    delete_ = editMenu_->addAction(QStringLiteral("Delete Selected"));
    selectAll_ = editMenu_->addAction(QStringLiteral("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    // Enabled states are worked out only when the menu is about to open, not on every change to
    // the text or selection.
    connect(editMenu_, &QMenu::aboutToShow, this, &BigEditWindow::updateEditMenu);

    area_ = new QPlainTextEdit(this);
    area_->setPlainText(text);
    // launchAddress is read at click time, so setting it after construction, as EditInBigWindow
    // does, still takes effect; while it is empty a click does nothing.
    ShowAddressesAsLinks(area_, [this](const QString& address) {
        if (launchAddress) launchAddress(address);
    });
    connect(copy_, &QAction::triggered, area_, &QPlainTextEdit::copy);
    connect(paste_, &QAction::triggered, this, &BigEditWindow::pasteKeepingView);
    connect(delete_, &QAction::triggered, area_, [this] { area_->textCursor().removeSelectedText(); });
    connect(selectAll_, &QAction::triggered, area_, &QPlainTextEdit::selectAll);
    // The area's own shortcuts would answer first; the menu's are the ones that count.
    area_->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Delete Selected has no shortcut, so it is not in this list.
    for (QAction* action : {copy_, paste_, selectAll_})
        action->setShortcutContext(Qt::WindowShortcut);

    const OkCancel buttons = MakeOkCancelRow(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    column->addWidget(area_);
    column->addLayout(buttons.row);
    // Sets the starting states; with no selection yet, Copy and Delete Selected start disabled.
    updateEditMenu();
    placeDialog(*this, 0, 0);
    area_->moveCursor(QTextCursor::End);
    area_->ensureCursorVisible();
}

void BigEditWindow::updateEditMenu() {
    // Delete and Paste also need a writable area, Paste needs text on the clipboard, and Select
    // All needs some text.
    const bool selected = area_->textCursor().hasSelection();
    copy_->setEnabled(selected);
    delete_->setEnabled(selected && !area_->isReadOnly());
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    paste_->setEnabled(clip && clip->hasText() && !area_->isReadOnly());
    selectAll_->setEnabled(!area_->toPlainText().isEmpty());
}

void BigEditWindow::pasteKeepingView() {
    // Only the clipboard's plain text is taken, and an empty clipboard leaves the area untouched.
    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty()) return;
    QTextCursor cursor = area_->textCursor();
    cursor.insertText(clip);
    // The caret and scroll position are saved first because setPlainText resets both; a caret at
    // 10 after pasting "abc" comes back at 13.
    const int caret = cursor.position();
    const int firstLine = area_->verticalScrollBar()->value();
    // Reloaded as plain text, so that nothing but text arrives; view and caret stay where they were.
    area_->setPlainText(area_->toPlainText());
    cursor = area_->textCursor();
    cursor.setPosition(caret);
    area_->setTextCursor(cursor);
    area_->verticalScrollBar()->setValue(firstLine);
}

void BigEditWindow::printText() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // A text that ends in a newline gives an empty last line.
    PrintTextPages(printer, area_->toPlainText().split(QLatin1Char('\n')));
}

// On cancel, or when the window is closed another way, `text` keeps its old value and false is
// returned.
bool EditInBigWindow(const QString& caption, QString& text, std::function<void(const QString&)> launch,
                     QWidget* parent) {
    BigEditWindow window(caption, text, parent);
    window.launchAddress = std::move(launch);
    if (window.exec() != QDialog::Accepted) return false;
    text = window.text();
    return true;
}

} // namespace cl
