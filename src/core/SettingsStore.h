#pragma once
// "Preferences.ini": read once, completely, at start into the Settings values, and written back
// completely by SaveAllSettings. Absent or unreadable keys take their defaults; a read-only file
// silently keeps its values. The SMTP password never reaches the file in clear: an old clear value is
// accepted once and replaced by its protected form at the next save.

#include "DataFolders.h"
#include "SecretStore.h"
#include "Settings.h"

#include <QSize>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cl {

struct SettingsKey;

inline constexpr std::string_view kPreferencesFileName = "Preferences.ini";
inline constexpr std::string_view kSettingsSection = "Settings";

class SettingsStore {
public:
    explicit SettingsStore(std::shared_ptr<SecretStore> secrets);

    // Reads the file in the SettingsFolder (the folders come from ResolveFolders); the screen size
    // gives the default position of the BrowserWindow.
    void LoadSettings(const DataFolders& folders, QSize screenSize);
    // Writes every key but the hint keys; false when the file could not be written.
    bool SaveAllSettings();
    // Writes one of the "howTo..." keys as "No" and sets its value; false for any other key.
    bool WriteHintSuppressed(std::string_view key);

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    // The file did not exist at the load: the first run.
    bool preferencesMissing() const { return preferencesMissing_; }
    const std::filesystem::path& preferencesFile() const { return preferencesFile_; }

private:
    void takeFromFile(const SettingsKey& key, const std::string& text);
    // The key's text in the file; nothing for a key the save leaves out.
    std::optional<std::string> textForFile(const SettingsKey& key, const std::string& password) const;
    std::string storedPassword(std::string_view keyName);

    std::shared_ptr<SecretStore> secrets_;
    Settings settings_;
    std::filesystem::path preferencesFile_;
    std::filesystem::path collectionsRoot_;
    bool preferencesMissing_ = false;
    // The password as last read from or written to the file, to know when it changed.
    std::string passwordOnDisk_;
    std::string passwordRevealed_;
};

} // namespace cl
