#include "collections/store/PasswordCarry.h"

#include "base/IniFile.h"
#include "document/PasswordStore.h"

namespace cl {

namespace {

constexpr std::string_view kPasswordKey = "Password";

std::string storedPassword(const std::filesystem::path& cardlinker) {
    std::error_code ec;
    const auto file = PasswordStore::passwordsFileFor(cardlinker);
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    return IniFile(file).readString(cardlinker.filename().string(), kPasswordKey);
}

void removeEntry(const std::filesystem::path& cardlinker) {
    std::error_code ec;
    const auto file = PasswordStore::passwordsFileFor(cardlinker);
    if (!std::filesystem::is_regular_file(file, ec)) return;
    IniFile ini(file);
    if (ini.sectionExists(cardlinker.filename().string())) ini.eraseSection(cardlinker.filename().string());
}

} // namespace

void CarryPasswordEntry(const std::filesystem::path& source, const std::filesystem::path& copy) {
    const std::string stored = storedPassword(source);
    if (stored.empty()) {
        removeEntry(copy);
        return;
    }
    IniFile(PasswordStore::passwordsFileFor(copy))
        .writeString(copy.filename().string(), kPasswordKey, stored);
}

} // namespace cl
