#pragma once
// The steps of the preferences' "Password" page: unlocking with the present master password, typing
// a new one twice, and storing it (which re-enciphers every collection's entries).

#include "collections/store/UserDialogs.h"

#include <QString>

#include <functional>
#include <string>

namespace cl {

class PasswordStore;

namespace master_text {
inline const QString Missing = QStringLiteral(
    "The Master Password file - \"key.kry\" is missing from the Passwords folder! Would you like to generate "
    "a new "
    "Master Password? If you do, simply enter a new one by clicking the Password button to the left.");
inline const QString AccessPrompt = QStringLiteral("To access master password settings:");
inline const QString UnlockLabel = QStringLiteral("Enter Master Password :");
inline const QString NewLabel = QStringLiteral("Enter Master Password:");
inline const QString ConfirmLabel = QStringLiteral("Confirm Master Password:");
inline const QString Wrong = QStringLiteral("Wrong master password! Please reenter!");
inline const QString Mismatch =
    QStringLiteral("Entered Password did not match when reentered, please try again!");
inline const QString Success = QStringLiteral(
    "Master Password successfully set. Make sure you make a note of the password you entered!");
inline const QString ChangeCaption = QStringLiteral("Change Master Password");
} // namespace master_text

class MasterPasswordPage {
public:
    enum class Step {
        SettingsButton, // only the button that opens the settings
        Unlock,         // the present master password is asked for
        EnterNew,
        ConfirmNew,
    };

    MasterPasswordPage(PasswordStore& store, UserDialogs& dialogs);

    // Back to the locked page, as each time the dialog closes.
    void lock();
    // The settings button.
    void openSettings();
    // "OK" or Enter in the entry field.
    void confirm(const std::string& text);
    // The prompt mode the page shows ("Yes" always prompt, "No" only the first time).
    void chooseMode(std::string_view mode) { mode_ = mode; }
    const std::string& mode() const { return mode_; }
    // Writes a changed mode into "key.kry" (it can change only while unlocked); false when that
    // failed, after telling the user.
    bool storeMode();

    Step step() const { return step_; }
    QString entryLabel() const;
    bool modeGroupEnabled() const { return unlocked_; }
    bool changing() const; // the group reads "Change Master Password"
    // The notice shown while no master password exists; empty otherwise.
    QString missingNotice() const;

    // After a new master password was stored (the editor's password controls become usable).
    std::function<void()> masterPasswordSet;
    // Before a message is shown, so that the page already shows what comes next.
    std::function<void()> stepChanged;

private:
    void setNew(const std::string& password);
    void tell(const QString& text);

    PasswordStore& store_;
    UserDialogs& dialogs_;
    Step step_ = Step::SettingsButton;
    bool unlocked_ = false;
    std::string master_; // the master password while unlocked, to write a changed mode with it
    std::string firstEntry_;
    std::string mode_;
};

} // namespace cl
