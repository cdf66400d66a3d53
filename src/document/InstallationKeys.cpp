/*
 * Reads an installation's cipher keys from an INI file. Each piece is field-cipher hex under the
 * file's BootstrapKey, so DecodeHex deciphers it. defaultFile picks which file to read, and
 * loadDefault reads it or throws.
 */
#include "InstallationKeys.h"

#include "FieldCipher.h"
#include "base/IniFile.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#ifndef CARDLINKER_DATA_DIR
#define CARDLINKER_DATA_DIR ""
#endif

namespace cl {

std::optional<InstallationKeys> InstallationKeys::load(const std::filesystem::path& file) {
    const IniFile ini(file);
    const std::string bootstrap = ini.readString("Keys", "BootstrapKey");
    // Without a bootstrap key no piece can be deciphered, so the file counts as missing.
    if (bootstrap.empty()) return std::nullopt;
    const auto piece = [&](const char* name) { return DecodeHex(bootstrap, ini.readString("Keys", name)); };
    InstallationKeys keys;
    keys.recordKey = piece("RecordKey");
    keys.masterFileKey = piece("MasterFileKey1") + piece("MasterFileKey2");
    keys.passwordKeySuffix = piece("PasswordKeySuffix1") + piece("PasswordKeySuffix2");
    // An empty key means a piece was absent or deciphered to nothing, and the file is rejected
    // whole.
    if (keys.recordKey.empty() || keys.masterFileKey.empty() || keys.passwordKeySuffix.empty())
        return std::nullopt;
    return keys;
}

std::filesystem::path InstallationKeys::defaultFile() {
    if (const char* env = std::getenv("CARDLINKER_KEYS"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto dir = exe.parent_path();
        // Tried in order, and the first regular file wins.
        for (const auto& candidate : {dir / "keys.ini", dir.parent_path() / "keys.ini",
                                      dir.parent_path() / "share" / "cardlinker" / "keys.ini"}) {
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    // This is returned even when no such file exists, so loadDefault's error names it.
    return std::filesystem::path(CARDLINKER_DATA_DIR) / "keys.ini";
}

InstallationKeys InstallationKeys::loadDefault() {
    const auto file = defaultFile();
    auto keys = load(file);
    if (!keys) throw std::runtime_error("Cannot read the installation keys from " + file.string());
    return *keys;
}

} // namespace cl
