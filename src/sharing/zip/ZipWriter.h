#pragma once
// Writes a zip archive from files on disk, through libzip. The archive is completed in a temporary
// file beside the target and renamed into place at the end, so a failure or a cancel leaves
// neither a partial archive nor a changed old one.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cl {

struct ZipInput {
    std::filesystem::path file;
    std::string name; // the entry's name in the archive (UTF-8)
};

struct ZipWriteOptions {
    int level = 0;        // 0: stored; 1 to 9: deflate at that level
    std::string password; // not empty: every entry gets the traditional zip encryption
    // Called with the share of the work done (0 to 1) while the archive is written.
    std::function<void(double)> progress;
    // Asked between pieces of work; true stops the writing and leaves nothing behind.
    std::function<bool()> cancelRequested;
};

enum class ZipWriteStatus { Written, Cancelled, Failed };

struct ZipWriteResult {
    ZipWriteStatus status = ZipWriteStatus::Failed;
    std::string error; // for Failed: what went wrong, with the file concerned
    bool ok() const { return status == ZipWriteStatus::Written; }
};

// Writes `inputs` in their order; file times and permissions as the files have them. An empty list
// fails: an archive without entries is no package.
ZipWriteResult WriteZip(const std::filesystem::path& target, const std::vector<ZipInput>& inputs,
                        const ZipWriteOptions& options);

} // namespace cl
