/*
 * Moves one attachment row's bytes out of a cardlinker, either into a file or into a QByteArray.
 * Both paths first ask the source whether the row may leave. placeOf then locates the bytes: a
 * pending row is a whole file on disk, and a stored row is a range of the cardlinker file.
 * ReadOnlyFile closes the descriptor on every return path.
 */
#include "AttachmentCopy.h"

#include "ViewerMessages.h"

#include "base/FileIO.h"
#include "core/startup/ProcessMessages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cl {

namespace fs = std::filesystem;

namespace {

// Owns a read-only descriptor; a failed open leaves fd_ negative, which callers test.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const fs::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Where the row's bytes are: the cardlinker at the entry's offset, or the whole file a pending
// entry names.
struct DataPlace {
    fs::path file;
    long long offset = 0;
    long long length = 0;
};

DataPlace placeOf(const AttachmentSource& source, size_t row) {
    const AttachmentIndex& index = source.index();
    // A pending row's bytes are the whole file at diskPath, starting at offset 0.
    if (index.isPending(row)) {
        std::error_code ec;
        const fs::path disk = index.diskPath(row);
        return {disk, 0, static_cast<long long>(fs::file_size(disk, ec))};
    }
    const AttachmentEntry e = index.entry(row);
    return {source.file(), e.offsetValue(), e.sizeValue()};
}

} // namespace

CopyOutcome CopyAttachmentOut(const AttachmentSource& source, size_t row, const fs::path& target) {
    if (auto refused = source.refusal(row)) return {false, *refused};
    const DataPlace place = placeOf(source, row);
    const ReadOnlyFile in(place.file);
    if (in.fd() < 0) return {false, viewertext::unreadable(source.storedName(row))};
    // The lambda writes into the new file's descriptor, and its result tells replaceFileAtomically
    // whether the copy is complete.
    const bool written = replaceFileAtomically(target, [&](int out) {
        // A file this replaces may have been executable; the copy never is.
        struct stat st {};
        // Masking with 0666 clears every execute bit as well as setuid, setgid and sticky, so 0755
        // becomes 0644.
        if (::fstat(out, &st) == 0) ::fchmod(out, st.st_mode & 0666);
        return copyRange(in.fd(), place.offset, place.length, out);
    });
    if (!written) return {false, viewertext::cannotWrite(QString::fromStdString(target.string()))};
    return {true, {}};
}

CopyOutcome ReadAttachmentBytes(const AttachmentSource& source, size_t row, QByteArray& bytes) {
    if (auto refused = source.refusal(row)) return {false, *refused};
    const DataPlace place = placeOf(source, row);
    const ReadOnlyFile in(place.file);
    // The buffer is sized to the full length up front; pread runs in a loop because one call may
    // return fewer bytes than asked.
    bytes = QByteArray(static_cast<qsizetype>(place.length), Qt::Uninitialized);
    long long done = 0;
    while (in.fd() >= 0 && done < place.length) {
        const ssize_t n = ::pread(in.fd(), bytes.data() + done, static_cast<size_t>(place.length - done),
                                  static_cast<off_t>(place.offset + done));
        // n <= 0 covers both end of file and a read error. A file that could not be opened skips
        // the loop entirely.
        if (n <= 0) break;
        done += n;
    }
    // Any short read empties the bytes, so the caller never receives a partial attachment.
    if (done < place.length) {
        bytes.clear();
        return {false, viewertext::unreadable(source.storedName(row))};
    }
    return {true, {}};
}

void RemoveExtractedCopy(const fs::path& file) {
    constexpr int kTries = 20;
    std::error_code ec;
    // symlink_status tests the entry itself, so a dangling link still counts as present. There are
    // at most 20 tries with ProcessMessagesFor(0, 100) between them, and the file may still exist
    // afterwards.
    for (int tries = 0; fs::exists(fs::symlink_status(file, ec)) && tries < kTries; ++tries) {
        if (fs::remove(file, ec)) break;
        ProcessMessagesFor(0, 100);
    }
}

} // namespace cl
