#pragma once
// The master-password prompt the hub shows before its password window: a right entry passes, a
// wrong one is told and may be tried again, the fourth wrong one in a row gives up.

#include "collections/store/UserDialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace cl {

class PasswordStore;

class MasterPasswordAttempts {
public:
    static constexpr int kAllowedWrong = 3;
    enum class Outcome { Right, TryAgain, GiveUp };
    explicit MasterPasswordAttempts(PasswordStore& store) : store_(store) {}
    Outcome submit(const std::string& entered);

private:
    PasswordStore& store_;
    int wrongInRow_ = 0;
};

class TmasterPasswordPromptForm : public QDialog {
    Q_OBJECT
public:
    TmasterPasswordPromptForm(PasswordStore& store, UserDialogs& dialogs, QWidget* parent = nullptr);

    QLineEdit* entry() const { return entry_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // Keeps the prompt on the screen: beside `browser` when it would stand off the left or right
    // edge, above the task bar when it would reach below it.
    void keepOnScreen(const QRect& browser);

private:
    void submit();

    MasterPasswordAttempts attempts_;
    UserDialogs& dialogs_;
    QLineEdit* entry_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Shows the prompt modally; true for a right entry.
bool AskMasterPassword(PasswordStore& store, UserDialogs& dialogs, QWidget* near);

} // namespace cl
