#pragma once
// The password prompt of packages and backups: the password typed twice into masked fields. An
// empty or unconfirmed entry is refused with a message and both fields start again.

#include "collections/store/UserDialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace cl {

inline const QString kEmptyPassword =
    QStringLiteral("The must enter at least one character as password! Try again!");
inline const QString kPasswordsDiffer = QStringLiteral("The passwords do not confirm! Try again!");

// Empty when the two entries make a password; otherwise the message for the user.
QString PasswordEntryProblem(const QString& first, const QString& second);

class PasswordPrompt : public QDialog {
    Q_OBJECT
public:
    explicit PasswordPrompt(UserDialogs& dialogs, QWidget* parent = nullptr);

    QLineEdit* firstField() const { return first_; }
    QLineEdit* secondField() const { return second_; }
    QPushButton* okButton() const { return ok_; }
    QString password() const { return first_->text(); }

private:
    void confirm();

    UserDialogs& dialogs_;
    QLineEdit* first_;
    QLineEdit* second_;
    QPushButton* ok_;
};

// Runs the prompt modally; nothing when it was closed without a password.
std::optional<QString> AskNewPassword(UserDialogs& dialogs, QWidget* parent = nullptr);

} // namespace cl
