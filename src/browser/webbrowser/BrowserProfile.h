#pragma once
// The browser's profile folder of our own, and what lets a later run of the program find the browser
// that an earlier run started: the port file that the browser writes there, and the processes that
// run on that folder. Only processes on our profile folder are ever ended, never the user's own
// browser.

#include <QUrl>

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace cl {

inline constexpr std::string_view kBrowserProfileFolderName = "Browser profile";
inline constexpr std::string_view kPortFileName = "DevToolsActivePort";

// The profile folder inside the settings folder.
std::filesystem::path BrowserProfileFolder(const std::filesystem::path& settingsFolder);

// Creates the folder when missing, readable by this user only; false when it cannot be made.
bool PrepareBrowserProfileFolder(const std::filesystem::path& profileFolder);

// The browser's endpoint from the port file's two lines (port, "/devtools/browser/<id>"); nothing
// for a missing or malformed file.
std::optional<QUrl> ReadPortFile(const std::filesystem::path& profileFolder);
std::optional<QUrl> ParsePortFile(std::string_view content);
void RemovePortFile(const std::filesystem::path& profileFolder);

// The processes of this user started with exactly our profile folder as their "--user-data-dir",
// and their descendants.
std::vector<pid_t> ProcessesUsingProfile(const std::filesystem::path& profileFolder);

// Whether the process runs; one that ended but was not yet collected by its parent does not.
bool ProcessRunning(pid_t pid);

// Asks them to end, waits (processing events) at most `limitMs`, then kills those left.
void EndProcessesUsingProfile(const std::filesystem::path& profileFolder, int limitMs);

} // namespace cl
