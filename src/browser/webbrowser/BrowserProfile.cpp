/*
 * Manages the browser's private profile folder and the processes that run on it, using the
 * filesystem and Linux's /proc tree. The folder is created with owner-only access, and the
 * browser's port file in it is read, parsed and removed. Processes are found in a single /proc
 * scan. Those whose command line holds exactly our --user-data-dir argument are matched, and a
 * parent map built in the same scan widens the match to all their descendants. Ending them takes
 * two steps: SIGTERM to all of them, then a bounded wait, then SIGKILL for any still running.
 */
#include "BrowserProfile.h"

#include "base/FileIO.h"
#include "base/Text.h"
#include "PumpedWait.h"

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace cl {

namespace {

constexpr std::string_view kBrowserEndpointPrefix = "/devtools/browser/";

// BrowserProfileFolder already returns a normal path, so normalising again changes nothing for it.
// Other spellings of the same folder are brought to that form before they are compared with
// command lines.
std::string profileArgument(const fs::path& profileFolder) {
    return "--user-data-dir=" + profileFolder.lexically_normal().string();
}

// The arguments of a process; empty when it is gone or not ours to read.
std::vector<std::string> commandLineOf(const fs::path& processFolder) {
    std::vector<std::string> arguments;
    const auto content = readWholeFile(processFolder / "cmdline");
    if (!content) return arguments;
    std::string_view rest = *content;
    // The arguments are NUL-separated and usually end with a NUL. "a\0b\0" gives "a" and "b" with
    // no empty last argument, because the loop stops once nothing is left. "a\0b" gives "a" and
    // "b" through the npos branch.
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
    // Compares the owner of /proc/<pid> with our effective user id. A failed stat, for example
    // because the process has just gone, counts as not ours.
    return ::stat(processFolder.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

std::optional<pid_t> processId(const fs::directory_entry& entry) {
    const auto number = parseInteger(entry.path().filename().string());
    // /proc also holds non-process entries. Any name that does not parse as a positive number is
    // skipped.
    if (!number || *number <= 0) return std::nullopt;
    return static_cast<pid_t>(*number);
}

// The fields of "/proc/<pid>/stat" after the bracketed name: the state letter, the parent, ...
std::optional<std::string> statusFields(const fs::path& processFolder) {
    const auto stat = readWholeFile(processFolder / "stat");
    if (!stat) return std::nullopt;
    // The bracketed name may itself contain ") ", so the last occurrence marks its end. For "42
    // (a) b) S 1 ..." the result is "S 1 ...".
    const size_t nameEnd = stat->rfind(") ");
    if (nameEnd == std::string::npos) return std::nullopt;
    return stat->substr(nameEnd + 2);
}

std::optional<pid_t> parentOf(const fs::path& processFolder) {
    const auto fields = statusFields(processFolder);
    if (!fields) return std::nullopt;
    std::istringstream in(*fields);
    std::string state;
    long long parent = 0;
    // The state letter comes first, then the parent id. If the parse fails, this process is only
    // left out of the parent map.
    if (!(in >> state >> parent)) return std::nullopt;
    return static_cast<pid_t>(parent);
}

} // namespace

fs::path BrowserProfileFolder(const fs::path& settingsFolder) {
    return (settingsFolder / std::string(kBrowserProfileFolderName)).lexically_normal();
}

bool PrepareBrowserProfileFolder(const fs::path& profileFolder) {
    std::error_code error;
    fs::create_directories(profileFolder, error);
    // Errors are collected in error, not thrown. Only the is_directory test decides the result: a
    // folder that already exists succeeds, and a file in its place fails.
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
    // The host is always IPv4 loopback; only the port and the checked path come from the file.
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
    // A missing file is not an error; error absorbs it.
    fs::remove(profileFolder / std::string(kPortFileName), error);
}

std::vector<pid_t> ProcessesUsingProfile(const fs::path& profileFolder) {
    // The browser's helper processes rewrite their command lines, so they are found as its
    // descendants.
    const std::string wanted = profileArgument(profileFolder);
    std::set<pid_t> found;
    // The map is keyed by parent. It is filled for every readable process of ours, matched or not,
    // because descendants are resolved only after the scan.
    std::multimap<pid_t, pid_t> children;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const auto pid = processId(entry);
        // Skips our own process and every process owned by another user.
        if (!pid || *pid == ::getpid() || !ownedByUs(entry.path())) continue;
        if (const auto parent = parentOf(entry.path())) children.emplace(*parent, *pid);
        const auto arguments = commandLineOf(entry.path());
        if (std::find(arguments.begin(), arguments.end(), wanted) != arguments.end()) found.insert(*pid);
    }
    std::vector<pid_t> open(found.begin(), found.end());
    // A depth-first walk from each matched process. insert(...).second is false for an id already
    // found, so each process is expanded once even if two paths reach it.
    while (!open.empty()) {
        const pid_t parent = open.back();
        open.pop_back();
        const auto [first, last] = children.equal_range(parent);
        for (auto it = first; it != last; ++it)
            if (found.insert(it->second).second) open.push_back(it->second);
    }
    return {found.begin(), found.end()};
}

bool ProcessRunning(pid_t pid) {
    const auto fields = statusFields("/proc/" + std::to_string(pid));
    // A missing stat file or an empty field list means not running. Otherwise the first character
    // is the state letter, and 'Z' marks a zombie.
    return fields && !fields->empty() && fields->front() != 'Z';
}

void EndProcessesUsingProfile(const fs::path& profileFolder, int limitMs) {
    // Taken once: a helper whose browser has gone no longer shows where it belongs.
    const std::vector<pid_t> processes = ProcessesUsingProfile(profileFolder);
    // Checks the fixed list taken above; a process started later is not waited for.
    const auto allEnded = [&] { return std::none_of(processes.begin(), processes.end(), ProcessRunning); };
    for (pid_t pid : processes)
        ::kill(pid, SIGTERM);
    // If every process ends within the limit, no SIGKILL is sent. Otherwise only those still
    // running get it, followed by a second wait whose result is not checked, so the call can take
    // about twice limitMs.
    if (WaitUntil(allEnded, limitMs)) return;
    for (pid_t pid : processes)
        if (ProcessRunning(pid)) ::kill(pid, SIGKILL);
    WaitUntil(allEnded, limitMs);
}

} // namespace cl
