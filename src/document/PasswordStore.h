#pragma once
// Per-cardlinker user names and passwords, kept in "Passwords.ini" beside the cardlinkers and
// enciphered under the master password, which itself lives enciphered in "key.kry".

#include "InstallationKeys.h"

#include <filesystem>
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
inline constexpr std::string_view kModeAlwaysPrompt = "Yes";
inline constexpr std::string_view kModePromptOnce = "No";

class PasswordStore {
public:
    // `passwordsFolder` holds "key.kry"; every folder below `collectionRoots` (two levels) may hold
    // a "Passwords.ini".
    PasswordStore(InstallationKeys keys, std::filesystem::path passwordsFolder,
                  std::vector<std::filesystem::path> collectionRoots);

    enum class LoadResult { Loaded, Missing, Unreadable };
    LoadResult LoadMasterPassword();

    // Writes "key.kry" and re-enciphers every collection's entries under the new key. An empty text
    // or a failure to write "key.kry" changes nothing and gives false.
    bool SetMasterPassword(const std::string& newPassword);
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
    static std::filesystem::path passwordsFileFor(const std::filesystem::path& cardlinker);

    PasswordEntry ReadPasswordEntry(const std::filesystem::path& cardlinker) const;
    // False, and nothing written, for an entry that is not storable().
    bool WritePasswordEntry(const std::filesystem::path& cardlinker, const PasswordEntry& entry) const;
    // Removes the entry; deletes the file when that leaves it empty or its folder holds no cardlinker.
    void RemovePasswordEntry(const std::filesystem::path& cardlinker) const;

    // The text enciphered for an entry: "| user | password | optional |" (no space after the last bar).
    static std::string entryText(const PasswordEntry& entry);

private:
    std::string passwordKey() const { return keys_.passwordKey(master_); }
    bool writeMasterFile(const std::string& password) const;
    bool reencipherFolder(const std::filesystem::path& passwordsIni, const std::string& oldKey,
                          const std::string& newKey) const;
    std::vector<std::filesystem::path> passwordFiles() const;

    InstallationKeys keys_;
    std::filesystem::path passwordsFolder_;
    std::vector<std::filesystem::path> collectionRoots_;
    std::string master_;
    std::string mode_ = std::string(kModeAlwaysPrompt);
    bool masterExists_ = false;
    bool masterEnteredOnce_ = false;
};

} // namespace cl
