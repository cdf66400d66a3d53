/*
 * A dialog for editing an address list as free text; `EditAddressList` writes back to `list` only
 * when the dialog is accepted.
 */
#include "editor/dialogs/AddressListDialog.h"

#include "core/dialogs/Placement.h"
#include "editor/dialogs/OkCancelRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cl {

AddressListDialog::AddressListDialog(const QString& caption, const QString& list, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    resize(360, 220);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(caption + QStringLiteral(" e-mail addresses, separated by commas:"), this));
    area_ = new QPlainTextEdit(list, this);
    area_->moveCursor(QTextCursor::End); // ready to add an address
    column->addWidget(area_);
    const OkCancel buttons = MakeOkCancelRow(this);
    ok_ = buttons.ok;
    column->addLayout(buttons.row);
    placeDialog(*this, 0, 0);
}

bool EditAddressList(const QString& caption, QString& list, QWidget* parent) {
    AddressListDialog dialog(caption, list, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    list = dialog.list();
    return true;
}

} // namespace cl
