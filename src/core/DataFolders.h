#pragma once
// The data folders: found once at start (ResolveFolders, during the settings load), the working
// folders created when missing (CreateWorkingFolders, when the BrowserWindow is created), and then
// shared by every part of the program. Every folder path is absolute and ends with "/".

#include "ProgramFolder.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace cl {

inline constexpr std::string_view kSettingsFolderName = "Cardlinker settings";
inline constexpr std::string_view kCannotCreateSettingsFolder = "Cannot create Cardlinker settings folder";
inline constexpr std::string_view kCannotCreate = "Cannot create ";
inline constexpr std::string_view kMissingFoldersMessage =
    "Sorry, but either the Cardlinkers or Collections folder is missing. Please check that you have all "
    "the correct folders in place before trying to run again!\n\r\n\rShutting down Cardlinker...";

struct DataFolders {
    std::filesystem::path programFolder;
    std::filesystem::path DataRoot;        // programFolder + "Cardlinkers/"
    std::filesystem::path CollectionsRoot; // DataRoot + "Collections/"
    std::filesystem::path ChannelsRoot;    // DataRoot + "Channels/"
    std::filesystem::path SettingsFolder;  // programSettingsFolder, or the per-user one
    std::filesystem::path programSettingsFolder;
    std::filesystem::path tempFolder; // set by CreateWorkingFolders
    // The working folders: below the program folder, or below the SettingsFolder when the settings
    // had to leave the program folder.
    std::filesystem::path htmlFolder;
    std::filesystem::path screenDumpFolder;
    std::filesystem::path signatureFolder;
    std::filesystem::path skinsFolder;
    std::filesystem::path modulesFolder;
    std::filesystem::path passwordsFolder;
    std::filesystem::path helpFolder;
    // The SettingsFolder is the program folder's "Settings/"; then Temp is the program's own too.
    bool settingsInProgramFolder = false;
    // Temp is a folder of this run inside the system's temporary folder (see CreateWorkingFolders).
    bool tempFolderIsPrivate = false;
};

struct FolderResolution {
    DataFolders folders;
    std::string error; // empty on success; otherwise the text to show before ending
    bool ok() const { return error.empty(); }
};

// Finds the program folder and names every folder below it. When the program folder cannot be
// written, the SettingsFolder is "Cardlinker settings/" in the XDG config folder, created here, and
// the HTML, Screen Dump and Signature folders are named below it.
FolderResolution ResolveFolders(const FolderSources& sources);

struct WorkingFoldersResult {
    std::string error; // "Cannot create " + the folder's path; empty on success
    bool cardlinkersFolderPresent = false;
    bool collectionsFolderPresent = false;

    bool ok() const { return error.empty(); }
    // The start must then show kMissingFoldersMessage and end; neither folder is ever created.
    bool dataFoldersMissing() const { return !cardlinkersFolderPresent || !collectionsFolderPresent; }
};

// Sets the Temp folder and creates Temp, HTML, Screen Dump, the program settings folder and
// Signature when missing, in that order, stopping at the first that cannot be created; then records
// whether DataRoot and the CollectionsRoot exist. When the settings are not in the program folder,
// nothing is created there: Temp is a private folder of this run inside the system's temporary
// folder, and the other working folders are those inside the SettingsFolder.
WorkingFoldersResult CreateWorkingFolders(DataFolders& folders,
                                          const std::filesystem::path& systemTempFolder);

} // namespace cl
