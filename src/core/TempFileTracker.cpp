/*
 * Keeps the files the program created, each stored as an absolute, lexically normalised path so
 * that different spellings of one file compare equal and appear once. removeTracked deletes them
 * and keeps only those that could not be removed.
 */
#include "TempFileTracker.h"

#include <algorithm>

namespace cl {

namespace fs = std::filesystem;

namespace {
fs::path normalised(const fs::path& file) {
    return fs::absolute(file).lexically_normal();
}
} // namespace

void TempFileTracker::track(const fs::path& file) {
    if (!isTracked(file)) files_.push_back(normalised(file));
}

void TempFileTracker::forget(const fs::path& file) {
    std::erase(files_, normalised(file));
}

bool TempFileTracker::isTracked(const fs::path& file) const {
    return std::find(files_.begin(), files_.end(), normalised(file)) != files_.end();
}

std::vector<fs::path> TempFileTracker::removeTracked() {
    std::vector<fs::path> stayed;
    for (const auto& file : files_) {
        std::error_code ec;
        fs::remove(file, ec);
        // A file counts as stayed when anything is still there, even a dangling link, because
        // symlink_status does not follow the link.
        if (fs::exists(fs::symlink_status(file, ec))) stayed.push_back(file);
    }
    files_ = stayed;
    return stayed;
}

} // namespace cl
