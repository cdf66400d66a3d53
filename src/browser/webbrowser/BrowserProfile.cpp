#include "BrowserProfile.h"

#include "base/FileIO.h"
#include "base/Text.h"
#include "PumpedWait.h"

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace cl {

namespace {

constexpr std::string_view kBrowserEndpointPrefix = "/devtools/browser/";

std::string profileArgument(const fs::path& profileFolder) {
    return "--user-data-dir=" + profileFolder.lexically_normal().string();
}

// The arguments of a process; empty when it is gone or not ours to read.
std::vector<std::string> commandLineOf(const fs::path& processFolder) {
    std::vector<std::string> arguments;
    const auto content = readWholeFile(processFolder / "cmdline");
    if (!content) return arguments;
    std::string_view rest = *content;
    while (!rest.empty()) {
        const size_t end = rest.find('\0');
        arguments.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return arguments;
}

bool ownedByUs(const fs::path& processFolder) {
    struct stat info {};
    return ::stat(processFolder.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

std::optional<pid_t> processId(const fs::directory_entry& entry) {
    const auto number = parseInteger(entry.path().filename().string());
    if (!number || *number <= 0) return std::nullopt;
    return static_cast<pid_t>(*number);
}

} // namespace

fs::path BrowserProfileFolder(const fs::path& settingsFolder) {
    return (settingsFolder / std::string(kBrowserProfileFolderName)).lexically_normal();
}

bool PrepareBrowserProfileFolder(const fs::path& profileFolder) {
    std::error_code error;
    fs::create_directories(profileFolder, error);
    if (!fs::is_directory(profileFolder, error)) return false;
    // Cookies and the port file live here.
    fs::permissions(profileFolder, fs::perms::owner_all, fs::perm_options::replace, error);
    return true;
}

std::optional<QUrl> ParsePortFile(std::string_view content) {
    const std::vector<std::string> lines = splitLines(content);
    if (lines.size() < 2) return std::nullopt;
    const auto port = parseInteger(trimmed(lines[0]));
    const std::string path = trimmed(lines[1]);
    if (!port || *port <= 0 || *port > 65535) return std::nullopt;
    if (!path.starts_with(kBrowserEndpointPrefix) || path.size() == kBrowserEndpointPrefix.size())
        return std::nullopt;
    const std::string id = path.substr(kBrowserEndpointPrefix.size());
    const bool plainId = std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    });
    if (!plainId) return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(static_cast<int>(*port));
    url.setPath(QString::fromStdString(path));
    return url;
}

std::optional<QUrl> ReadPortFile(const fs::path& profileFolder) {
    const auto content = readWholeFile(profileFolder / std::string(kPortFileName));
    if (!content) return std::nullopt;
    return ParsePortFile(*content);
}

void RemovePortFile(const fs::path& profileFolder) {
    std::error_code error;
    fs::remove(profileFolder / std::string(kPortFileName), error);
}

std::vector<pid_t> ProcessesUsingProfile(const fs::path& profileFolder) {
    std::vector<pid_t> found;
    const std::string wanted = profileArgument(profileFolder);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const auto pid = processId(entry);
        if (!pid || *pid == ::getpid() || !ownedByUs(entry.path())) continue;
        const auto arguments = commandLineOf(entry.path());
        if (std::find(arguments.begin(), arguments.end(), wanted) != arguments.end()) found.push_back(*pid);
    }
    return found;
}

void EndProcessesUsingProfile(const fs::path& profileFolder, int limitMs) {
    for (pid_t pid : ProcessesUsingProfile(profileFolder))
        ::kill(pid, SIGTERM);
    if (WaitUntil([&] { return ProcessesUsingProfile(profileFolder).empty(); }, limitMs)) return;
    for (pid_t pid : ProcessesUsingProfile(profileFolder))
        ::kill(pid, SIGKILL);
    WaitUntil([&] { return ProcessesUsingProfile(profileFolder).empty(); }, limitMs);
}

} // namespace cl
