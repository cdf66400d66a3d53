// The program-folder rule of src/core/ProgramFolder.cpp without Qt: the installer program must run
// on its own, so it cannot link the core library. Keep the two in step.

#include "core/PathLookup.h"
#include "core/ProgramFolder.h"

#include <cstdlib>
#include <unistd.h>

namespace cl {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDataFolderName = "Cardlinkers";

std::optional<std::string> nonEmpty(const char* text) {
    if (text == nullptr || *text == '\0') return std::nullopt;
    return std::string(text);
}

// An XDG folder: its variable when set to an absolute path, else the given folder below home.
fs::path xdgFolder(const char* variable, const char* belowHome) {
    if (const auto value = nonEmpty(std::getenv(variable)); value && fs::path(*value).is_absolute())
        return *value;
    return fs::path(nonEmpty(std::getenv("HOME")).value_or("/")) / belowHome;
}

} // namespace

FolderSources FolderSources::fromProcess(const std::optional<std::string>& homeOption) {
    FolderSources sources;
    sources.homeOption = homeOption;
    sources.homeVariable = nonEmpty(std::getenv("CARDLINKER_HOME"));
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    sources.executableFolder = ec ? fs::current_path(ec) : exe.parent_path();
    sources.xdgDataHome = xdgFolder("XDG_DATA_HOME", ".local/share");
    sources.xdgConfigHome = xdgFolder("XDG_CONFIG_HOME", ".config");
    sources.systemTempFolder = nonEmpty(std::getenv("TMPDIR")).value_or("/tmp");
    return sources;
}

fs::path ChooseProgramFolder(const FolderSources& sources) {
    if (sources.homeOption && !sources.homeOption->empty()) return *sources.homeOption;
    if (sources.homeVariable && !sources.homeVariable->empty()) return *sources.homeVariable;
    if (!sources.executableFolder.empty() &&
        isFolder(findEntryIgnoringCase(sources.executableFolder, kDataFolderName)))
        return sources.executableFolder;
    return sources.xdgDataHome / "cardlinker";
}

ResolvedPath LongPathName(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    const fs::path full = fs::canonical(absolute, ec);
    if (!ec) return {full, {}};
    return {{}, "Path " + absolute.string() + " does not exist!"};
}

} // namespace cl
