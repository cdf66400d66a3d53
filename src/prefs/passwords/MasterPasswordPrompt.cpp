/*
 * Checks typed master passwords against the store and counts wrong entries in a row. The dialog
 * clears the field on each submit and maps each outcome to closing with acceptance, showing the
 * "wrong" message, or closing with rejection. AskMasterPassword builds the dialog, centres it on
 * the given widget, keeps it on screen and runs it modally.
 */
#include "MasterPasswordPrompt.h"

#include "core/dialogs/Placement.h"
#include "document/PasswordStore.h"
#include "MasterPasswordPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cl {

MasterPasswordAttempts::Outcome MasterPasswordAttempts::submit(const std::string& entered) {
    if (store_.checkMasterPassword(entered)) {
        wrongInRow_ = 0;
        return Outcome::Right;
    }
    // With kAllowedWrong at 3, wrong entries one to three return TryAgain and the fourth returns
    // GiveUp. A right entry resets the count to zero.
    return ++wrongInRow_ > kAllowedWrong ? Outcome::GiveUp : Outcome::TryAgain;
}

TmasterPasswordPromptForm::TmasterPasswordPromptForm(PasswordStore& store, UserDialogs& dialogs,
                                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), attempts_(store), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Master Password"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(master_text::NewLabel, this));
    entry_ = new QLineEdit(this);
    entry_->setEchoMode(QLineEdit::Password);
    layout->addWidget(entry_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &TmasterPasswordPromptForm::submit);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TmasterPasswordPromptForm::submit() {
    const std::string entered = entry_->text().toStdString();
    // The field is emptied before the check, so the typed text never stays in the dialog, whatever
    // the outcome.
    entry_->clear();
    switch (attempts_.submit(entered)) {
    case MasterPasswordAttempts::Outcome::Right:
        accept();
        return;
    case MasterPasswordAttempts::Outcome::TryAgain:
        dialogs_.inform(master_text::Wrong);
        entry_->setFocus();
        return;
    case MasterPasswordAttempts::Outcome::GiveUp:
        reject();
        return;
    }
}

void TmasterPasswordPromptForm::keepOnScreen(const QRect& browser) {
    const QRect screen = currentScreenGeometry();
    QRect place = frameGeometry();
    if (place.left() < screen.left() || place.right() > screen.right()) {
        // When the prompt sticks out sideways, it goes just right of the browser if its whole
        // width fits there. Otherwise it goes left of the browser, but no further left than the
        // screen edge.
        const bool roomRight = browser.right() + place.width() <= screen.right();
        place.moveLeft(roomRight ? browser.right() + 1
                                 : std::max(screen.left(), browser.left() - place.width()));
    }
    const int bottom = currentTaskBarTop();
    // The bottom is pulled to one pixel above the task bar's top edge.
    if (place.bottom() >= bottom) place.moveBottom(bottom - 1);
    move(place.topLeft());
}

bool AskMasterPassword(PasswordStore& store, UserDialogs& dialogs, QWidget* near) {
    TmasterPasswordPromptForm prompt(store, dialogs);
    prompt.adjustSize();
    if (near) {
        // The prompt is centred on `near` first; keepOnScreen then corrects only the edges that
        // stand out.
        prompt.move(near->frameGeometry().center() - QPoint(prompt.width() / 2, prompt.height() / 2));
        prompt.keepOnScreen(near->frameGeometry());
    }
    return prompt.exec() == QDialog::Accepted;
}

} // namespace cl
