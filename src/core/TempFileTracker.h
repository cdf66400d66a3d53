#pragma once
// The files the program itself created in its Temp folder. When Temp lies in the system's temporary
// folder, shutdown deletes these and nothing else.

#include <filesystem>
#include <vector>

namespace cl {

class TempFileTracker {
public:
    // Called right after the program created `file`.
    void track(const std::filesystem::path& file);
    // Called when the program deleted `file` itself.
    void forget(const std::filesystem::path& file);
    bool isTracked(const std::filesystem::path& file) const;
    void clear() { files_.clear(); }
    const std::vector<std::filesystem::path>& files() const { return files_; }

    // Deletes every tracked file that still exists and forgets it; gives back those that stayed.
    std::vector<std::filesystem::path> removeTracked();

private:
    std::vector<std::filesystem::path> files_;
};

} // namespace cl
