/*
 * Resolves and creates the program's folders. ResolveFolders finds the program folder and names
 * every folder below it. It then checks whether the program folder can be written: if so, settings
 * and the HTML, Screen Dump and Signature folders stay there; if not, they move to a per-user
 * config folder. CreateWorkingFolders must run afterwards, because it reads
 * settingsInProgramFolder and the paths ResolveFolders set. It picks Temp, creates the missing
 * working folders and reports whether the Cardlinkers and Collections folders exist. Subfolder
 * names match an existing entry of any case.
 */
#include "DataFolders.h"

#include "PathLookup.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace cl {

namespace fs = std::filesystem;

namespace {

// A folder below `parent`, spelled as on disk when it exists in another case.
fs::path subfolder(const fs::path& parent, std::string_view name) {
    return asFolderPath(findEntryIgnoringCase(parent, name));
}

void nameWorkingFolders(DataFolders& f, const fs::path& parent) {
    f.htmlFolder = subfolder(parent, "HTML");
    f.screenDumpFolder = subfolder(parent, "Screen Dump");
    f.signatureFolder = subfolder(parent, "Signature");
}

void nameProgramSubfolders(DataFolders& f) {
    f.DataRoot = subfolder(f.programFolder, "Cardlinkers");
    f.CollectionsRoot = subfolder(f.DataRoot, "Collections");
    f.ChannelsRoot = subfolder(f.DataRoot, "Channels");
    f.programSettingsFolder = subfolder(f.programFolder, "Settings");
    // The working folders are first named below the program folder; ResolveFolders names them
    // again below the settings folder when the program folder cannot be written.
    nameWorkingFolders(f, f.programFolder);
    f.skinsFolder = subfolder(f.programFolder, "Skins");
    f.modulesFolder = subfolder(f.programFolder, "Modules");
    f.passwordsFolder = subfolder(f.programFolder, "Passwords");
    f.helpFolder = subfolder(f.programFolder, "help");
}

bool ensureFolder(const fs::path& folder) {
    std::error_code ec;
    // An existing folder is accepted without trying to create it.
    if (isFolder(folder)) return true;
    fs::create_directory(folder, ec);
    // Success needs both no error and a folder afterwards, so a path held by a plain file fails.
    return !ec && isFolder(folder);
}

// A folder of this run only (mode 0700, unpredictable name), so that fixed temporary file names
// never meet another user's files or links in the shared temporary folder.
std::optional<fs::path> createPrivateTempFolder(const fs::path& systemTempFolder) {
    // mkdtemp replaces the trailing XXXXXX in place, which is why a mutable string is passed.
    std::string pattern = (systemTempFolder / "cardlinker-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    return asFolderPath(pattern);
}

} // namespace

FolderResolution ResolveFolders(const FolderSources& sources) {
    FolderResolution result;
    const ResolvedPath program = LongPathName(ChooseProgramFolder(sources));
    if (!program.ok()) {
        result.error = program.error;
        return result;
    }
    DataFolders& f = result.folders;
    f.programFolder = asFolderPath(program.path);
    nameProgramSubfolders(f);

    // Whether the program folder can be written decides where settings and working folders live.
    f.settingsInProgramFolder = isFolderWritable(f.programFolder);
    if (f.settingsInProgramFolder) {
        f.SettingsFolder = f.programSettingsFolder;
        return result;
    }
    f.SettingsFolder = asFolderPath(sources.xdgConfigHome / kSettingsFolderName);
    std::error_code ec;
    // create_directories also makes missing parents; with an empty XDG config home nothing is
    // created and the error is set.
    if (!sources.xdgConfigHome.empty()) fs::create_directories(f.SettingsFolder, ec);
    if (sources.xdgConfigHome.empty() || !isFolder(f.SettingsFolder))
        result.error = kCannotCreateSettingsFolder;
    // What the program writes while it runs goes where it can be written: in with the settings.
    nameWorkingFolders(f, f.SettingsFolder);
    return result;
}

WorkingFoldersResult CreateWorkingFolders(DataFolders& folders, const fs::path& systemTempFolder) {
    WorkingFoldersResult result;
    auto fail = [&](const fs::path& folder) {
        // The error names the folder with a trailing slash; the lambda returns the result, so
        // callers can return it directly.
        result.error = std::string(kCannotCreate) + asFolderPath(folder).string();
        return result;
    };

    if (folders.settingsInProgramFolder) {
        folders.tempFolder = subfolder(folders.programFolder, "Temp");
        if (!ensureFolder(folders.tempFolder)) return fail(folders.tempFolder);
    } else {
        const auto privateTemp = createPrivateTempFolder(systemTempFolder);
        // The failure names the pattern, because no folder name was produced.
        if (!privateTemp) return fail(systemTempFolder / "cardlinker-XXXXXX");
        folders.tempFolder = *privateTemp;
        folders.tempFolderIsPrivate = true;
    }
    // Creation stops at the first failure, so the error names the earliest folder in this order
    // that could not be made.
    std::vector<const fs::path*> working = {&folders.htmlFolder, &folders.screenDumpFolder};
    // The program's own settings folder is made only where the settings are kept.
    if (folders.settingsInProgramFolder) working.push_back(&folders.programSettingsFolder);
    working.push_back(&folders.signatureFolder);
    for (const fs::path* folder : working)
        if (!ensureFolder(*folder)) return fail(*folder);

    // These two folders are only checked, never created.
    result.cardlinkersFolderPresent = isFolder(folders.DataRoot);
    result.collectionsFolderPresent = isFolder(folders.CollectionsRoot);
    return result;
}

} // namespace cl
