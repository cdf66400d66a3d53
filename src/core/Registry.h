#pragma once
// What stands in for the system registry: an INI file in the SettingsFolder with one section per key
// path (for example "HKEY_LOCAL_MACHINE\SOFTWARE\Bramblewick\Cardlinker") holding string values.
// Installers and the program share the file, so every call reads it afresh.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cl {

inline constexpr std::string_view kRegistryFileName = "Registry.ini";
// The installer registry key and its values.
inline constexpr std::string_view kInstallerRegistryKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Bramblewick\\Cardlinker";
inline constexpr std::string_view kInstallerValue = "Installer";
// What an installer of ours holds in kInstallerValue while it runs, followed by its process id.
inline constexpr std::string_view kInstallerRunningPrefix = "Running ";
inline constexpr std::string_view kInstallerPathValue = "InstallerPath";
inline constexpr std::string_view kInstallPathValue = "InstallPath";
inline constexpr std::string_view kStatusValue = "Status";

class Registry {
public:
    explicit Registry(std::filesystem::path file) : file_(std::move(file)) {}
    // The registry file of a SettingsFolder (an existing one in any case of its name).
    static Registry inSettingsFolder(const std::filesystem::path& settingsFolder);

    const std::filesystem::path& file() const { return file_; }

    // Key paths and value names compare without regard to case.
    std::optional<std::string> readString(std::string_view keyPath, std::string_view name) const;
    bool valueExists(std::string_view keyPath, std::string_view name) const;
    // False when the file could not be written or the key path or name cannot be stored.
    bool writeString(std::string_view keyPath, std::string_view name, std::string_view value);
    // Writes only when the value is absent; true when it is there afterwards.
    bool writeStringIfAbsent(std::string_view keyPath, std::string_view name, std::string_view value);
    bool deleteValue(std::string_view keyPath, std::string_view name);

private:
    std::filesystem::path file_;
};

} // namespace cl
