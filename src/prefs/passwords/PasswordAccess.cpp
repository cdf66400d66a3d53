/*
 * Holds the Password tab's view for one cardlinker: NoMaster, Locked, Asking or Open. Each action
 * checks the current view and ignores calls made in any other view. The entry is read from the
 * store only when the view becomes Open.
 */
#include "PasswordAccess.h"

#include "MasterPasswordPage.h"

namespace cl {

void PasswordAccess::load(const std::filesystem::path& cardlinker) {
    cardlinker_ = cardlinker;
    // Clears the previous cardlinker's entry so it is never shown for this one.
    stored_ = {};
    view_ = !store_.masterExists() ? View::NoMaster : View::Locked;
    if (view_ == View::Locked && mayOpenAtOnce()) openFields();
}

void PasswordAccess::shown() {
    if (!store_.masterExists())
        view_ = View::NoMaster;
    else if (view_ == View::NoMaster)
        view_ = View::Locked;
    if (view_ == View::Locked && mayOpenAtOnce()) openFields();
}

void PasswordAccess::access() {
    if (view_ != View::Locked) return;
    // An empty path means the cardlinker has no file yet, so there is nothing to store an entry
    // under.
    if (cardlinker_.empty()) {
        dialogs_.inform(password_tab_text::NotSaved);
        return;
    }
    view_ = View::Asking;
}

void PasswordAccess::submit(const std::string& master) {
    if (view_ != View::Asking) return;
    if (!store_.checkMasterPassword(master)) {
        dialogs_.inform(master_text::Wrong);
        return;
    }
    openFields();
}

void PasswordAccess::openFields() {
    stored_ = store_.ReadPasswordEntry(cardlinker_);
    view_ = View::Open;
}

bool PasswordAccess::mayOpenAtOnce() const {
    // Skips asking only for a saved cardlinker, when the store does not always prompt and the
    // master password was already entered once.
    return !cardlinker_.empty() && !store_.alwaysPrompt() && store_.masterEnteredOnce();
}

} // namespace cl
