/*
 * A modal dialog that takes a new password twice and closes with OK only once PasswordEntryProblem
 * finds nothing wrong; AskNewPassword runs it and hands back the first field's text. A refused
 * entry is reported through the user dialogs and both fields start again empty.
 */
#include "PasswordPrompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cl {

QString PasswordEntryProblem(const QString& first, const QString& second) {
    // The empty check comes first, so an empty first entry is reported as empty even when the
    // second one differs.
    if (first.isEmpty()) return kEmptyPassword;
    if (first != second) return kPasswordsDiffer;
    return {};
}

PasswordPrompt::PasswordPrompt(UserDialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Password"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    first_ = new QLineEdit(this);
    second_ = new QLineEdit(this);
    for (QLineEdit* field : {first_, second_})
        field->setEchoMode(QLineEdit::Password);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &PasswordPrompt::confirm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter the password you would like to use:"), this));
    layout->addWidget(first_);
    layout->addWidget(new QLabel(QStringLiteral("Confirm the password:"), this));
    layout->addWidget(second_);
    layout->addLayout(buttons);
    first_->setFocus();
}

void PasswordPrompt::confirm() {
    const QString problem = PasswordEntryProblem(first_->text(), second_->text());
    if (problem.isEmpty()) {
        // Only here does the dialog accept, so an accepted prompt always holds a matching,
        // non-empty password.
        accept();
        return;
    }
    dialogs_.inform(problem);
    first_->clear();
    second_->clear();
    first_->setFocus();
}

std::optional<QString> AskNewPassword(UserDialogs& dialogs, QWidget* parent) {
    PasswordPrompt prompt(dialogs, parent);
    // Closing the window any other way rejects it and gives nothing.
    if (prompt.exec() != QDialog::Accepted) return std::nullopt;
    return prompt.password();
}

} // namespace cl
