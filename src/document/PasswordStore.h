#pragma once
// Per-cardlinker user names and passwords, kept in "Passwords.ini" beside the cardlinkers and
// enciphered under the master password, which itself lives enciphered in "key.kry".
//
// A cardlinker's entry is the section named exactly like its file. Older installations compared
// names without regard to case, so a section in another letter case still counts as the file's
// own, unless another file of the folder matches it too.

#include "InstallationKeys.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cl {

struct PasswordEntry {
    std::string user;
    std::string password;
    std::string optional;

    bool empty() const { return user.empty() && password.empty() && optional.empty(); }
    // Bars separate the values in the stored text, so a value cannot hold one.
    bool storable() const;
    bool operator==(const PasswordEntry&) const = default;
};

inline constexpr std::string_view kPasswordsFileName = "Passwords.ini";
inline constexpr std::string_view kMasterFileName = "key.kry";
// Present only while a change of the master password is under way: the old and the new password,
// so that a change cut off between its file replacements is finished at the next start.
inline constexpr std::string_view kMasterChangeFileName = "key.kry.pending";
inline constexpr std::string_view kModeAlwaysPrompt = "Yes";
inline constexpr std::string_view kModePromptOnce = "No";

// The outcome of a change of the master password. Nothing is changed unless every file could be
// written.
struct MasterPasswordChange {
    enum class Status {
        Changed,
        Refused,              // empty, or holding a bar
        FolderNotWritten,     // a collection's "Passwords.ini" (failedFile) could not be written
        MasterFileNotWritten, // "key.kry" (failedFile) could not be written
    };
    Status status = Status::Changed;
    std::filesystem::path failedFile;

    explicit operator bool() const { return status == Status::Changed; }
    // What the user is told when it did not succeed.
    std::string message() const;
};

class PasswordStore {
public:
    // `passwordsFolder` holds "key.kry"; every folder below `collectionRoots` (two levels) may hold
    // a "Passwords.ini".
    PasswordStore(InstallationKeys keys, std::filesystem::path passwordsFolder,
                  std::vector<std::filesystem::path> collectionRoots);

    // Unreadable: the file exists but cannot be read or does not decipher to a master password;
    // no master password exists then. A change of the master password that was cut off (a crash,
    // a kill) is finished first.
    enum class LoadResult { Loaded, Missing, Unreadable };
    LoadResult LoadMasterPassword();
    // "Error reading from " and the path of "key.kry".
    std::string readErrorMessage() const;

    static bool isValidMasterPassword(std::string_view password);
    // Re-enciphers every collection's entries under the new password: every changed
    // "Passwords.ini" is prepared beside its original, then all are replaced, and "key.kry" is
    // written last. An entry that does not decipher under the old password is left as it is.
    // `replaced` hears of each "Passwords.ini" put in place (done of total).
    MasterPasswordChange
    SetMasterPassword(const std::string& newPassword,
                      const std::function<void(size_t done, size_t total)>& replaced = {});
    // The mode reaches "key.kry" the next time it is written.
    void setMode(std::string_view mode) { mode_ = mode; }

    bool masterExists() const { return masterExists_; }
    const std::string& mode() const { return mode_; }
    bool alwaysPrompt() const { return mode_ != kModePromptOnce; }
    // Compares an entered text with the master password and remembers a right entry for the
    // "prompt only once" mode.
    bool checkMasterPassword(const std::string& entered);
    // True when the fields may show without asking again.
    bool masterEnteredOnce() const { return masterEnteredOnce_; }

    std::filesystem::path masterFile() const { return passwordsFolder_ / kMasterFileName; }
    std::filesystem::path masterChangeFile() const { return passwordsFolder_ / kMasterChangeFileName; }
    static std::filesystem::path passwordsFileFor(const std::filesystem::path& cardlinker);
    // A file whose name cannot be a section ("]", a line break, a space at either end) cannot keep
    // an entry.
    static bool canKeepEntry(const std::filesystem::path& cardlinker);

    PasswordEntry ReadPasswordEntry(const std::filesystem::path& cardlinker) const;
    // False, and nothing written, for an entry that is not storable() or a file that cannot keep one.
    bool WritePasswordEntry(const std::filesystem::path& cardlinker, const PasswordEntry& entry) const;
    // Removes the entry; deletes the file when that leaves it empty or its folder holds no cardlinker.
    // False when an entry remains because the file could not be written.
    bool RemovePasswordEntry(const std::filesystem::path& cardlinker) const;

    // The entry's enciphered value exactly as stored (empty when there is none), storing such a
    // value for another file, and removing it: copies carry their entries without the master
    // password.
    static std::string storedValue(const std::filesystem::path& cardlinker);
    static bool storeValue(const std::filesystem::path& cardlinker, std::string_view value);
    static bool removeStoredValue(const std::filesystem::path& cardlinker);

    // The text enciphered for an entry: "| user | password | optional |" (no space after the last bar).
    static std::string entryText(const PasswordEntry& entry);

private:
    std::string passwordKey() const { return keys_.passwordKey(master_); }
    std::vector<std::filesystem::path> passwordFiles() const;
    void finishInterruptedChange();

    InstallationKeys keys_;
    std::filesystem::path passwordsFolder_;
    std::vector<std::filesystem::path> collectionRoots_;
    std::string master_;
    std::string mode_ = std::string(kModeAlwaysPrompt);
    bool masterExists_ = false;
    bool masterEnteredOnce_ = false;
};

// Told after a save whose cardlinker was written but whose password entry was not.
std::string PasswordNotStoredMessage(const std::filesystem::path& cardlinker);

} // namespace cl
