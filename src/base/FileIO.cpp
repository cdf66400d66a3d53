/*
 * Reads whole files and writes new file content so that a failure before the final rename leaves
 * the target as it was. FileReplacement::prepare writes into an unnamed O_TMPFILE file, which gets
 * a name through /proc/self/fd once it is synced. Where that is refused, it writes into a hidden
 * ".NAME.saving-PID-NUMBER" file beside the target. commit() renames that file over the target and
 * syncs the folder. Hidden files whose writer process no longer runs are deleted at the start of
 * each prepare. NewFileBatch defers the fsync and naming of many new files until a batch is full,
 * and copyRange moves a byte range between descriptors.
 */
#include "FileIO.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace cl {

namespace {

// leftoverPrefix and isReplacementLeftoverOf both build on this tag. If it changes, files already
// on disk with the old tag are no longer recognised or cleaned up.
constexpr std::string_view kLeftoverTag = ".saving-";

// A bare name such as "a.ini" has no parent path, so "." is used; the folder calls would otherwise
// get an empty path.
std::filesystem::path folderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// ".NAME.saving-" for the file NAME.
std::string leftoverPrefix(const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    std::string prefix;
    prefix.reserve(name.size() + kLeftoverTag.size() + 1);
    prefix += '.';
    prefix += name;
    prefix += kLeftoverTag;
    return prefix;
}

// The writer's process id goes into the name, so that a later save can tell whether it is gone.
std::filesystem::path leftoverPath(const std::filesystem::path& target) {
    // Seeded once per process. The random part keeps two saves of one target in the same process
    // apart: for "a.ini" and process 4321 the name is like ".a.ini.saving-4321-123456789", with at
    // most nine random digits.
    static std::mt19937_64 rng{std::random_device{}()};
    std::string name = leftoverPrefix(target);
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(rng() % 1000000000ULL);
    return folderOf(target) / name;
}

// Empty text is no number, so ".a.ini.saving-" or ".a.ini.saving-12-" is not taken as a leftover.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A process counts as gone when its id is not positive or kill with signal 0 reports ESRCH. An
// existing process of another user gives EPERM and counts as running. This process is never gone,
// so its own pending files survive. More than nine digits also keeps std::stol from overflowing.
bool processIsGone(std::string_view digits) {
    if (digits.size() > 9) return true; // no process id is that long
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
    if (pid == ::getpid()) return false;
    return pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH);
}

// A leftover whose writer has died: "PID-NUMBER" with PID no longer running, or the bare "NUMBER"
// of earlier versions, which named their files without the writer.
bool isStaleLeftover(const std::filesystem::path& target, std::string_view name) {
    // Only names matching the full leftover pattern of this target are candidates, so other files
    // in the folder are not deleted.
    if (!isReplacementLeftoverOf(target, name)) return false;
    const std::string_view rest = name.substr(leftoverPrefix(target).size());
    const auto dash = rest.find('-');
    // A name without a writer id is always stale; "PID-NUMBER" is stale only when PID is gone.
    return dash == std::string_view::npos || processIsGone(rest.substr(0, dash));
}

// When the folder cannot be opened, ec is set, the loop runs zero times and nothing is removed.
void removeStaleLeftovers(const std::filesystem::path& target) {
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folderOf(target), ec)) {
        const std::string name = item.path().filename().string();
        if (isStaleLeftover(target, name)) ::unlink(item.path().c_str());
    }
}

// A file without a name in `folder`, or -1 where the file system (or a missing /proc, through
// which it is named later) does not allow one.
int openUnnamed(const std::filesystem::path& folder) {
    // The check is made once per process. Without /proc/self/fd, giveName could not link the file,
    // so the named fallback is used from the start. O_TMPFILE can still fail on file systems
    // without it, also giving -1.
    static const bool canName = ::access("/proc/self/fd", X_OK) == 0;
    if (!canName) return -1;
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
}

