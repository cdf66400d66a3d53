/*
 * Builds the zip password dialog from a label, a masked line edit and a row of OK and Cancel,
 * where OK or Enter accepts and Cancel rejects. ask runs it modally on the stack and returns the
 * typed text only when the dialog was accepted.
 */
#include "ZipPasswordDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cl {

ZipPasswordDialog::ZipPasswordDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Password"));
    setObjectName(QStringLiteral("ZipPasswordDialog"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please enter password for this zip file"), this));
    edit_ = new QLineEdit(this);
    edit_->setEchoMode(QLineEdit::Password);
    layout->addWidget(edit_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    // OK is the default button, so Enter accepts the dialog as well.
    ok_->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(edit_, &QLineEdit::returnPressed, this, &QDialog::accept);
    edit_->setFocus();
}

std::optional<QString> ZipPasswordDialog::ask(QWidget* parent) {
    ZipPasswordDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Accepting with an empty edit returns an empty string, not nothing.
    return dialog.passwordField()->text();
}

} // namespace cl
