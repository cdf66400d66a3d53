#pragma once
// "Launch at Boot Time": a desktop entry in the user's XDG autostart folder that starts the program
// on the same program folder when the user logs in.

#include <QString>

#include <filesystem>
#include <optional>

namespace cl {

inline constexpr const char* kAutostartFileName = "cardlinker.desktop";

// One argument of a desktop entry's Exec key, quoted and escaped so that it reaches the program
// unchanged; nothing for a text that a desktop entry cannot carry (control characters).
std::optional<QString> DesktopExecArgument(const QString& argument);

class AutostartEntry {
public:
    explicit AutostartEntry(std::filesystem::path autostartFolder);
    // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart.
    static std::filesystem::path defaultFolder();

    std::filesystem::path file() const { return folder_ / kAutostartFileName; }
    bool installed() const;
    // Writes the entry (creating the folder); false when it could not be written.
    bool install(const QString& program, const std::filesystem::path& programFolder);
    // False only when an entry is there and could not be removed.
    bool remove();

private:
    std::filesystem::path folder_;
};

} // namespace cl
