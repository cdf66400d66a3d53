/*
 * Copies a file to a randomly named hidden file in the target folder, then renames it onto the
 * target on commit; the destructor removes a staged file that was never committed. A move clears
 * the source's path, so only one object ever removes a given staged file.
 */
#include "collections/store/StagedCopy.h"

#include <random>
#include <string>

namespace cl {

namespace {

// Hidden, and not "*.gif", so no listing of cardlinkers ever sees it.
std::filesystem::path stagingName(const std::filesystem::path& folder) {
    // One generator, seeded once from random_device, serves every call, so successive names
    // differ.
    static std::mt19937_64 random{std::random_device{}()};
    return folder / (".cardlinker-copy-" + std::to_string(random()) + ".part");
}

} // namespace

std::optional<StagedCopy> StagedCopy::stage(const std::filesystem::path& source,
                                            const std::filesystem::path& folder, std::error_code* error) {
    std::error_code ec;
    const auto staged = stagingName(folder);
    // With copy_options::none, a file already standing under the staging name makes the copy fail
    // rather than be overwritten.
    if (!std::filesystem::copy_file(source, staged, std::filesystem::copy_options::none, ec)) {
        if (error) *error = ec;
        // ec is reused here, but the copy's cause was stored in error first.
        std::filesystem::remove(staged, ec);
        return std::nullopt;
    }
    // The copy keeps the original's date, so sorting by date treats both alike.
    const auto modified = std::filesystem::last_write_time(source, ec);
    // A failure to read or set the time is ignored: the copy still counts as staged.
    if (!ec) std::filesystem::last_write_time(staged, modified, ec);
    return StagedCopy(staged);
}

StagedCopy::StagedCopy(StagedCopy&& other) noexcept : staged_(std::move(other.staged_)) {
    // A cleared path tells the moved-from object's destructor to remove nothing.
    other.staged_.clear();
}

StagedCopy::~StagedCopy() {
    std::error_code ec;
    if (!staged_.empty()) std::filesystem::remove(staged_, ec);
}

bool StagedCopy::commit(const std::filesystem::path& target, std::error_code* error) {
    std::error_code ec;
    // On POSIX, rename replaces an existing target in one step, so the target holds either the old
    // bytes or the complete copy.
    std::filesystem::rename(staged_, target, ec);
    if (error) *error = ec;
    // On failure staged_ is kept, so the destructor removes the copy and the target stays as it
    // was.
    if (ec) return false;
    staged_.clear();
    return true;
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    // Any error, such as a path that does not exist, gives false.
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

} // namespace cl
