#pragma once
// What the editor's Password tab shows for a cardlinker: nothing usable without a master password,
// the access button, the master password asked for, or the stored user, password and optional value.

#include "collections/store/UserDialogs.h"
#include "document/PasswordStore.h"

#include <filesystem>
#include <string>

namespace cl {

namespace password_tab_text {
inline const QString NoMaster = QStringLiteral("You must register a master password before you can define a "
                                               "password for this Cardlinker. Click the settings "
                                               "button to the left and define a master password!");
inline const QString NotSaved =
    QStringLiteral("You can only define a password for an already named and saved Cardlinker!");
inline const QString AskMaster = QStringLiteral("To gain access to the user and password information defined "
                                                "for this Cardlinker, enter the master password!");
} // namespace password_tab_text

class PasswordAccess {
public:
    enum class View { NoMaster, Locked, Asking, Open };

    PasswordAccess(PasswordStore& store, UserDialogs& dialogs) : store_(store), dialogs_(dialogs) {}

    // Another cardlinker (empty: one without a file yet). The fields show at once when the master
    // password was entered before in the "prompt only once" mode.
    void load(const std::filesystem::path& cardlinker);
    // The tab was brought to the front.
    void shown();
    // The access button.
    void access();
    // "OK" or Enter in the master password field.
    void submit(const std::string& master);

    View view() const { return view_; }
    // The entry as stored, read when the fields open.
    const PasswordEntry& stored() const { return stored_; }

private:
    void openFields();
    bool mayOpenAtOnce() const;

    PasswordStore& store_;
    UserDialogs& dialogs_;
    std::filesystem::path cardlinker_;
    View view_ = View::NoMaster;
    PasswordEntry stored_;
};

} // namespace cl
