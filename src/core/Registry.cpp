/*
 * Each call opens the INI file anew through IniFile, so nothing is cached between calls and
 * changes made by installers are seen on the next read.
 */
#include "Registry.h"

#include "base/IniFile.h"
#include "PathLookup.h"

namespace cl {

Registry Registry::inSettingsFolder(const std::filesystem::path& settingsFolder) {
    // Matches the file name in any case; when none exists, the exact name is used.
    return Registry(findEntryIgnoringCase(settingsFolder, kRegistryFileName));
}

std::optional<std::string> Registry::readString(std::string_view keyPath, std::string_view name) const {
    return IniFile(file_).value(keyPath, name);
}

bool Registry::valueExists(std::string_view keyPath, std::string_view name) const {
    return readString(keyPath, name).has_value();
}

bool Registry::writeString(std::string_view keyPath, std::string_view name, std::string_view value) {
    IniFile ini(file_);
    return ini.writeString(keyPath, name, value);
}

bool Registry::writeStringIfAbsent(std::string_view keyPath, std::string_view name, std::string_view value) {
    // An existing value is left as it is, even if it differs, and counts as success; the read and
    // the write are two separate opens of the file.
    return valueExists(keyPath, name) || writeString(keyPath, name, value);
}

bool Registry::deleteValue(std::string_view keyPath, std::string_view name) {
    IniFile ini(file_);
    return ini.eraseKey(keyPath, name);
}

} // namespace cl
