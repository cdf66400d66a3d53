#pragma once
// The cipher keys of an installation. They are settings shipped with the program ("keys.ini"),
// each piece kept as field-cipher text under the bootstrap key, so that no key is a literal in the
// code and every installation that exchanges cardlinkers can share the same values.

#include <filesystem>
#include <optional>
#include <string>

namespace cl {

struct InstallationKeys {
    std::string recordKey;         // 32 characters: the header record of every cardlinker
    std::string masterFileKey;     // 16 characters: the master password file
    std::string passwordKeySuffix; // 19 characters: appended to the master password

    std::string passwordKey(const std::string& masterPassword) const { return masterPassword + passwordKeySuffix; }

    // Reads a keys file; nothing when it is missing or incomplete.
    static std::optional<InstallationKeys> load(const std::filesystem::path& file);
    // The keys file next to the running program, or the one named by CARDLINKER_KEYS.
    static std::filesystem::path defaultFile();
    // load(defaultFile()), or an error naming the file.
    static InstallationKeys loadDefault();
};

} // namespace cl
