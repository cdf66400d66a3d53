/*
 * Gathers every input of the folder choice from the process in one place, then applies a fixed
 * precedence to it. The choice depends only on that value and on whether a data folder exists
 * beside the executable. A path is also turned into its canonical form, with a missing one
 * reported as a message.
 */
#include "ProgramFolder.h"

#include "PathLookup.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>

namespace cl {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDataFolderName = "Cardlinkers";

std::optional<std::string> nonEmpty(const char* text) {
    // An unset or empty environment variable counts as absent, so the choice falls through to the
    // next source.
    if (text == nullptr || *text == '\0') return std::nullopt;
    return std::string(text);
}

fs::path runningExecutableFolder() {
    std::error_code ec;
    // /proc/self/exe links to the running binary; when it cannot be read the working folder is
    // used, and the result is an empty path if that fails too.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path standardLocation(QStandardPaths::StandardLocation location) {
    return fs::path(QStandardPaths::writableLocation(location).toStdString());
}

} // namespace

FolderSources FolderSources::fromProcess(const std::optional<std::string>& homeOption) {
    FolderSources sources;
    sources.homeOption = homeOption;
    sources.homeVariable = nonEmpty(std::getenv("CARDLINKER_HOME"));
    sources.executableFolder = runningExecutableFolder();
    sources.xdgDataHome = standardLocation(QStandardPaths::GenericDataLocation);
    sources.xdgConfigHome = standardLocation(QStandardPaths::GenericConfigLocation);
    sources.systemTempFolder = fs::path(QDir::tempPath().toStdString());
    return sources;
}

fs::path ChooseProgramFolder(const FolderSources& sources) {
    // An option that is present but empty is skipped.
    if (sources.homeOption && !sources.homeOption->empty()) return *sources.homeOption;
    if (sources.homeVariable && !sources.homeVariable->empty()) return *sources.homeVariable;
    // The data folder's name may have any case on disk; the executable's folder is returned, not
    // the data folder inside it.
    if (!sources.executableFolder.empty() &&
        isFolder(findEntryIgnoringCase(sources.executableFolder, kDataFolderName)))
        return sources.executableFolder;
    // The fallback is not checked and may not exist yet.
    return sources.xdgDataHome / "cardlinker";
}

ResolvedPath LongPathName(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // When no absolute form can be made, the path is used as given.
    if (ec) absolute = path;
    // canonical needs every component to exist, so a single missing one gives the error.
    const fs::path full = fs::canonical(absolute, ec);
    if (!ec) return {full, {}};
    return {{}, "Path " + absolute.string() + " does not exist!"};
}

} // namespace cl
