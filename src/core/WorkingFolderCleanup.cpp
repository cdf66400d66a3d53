/*
 * Clears the working folders at shutdown. removeFilesIn deletes the top-level entries of one
 * folder that are not folders and that a predicate accepts, and EmptyWorkingFolders calls it with
 * a predicate per folder, choosing between emptying Temp completely and deleting only what the
 * TempFileTracker recorded.
 */
#include "WorkingFolderCleanup.h"

#include "base/Text.h"

#include <functional>

namespace cl {

namespace fs = std::filesystem;

namespace {

void removeFilesIn(const fs::path& folder, const std::function<bool(const fs::path&)>& wanted) {
    std::error_code ec;
    std::vector<fs::path> doomed;
    // An error while opening or advancing the listing ends it early; entries are collected first
    // and removed afterwards, and a link to a folder is treated as a file, so the link is removed,
    // not its target.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) continue;
        if (wanted(it->path())) doomed.push_back(it->path());
    }
    for (const auto& file : doomed)
        fs::remove(file, ec);
}

bool anyFile(const fs::path&) {
    return true;
}

bool isLinkPage(const fs::path& file) {
    return equalsIgnoreCase(file.extension().string(), ".htm");
}

} // namespace

void EmptyWorkingFolders(const DataFolders& folders, TempFileTracker& tempFiles) {
    removeFilesIn(folders.screenDumpFolder, anyFile);
    if (folders.settingsInProgramFolder) {
        removeFilesIn(folders.tempFolder, anyFile);
        tempFiles.clear();
    } else {
        tempFiles.removeTracked();
        std::error_code ec;
        if (folders.tempFolderIsPrivate) fs::remove(folders.tempFolder, ec); // only succeeds when empty
    }
    removeFilesIn(folders.htmlFolder, isLinkPage);
}

} // namespace cl
