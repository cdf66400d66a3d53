#include "editor/dialogs/AddressListDialog.h"

#include "core/dialogs/Placement.h"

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
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    placeDialog(*this, 0, 0);
}

bool EditAddressList(const QString& caption, QString& list, QWidget* parent) {
    AddressListDialog dialog(caption, list, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    list = dialog.list();
    return true;
}

} // namespace cl
