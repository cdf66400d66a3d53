#include "FileIO.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cl {

namespace {

std::filesystem::path siblingTempPath(const std::filesystem::path& target) {
    static std::mt19937_64 rng{std::random_device{}()};
    return target.parent_path() /
           ("." + target.filename().string() + ".saving-" + std::to_string(rng() % 1000000000ULL));
}

} // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool copyRange(int inFd, long long offset, long long length, int outFd) {
    if (offset < 0 || length < 0) return false;
    loff_t in = offset;
    // The in-kernel copy moves whole pages: from an offset inside a page (an attachment behind the
    // GIF) every page is written in two pieces, and a plain buffered copy is faster.
    const bool pageAligned = offset % 4096 == 0;
    while (pageAligned && length > 0) {
        const ssize_t n = ::copy_file_range(inFd, &in, outFd, nullptr, static_cast<size_t>(length), 0);
        if (n > 0) {
            length -= n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return false; // the source ended early
        break;                    // not supported here: fall back to plain reads
    }
    if (length == 0) return true;
    const size_t size = static_cast<size_t>(std::clamp<long long>(length, 1, 1 << 20));
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    while (length > 0) {
        const size_t want = static_cast<size_t>(std::min<long long>(length, static_cast<long long>(size)));
        const ssize_t n = ::pread(inFd, buffer.get(), want, in);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (!writeAll(outFd, std::string_view(buffer.get(), static_cast<size_t>(n)))) return false;
        in += n;
        length -= n;
    }
    return true;
}

bool replaceFileAtomically(const std::filesystem::path& target, const std::function<bool(int fd)>& produce) {
    const auto temp = siblingTempPath(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Keep the permissions of the file being replaced.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    bool ok = produce(fd);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view content) {
    return replaceFileAtomically(target, [&](int fd) { return writeAll(fd, content); });
}

} // namespace cl
