/*
 * Path helpers that tolerate names spelled in another case on disk and test folders for real
 * writability. Look-ups step one component at a time, preferring an exact spelling before scanning
 * the folder.
 */
#include "PathLookup.h"

#include "base/Text.h"

#include <algorithm>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cl {

namespace fs = std::filesystem;

fs::path asFolderPath(const fs::path& folder) {
    std::string text = folder.string();
    // Trims trailing slashes but never the last character: "/" stays "/", "a//" becomes "a/", and
    // an empty path becomes "/".
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

fs::path findEntryIgnoringCase(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    const fs::path exact = folder / name;
    // symlink_status makes a dangling symbolic link still count as the exact match.
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    // The first case-insensitive match in directory order wins when several names differ only by
    // case.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (equalsIgnoreCase(it->path().filename().string(), name)) return it->path();
    return exact;
}

std::optional<fs::path> resolveIgnoringCase(const fs::path& base, const fs::path& relative) {
    fs::path current = base;
    for (const auto& component : relative) {
        const std::string name = component.string();
        if (name.empty() || name == ".") continue;
        // ".." is appended as it is, not matched against folder entries.
        current = name == ".." ? current / ".." : findEntryIgnoringCase(current, name);
        std::error_code ec;
        // Checked after each step, so a missing middle component ends the walk at once.
        if (!fs::exists(current, ec)) return std::nullopt;
    }
    return current;
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

namespace {

bool permissionBitsAllowWriting(const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    // For the superuser access() would report writable whatever the bits say, so the owner's write
    // bit is tested instead.
    if (::geteuid() == 0) return (info.st_mode & S_IWUSR) != 0;
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool probeFileCanBeCreated(const fs::path& folder) {
    static std::mt19937_64 rng{std::random_device{}()};
    const fs::path probe = folder / (".cardlinker-write-test-" + std::to_string(rng()));
    // O_EXCL fails rather than reuse an existing file, and O_NOFOLLOW refuses a link at that name.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace

bool isFolderWritable(const fs::path& folder) {
    // The probe file is only tried once the bits allow writing.
    return permissionBitsAllowWriting(folder) && probeFileCanBeCreated(folder);
}

namespace {
std::vector<fs::path> componentsOf(const fs::path& path) {
    std::vector<fs::path> parts;
    // lexically_normal drops "." and folds "a/.."; "/x/./y/" yields "/", "x", "y", "", and the
    // empty part is left out.
    for (const auto& part : path.lexically_normal())
        if (!part.empty()) parts.push_back(part); // the empty part stands for a trailing "/"
    return parts;
}
} // namespace

bool isInsideFolder(const fs::path& path, const fs::path& folder) {
    const auto inner = componentsOf(path);
    const auto outer = componentsOf(folder);
    // Compares whole components, so "/data/abc" is not inside "/data/ab"; no links are followed,
    // and a relative path never lies inside an absolute folder.
    return inner.size() >= outer.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

} // namespace cl