// Links the unnamed file through its /proc descriptor entry. linkat fails if the name exists
// already, which NewFileBatch relies on to keep existing files.
bool giveName(int fd, const std::filesystem::path& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// A rename reaches the disk with its folder.
void syncFolder(const std::filesystem::path& folder) {
    // A folder that cannot be opened is not an error: the rename has happened, only its durability
    // is not forced.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// Open failures and read errors (badbit) give nothing; an empty file gives an empty string.
std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

// Short writes advance the pointer and loop, and EINTR repeats the same call. Any other error
// returns false, possibly after part of the data was written.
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

// Reads use the explicit offset `in` (copy_file_range with &in, then pread), so inFd's own
// position is untouched while outFd advances. A negative offset or length fails at once; length 0
// returns true.
bool copyRange(int inFd, long long offset, long long length, int outFd, const CopyProgress& progress) {
    if (offset < 0 || length < 0) return false;
    constexpr long long kPiece = 1 << 20;
    const long long total = length;
    // Reports bytes done: for a 3 MiB copy after one 1 MiB piece, length is 2 MiB and progress
    // hears 1 MiB.
    const auto report = [&] {
        if (progress) progress(total - length);
    };
    loff_t in = offset;
    // The in-kernel copy moves whole pages: from an offset inside a page (an attachment behind the
    // GIF) every page is written in two pieces, and a plain buffered copy is faster.
    const bool pageAligned = offset % 4096 == 0;
    while (pageAligned && length > 0) {
        // Without a callback the whole rest is requested in one call. With one, the copy goes in 1
        // MiB pieces so progress is heard between them.
        const long long want = progress ? std::min(length, kPiece) : length;
        const ssize_t n = ::copy_file_range(inFd, &in, outFd, nullptr, static_cast<size_t>(want), 0);
        if (n > 0) {
            length -= n;
            report();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return false; // the source ended early
        // Any other error leaves the loop with `in` and `length` already counting what was copied,
        // so the pread loop resumes from there.
        break;                    // not supported here: fall back to plain reads
    }
    if (length == 0) return true;
    // The buffer is 1 byte to 1 MiB; a remaining 300 bytes allocate only 300.
    const size_t size = static_cast<size_t>(std::clamp<long long>(length, 1, kPiece));
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    while (length > 0) {
        const size_t want = static_cast<size_t>(std::min<long long>(length, static_cast<long long>(size)));
        const ssize_t n = ::pread(inFd, buffer.get(), want, in);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes read before length is used up means the input ended early.
        if (n <= 0) return false;
        if (!writeAll(outFd, std::string_view(buffer.get(), static_cast<size_t>(n)))) return false;
        in += n;
        length -= n;
        report();
    }
    return true;
}

// Accepts ".NAME.saving-DIGITS" and ".NAME.saving-DIGITS-DIGITS". For "a.ini",
// ".a.ini.saving-12-34" matches, while ".a.ini.saving-12-x" does not.
bool isReplacementLeftoverOf(const std::filesystem::path& target, std::string_view name) {
    const std::string prefix = leftoverPrefix(target);
    if (!name.starts_with(prefix)) return false;
    const std::string_view rest = name.substr(prefix.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos) return allDigits(rest);
    return allDigits(rest.substr(0, dash)) && allDigits(rest.substr(dash + 1));
}

FileReplacement::FileReplacement(std::filesystem::path target, std::filesystem::path prepared)
    : target_(std::move(target)), prepared_(std::move(prepared)) {
}

// std::exchange empties the source's prepared_, so its destructor does not unlink the file this
// object now holds.
FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : target_(std::move(other.target_)), prepared_(std::exchange(other.prepared_, {})) {
}

// The file this object held is unlinked before the other's is taken over, so assigning over a
// pending replacement deletes it.
FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
    if (this != &other) {
        discard();
        target_ = std::move(other.target_);
        prepared_ = std::exchange(other.prepared_, {});
    }
    return *this;
}

FileReplacement::~FileReplacement() {
    discard();
}

// Clearing after the unlink keeps a later call (such as the destructor after a failed commit) from
// unlinking again.
void FileReplacement::discard() {
    if (!prepared_.empty()) ::unlink(prepared_.c_str());
    prepared_.clear();
}

// Steps run in this order: remove stale leftovers, create the file, copy permissions, produce,
// fsync, name, close. On any failure the hidden name, if one exists, is unlinked, so nothing is
// left behind.
std::optional<FileReplacement> FileReplacement::prepare(const std::filesystem::path& target,
                                                        const std::function<bool(int fd)>& produce) {
    removeStaleLeftovers(target);
    const auto name = leftoverPath(target);
    int fd = openUnnamed(folderOf(target));
    const bool unnamed = fd >= 0;
    // O_EXCL refuses an existing name, so a name collision fails rather than writing into another
    // writer's file.
    if (!unnamed) fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return std::nullopt;
    bool named = !unnamed;
    // Keep the permissions of the file being replaced.
    struct stat old {};
    // Only permission bits, including setuid, setgid and sticky, are copied. A missing target
    // leaves 0644 minus the umask.
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    bool ok = produce(fd) && ::fsync(fd) == 0;
    // `named` records whether a name exists that must be unlinked on failure; on the unnamed path
    // it becomes true only if linking worked.
    if (ok && unnamed) ok = named = giveName(fd, name);
    // close runs on every path, and its result counts toward success.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        if (named) ::unlink(name.c_str());
        return std::nullopt;
    }
    return FileReplacement(target, name);
}

// Once committed, discarded or moved from, prepared_ is empty and this returns false. A failed
// rename also deletes the prepared file.
bool FileReplacement::commit() {
    if (prepared_.empty()) return false;
    if (::rename(prepared_.c_str(), target_.c_str()) != 0) {
        discard();
        return false;
    }
    prepared_.clear();
    // The rename has already given the target its new content; syncing the folder makes that
    // rename last through a crash.
    syncFolder(folderOf(target_));
    return true;
}

bool replaceFileAtomically(const std::filesystem::path& target, const std::function<bool(int fd)>& produce) {
    auto replacement = FileReplacement::prepare(target, produce);
    return replacement && replacement->commit();
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view content) {
    return replaceFileAtomically(target, [&](int fd) { return writeAll(fd, content); });
}

// A batch size of 0 is raised to 1, which names each file right after it is added.
NewFileBatch::NewFileBatch(size_t filesPerBatch) : filesPerBatch_(std::max<size_t>(1, filesPerBatch)) {
    pending_.reserve(filesPerBatch_);
}

NewFileBatch::~NewFileBatch() {
    nameAll();
}

bool NewFileBatch::add(const std::filesystem::path& target, std::string_view content) {
    Pending file{target, {}, openUnnamed(folderOf(target))};
    if (file.fd < 0) {
        file.hidden = leftoverPath(target);
        // This is the fallback when no unnamed file is possible; O_EXCL keeps an existing hidden
        // name from being reused.
        file.fd = ::open(file.hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file.fd < 0) return false;
    }
    if (!writeAll(file.fd, content)) {
        ::close(file.fd);
        if (!file.hidden.empty()) ::unlink(file.hidden.c_str());
        return false;
    }
    // The disk starts on it while the next files are made.
    ::sync_file_range(file.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    pending_.push_back(std::move(file));
    // A full batch is named at once, so the number of open descriptors stays at or below
    // filesPerBatch_.
    if (pending_.size() >= filesPerBatch_) nameAll();
    return true;
}

// Each file is synced and then named without replacing an existing target: linkat for unnamed
// files, renameat2 with RENAME_NOREPLACE for hidden ones. On failure a hidden file is unlinked and
// failed_ grows. Each distinct folder of a named file is synced once after the loop.
void NewFileBatch::nameAll() {
    std::vector<std::filesystem::path> folders;
    for (Pending& file : pending_) {
        // Mostly a short wait: the first file's sync takes the others' allocations along.
        bool ok = ::fsync(file.fd) == 0;
        if (ok && file.hidden.empty())
            ok = giveName(file.fd, file.target); // refuses a name that is taken
        else if (ok)
            ok = ::renameat2(AT_FDCWD, file.hidden.c_str(), AT_FDCWD, file.target.c_str(),
                             RENAME_NOREPLACE) == 0;
        if (!ok && !file.hidden.empty()) ::unlink(file.hidden.c_str());
        ::close(file.fd);
        ok ? ++named_ : ++failed_;
        const std::filesystem::path folder = folderOf(file.target);
        if (ok && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    // Failed files have already been closed and counted, so the whole list is dropped.
    pending_.clear();
    for (const std::filesystem::path& folder : folders)
        syncFolder(folder);
}

} // namespace cl
