#pragma once
// Where the program folder is. In this order: the folder given on the command line ("--home DIR"),
// the CARDLINKER_HOME environment variable, the executable's folder when it holds "Cardlinkers/",
// and otherwise "cardlinker/" in the user's XDG data folder.

#include <filesystem>
#include <optional>
#include <string>

namespace cl {

// Everything the folder choice looks at, gathered once so that tests can pass their own.
struct FolderSources {
    std::optional<std::string> homeOption;   // --home DIR
    std::optional<std::string> homeVariable; // CARDLINKER_HOME
    std::filesystem::path executableFolder;
    std::filesystem::path xdgDataHome;   // usually ~/.local/share
    std::filesystem::path xdgConfigHome; // usually ~/.config
    std::filesystem::path systemTempFolder;

    // The running process: the folder its command line names, its environment and XDG folders.
    static FolderSources fromProcess(const std::optional<std::string>& homeOption);
};

// The program folder before it is checked, by the order above.
std::filesystem::path ChooseProgramFolder(const FolderSources& sources);

struct ResolvedPath {
    std::filesystem::path path;
    std::string error; // empty on success
    bool ok() const { return error.empty(); }
};

// The full form of an existing path: absolute, without "." and "..", symbolic links followed.
// Fails with "Path <path> does not exist!" when a component is missing.
ResolvedPath LongPathName(const std::filesystem::path& path);

} // namespace cl
