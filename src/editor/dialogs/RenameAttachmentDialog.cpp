/*
 * Asks for a new attachment name using a line edit holding the current name, an arrow menu of
 * reserved entries, and an "OK" button that is enabled only while AttachmentRename::Acceptable
 * approves the text. Choosing a menu entry writes NameForEntry into the field, and entries that
 * rules_ disables for this name stay greyed out. newName passes the field's text through
 * rules_.finalName, and AskAttachmentName returns that only when the dialog is accepted.
 */
#include "editor/dialogs/RenameAttachmentDialog.h"

#include "core/dialogs/Placement.h"
#include "editor/dialogs/OkCancelRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cl {

RenameAttachmentDialog::RenameAttachmentDialog(const QString& currentName, QWidget* parent)
    : QDialog(parent), rules_(currentName) {
    setWindowTitle(QStringLiteral("Rename"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Attachment Name :"), this));
    auto* row = new QHBoxLayout;
    field_ = new QLineEdit(currentName, this);
    field_->setMinimumWidth(300);
    menuButton_ = new QToolButton(this);
    menuButton_->setArrowType(Qt::DownArrow);
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuButton_);
    // A disabled first item serves as the menu's caption.
    menu->addAction(QStringLiteral("Change Name To:"))->setEnabled(false);
    menu->addSeparator();
    for (const QString& entry : AttachmentRename::ReservedEntries()) {
        QAction* action = menu->addAction(entry);
        action->setEnabled(rules_.entryEnabled(entry));
        connect(action, &QAction::triggered, this,
                [this, entry] { field_->setText(AttachmentRename::NameForEntry(entry)); });
    }
    menuButton_->setMenu(menu);
    row->addWidget(field_);
    row->addWidget(menuButton_);
    column->addLayout(row);

    const OkCancel buttons = MakeOkCancelRow(this);
    ok_ = buttons.ok;
    ok_->setDefault(true); // Enter acts as "OK"
    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(AttachmentRename::Acceptable(text)); });
    // Set here because textChanged fires only on later changes.
    ok_->setEnabled(AttachmentRename::Acceptable(currentName));
    column->addLayout(buttons.row);
    placeDialog(*this, 0, 0);
    // The whole name starts selected, so typing replaces it.
    field_->selectAll();
}

QString RenameAttachmentDialog::newName() const {
    return rules_.finalName(field_->text());
}

std::optional<QString> AskAttachmentName(const QString& currentName, QWidget* parent) {
    RenameAttachmentDialog dialog(currentName, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.newName();
}

} // namespace cl
