#pragma once
// A file copy that never leaves a partial file under a cardlinker's name and never harms the file
// it replaces until the copy is complete: the bytes go to a hidden file in the target folder first,
// which a rename then puts in place.

#include <filesystem>
#include <optional>

namespace cl {

class StagedCopy {
public:
    // Copies `source` beside the target, keeping its modification time; nothing when that fails,
    // with the cause in `error` when given.
    static std::optional<StagedCopy> stage(const std::filesystem::path& source,
                                           const std::filesystem::path& folder, std::error_code* error = nullptr);

    StagedCopy(StagedCopy&& other) noexcept;
    StagedCopy& operator=(StagedCopy&&) = delete;
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;
    // Removes the staged file unless it was committed.
    ~StagedCopy();

    // Renames the staged file to `target`, replacing whatever stands there.
    bool commit(const std::filesystem::path& target, std::error_code* error = nullptr);

private:
    explicit StagedCopy(std::filesystem::path staged) : staged_(std::move(staged)) {}
    std::filesystem::path staged_;
};

// True when both paths name the same existing file.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace cl
