/*
 * Drives the Password page through its steps. The page starts locked, unlocks with the present
 * master password, and then takes a new one typed twice. `mode_` is the prompt mode chosen on the
 * page, and it reaches the store only together with a password through SetMasterPassword.
 * `master_` keeps the unlocked password so that a later mode change can be written without asking
 * for it again. Messages go through tell(), which lets the view redraw before the dialog appears.
 */
#include "MasterPasswordPage.h"

#include "document/PasswordStore.h"

namespace cl {

MasterPasswordPage::MasterPasswordPage(PasswordStore& store, UserDialogs& dialogs)
    : store_(store), dialogs_(dialogs), mode_(store.mode()) {
}

void MasterPasswordPage::lock() {
    step_ = Step::SettingsButton;
    unlocked_ = false;
    master_.clear();
    firstEntry_.clear();
    mode_ = store_.mode();
}

void MasterPasswordPage::openSettings() {
    firstEntry_.clear();
    // Once unlocked, opening the settings again goes straight to entering a new password.
    step_ = store_.masterExists() && !unlocked_ ? Step::Unlock : Step::EnterNew;
}

void MasterPasswordPage::confirm(const std::string& text) {
    switch (step_) {
    case Step::SettingsButton:
        return;
    case Step::Unlock:
        if (!store_.checkMasterPassword(text)) {
            tell(master_text::Wrong);
            return;
        }
        unlocked_ = true;
        master_ = text;
        step_ = Step::EnterNew;
        return;
    case Step::EnterNew:
        firstEntry_ = text;
        step_ = Step::ConfirmNew;
        return;
    case Step::ConfirmNew:
        // An empty first entry never counts as a match, and a mismatch restarts from the first
        // entry.
        if (firstEntry_.empty() || text != firstEntry_) {
            firstEntry_.clear();
            step_ = Step::EnterNew;
            tell(master_text::Mismatch);
            return;
        }
        setNew(text);
        return;
    }
}

void MasterPasswordPage::setNew(const std::string& password) {
    firstEntry_.clear();
    const std::string oldMode = store_.mode();
    // The chosen mode is put into the store before writing, so SetMasterPassword stores it
    // together with the password; on failure the previous store mode is put back.
    store_.setMode(mode_);
    const MasterPasswordChange change = store_.SetMasterPassword(password);
    if (!change) {
        store_.setMode(oldMode);
        step_ = Step::EnterNew;
        tell(QString::fromStdString(change.message()));
        return;
    }
    unlocked_ = true;
    master_ = password;
    step_ = Step::SettingsButton;
    tell(master_text::Success);
    if (masterPasswordSet) masterPasswordSet();
}

bool MasterPasswordPage::storeMode() {
    // There is nothing to write while locked, when no master password exists, or when the chosen
    // mode equals the stored one.
    if (!unlocked_ || !store_.masterExists() || mode_ == store_.mode()) return true;
    const std::string oldMode = store_.mode();
    store_.setMode(mode_);
    const MasterPasswordChange change = store_.SetMasterPassword(master_);
    if (change) return true;
    store_.setMode(oldMode);
    // The page's mode also falls back, so it shows what is actually stored.
    mode_ = oldMode;
    tell(QString::fromStdString(change.message()));
    return false;
}

// The page shows its new step before the message covers it.
void MasterPasswordPage::tell(const QString& text) {
    if (stepChanged) stepChanged();
    dialogs_.inform(text);
}

QString MasterPasswordPage::entryLabel() const {
    switch (step_) {
    case Step::Unlock:
        return master_text::UnlockLabel;
    case Step::ConfirmNew:
        return master_text::ConfirmLabel;
    default:
        return master_text::NewLabel;
    }
}

bool MasterPasswordPage::changing() const {
    return unlocked_ && store_.masterExists();
}

QString MasterPasswordPage::missingNotice() const {
    return store_.masterExists() ? QString() : master_text::Missing;
}

} // namespace cl
