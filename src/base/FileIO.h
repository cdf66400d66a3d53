#pragma once
// Reading whole files, and replacing a file so that a failure at any point leaves the old one as it
// was: the new content is completed in a file beside the target and then renamed over it.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

// The whole content of a file; nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// The new content of a file, complete on disk beside the file it is to replace. While it is being
// written it has no name where the file system allows unnamed files, so a process killed in the
// middle leaves nothing; once complete it has a hidden name beside the target until commit() gives
// it the target's name. Dropped without commit(), it is removed.
class FileReplacement {
public:
    // Lets `produce` fill the new content (given as an open descriptor); nothing when `produce`
    // returns false or the bytes cannot all reach the disk. Leftovers of earlier writers of
    // `target` that were killed meanwhile are removed first.
    static std::optional<FileReplacement> prepare(const std::filesystem::path& target,
                                                  const std::function<bool(int fd)>& produce);

    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&& other) noexcept;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    const std::filesystem::path& target() const { return target_; }
    // Renames the new content over the target.
    bool commit();

private:
    FileReplacement(std::filesystem::path target, std::filesystem::path prepared);
    void discard();

    std::filesystem::path target_;
    std::filesystem::path prepared_; // empty once committed or discarded
};

// Prepares and commits in one step.
bool replaceFileAtomically(const std::filesystem::path& target, const std::function<bool(int fd)>& produce);

// Writes `content` to `target` through a replacement.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// Whether `name` is the hidden name a replacement of `target` had while it waited for its commit.
bool isReplacementLeftoverOf(const std::filesystem::path& target, std::string_view name);

// Writes all of `data` to `fd`, retrying short writes.
bool writeAll(int fd, std::string_view data);

// Told how many of the bytes of a long copy have been copied so far.
using CopyProgress = std::function<void(long long copied)>;

// Copies `length` bytes from `inFd` at `offset` to the current position of `outFd`; `progress`, when
// given, hears after every piece.
bool copyRange(int inFd, long long offset, long long length, int outFd, const CopyProgress& progress = {});

// Many new files at once, each complete on disk before it gets its name (a crash leaves fewer
// files, never a half-written one), with one wait for the disk per batch instead of two per file.
// A name that is taken by the time the batch is named is never replaced.
class NewFileBatch {
public:
    explicit NewFileBatch(size_t filesPerBatch = 64);
    // Names what was added and not yet named.
    ~NewFileBatch();
    NewFileBatch(const NewFileBatch&) = delete;
    NewFileBatch& operator=(const NewFileBatch&) = delete;

    // Writes `content` for `target` (named later); false when it could not be written. Names the
    // batch once it is full.
    bool add(const std::filesystem::path& target, std::string_view content);
    // Brings what was added to the disk and gives it its names.
    void nameAll();

    size_t named() const { return named_; }
    // Written, but their names were taken meanwhile or the disk refused them.
    size_t failed() const { return failed_; }

private:
    struct Pending {
        std::filesystem::path target;
        std::filesystem::path hidden; // empty: the content has no name yet
        int fd = -1;
    };

    size_t filesPerBatch_;
    std::vector<Pending> pending_;
    size_t named_ = 0;
    size_t failed_ = 0;
};

} // namespace cl
