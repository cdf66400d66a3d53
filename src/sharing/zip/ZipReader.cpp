/*
 * Opens a zip archive read-only through libzip and streams single entries out of it. `open` makes
 * a reader only when libzip accepts the file, and the constructor then reads each entry's metadata
 * into `entries_` once. `copyTo` reads one entry in blocks and turns cancellation, size limits and
 * libzip errors into a `ZipReadStatus`. `extractTo` wraps `copyTo`: it creates the target, sets
 * its time and removes it again on any result but `Read`. The archive is discarded on destruction
 * and never written.
 */
#include "ZipReader.h"

#include "base/FileIO.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cl {

namespace {

// Size of the one read buffer that `copyTo` allocates per call.
constexpr size_t kBlock = 1 << 16;

bool isSymlink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    // On archives made on Unix, the upper 16 bits of the external attributes hold the file mode.
    // Entries from other systems, or whose attributes cannot be read, count as no link.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Only the two password errors become `WrongPassword`; every other code, a checksum error
// included, is `Damaged` here.
ZipReadStatus statusOf(int zipError) {
    switch (zipError) {
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
        return ZipReadStatus::WrongPassword;
    default:
        return ZipReadStatus::Damaged;
    }
}

// Lets `unique_ptr` close the opened entry on each return path of `copyTo`.
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

std::unique_ptr<ZipReader> ZipReader::open(const std::filesystem::path& file, std::string* error) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) {
        if (error) {
            zip_error_t e;
            zip_error_init_with_code(&e, code);
            *error = zip_error_strerror(&e);
            zip_error_fini(&e);
        }
        return nullptr;
    }
    // The constructor is private, so a reader only ever exists with an archive that opened.
    return std::unique_ptr<ZipReader>(new ZipReader(archive));
}

ZipReader::ZipReader(zip_t* archive) : archive_(archive) {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        // Entries libzip cannot stat are skipped, so positions in `entries_` need not match libzip
        // indices; that is why `index` is kept.
        if (zip_stat_index(archive_, index, ZIP_FL_ENC_GUESS, &st) != 0) continue;
        ZipEntryInfo entry;
        entry.index = index;
        entry.name = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : "";
        // An unknown size stays 0, so `copyTo` answers `TooLarge` to the first byte of such an
        // entry.
        entry.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        entry.modified = (st.valid & ZIP_STAT_MTIME) ? static_cast<int64_t>(st.mtime) : 0;
        entry.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        entry.folder = !entry.name.empty() && entry.name.back() == '/';
        entry.symlink = isSymlink(archive_, index);
        entries_.push_back(std::move(entry));
    }
}

ZipReader::~ZipReader() {
    // `zip_discard` frees the archive without writing anything back.
    zip_discard(archive_);
}

ZipReadStatus ZipReader::copyTo(const ZipEntryInfo& entry, int fd, const std::string& password,
                                uint64_t maxBytes, uint64_t& copied,
                                const std::function<bool()>& cancelRequested) const {
    // The declared size is refused before the entry is even opened.
    if (entry.size > maxBytes) return ZipReadStatus::TooLarge;
    if (entry.encrypted && password.empty()) return ZipReadStatus::WrongPassword;
    std::unique_ptr<zip_file_t, FileCloser> file(
        zip_fopen_index_encrypted(archive_, entry.index, 0, entry.encrypted ? password.c_str() : nullptr));
    if (!file) return statusOf(zip_error_code_zip(zip_get_error(archive_)));

    std::string buffer(kBlock, '\0');
    uint64_t written = 0;
    for (;;) {
        if (cancelRequested && cancelRequested()) return ZipReadStatus::Cancelled;
        const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
        if (n < 0) {
            // A wrong password passes the one-byte check now and then; the checksum then fails.
            const int code = zip_error_code_zip(zip_file_get_error(file.get()));
            return entry.encrypted && code == ZIP_ER_CRC ? ZipReadStatus::WrongPassword : statusOf(code);
        }
        if (n == 0) break;
        // For example, with a declared size of 100000, the first 65536 bytes are written, and the
        // second block brings the total to 131072, which returns `TooLarge` before that block is
        // written.
        written += static_cast<uint64_t>(n);
        // Never trust the declared size alone: the data may hold more than the directory says.
        if (written > entry.size || written > maxBytes) return ZipReadStatus::TooLarge;
        if (!writeAll(fd, std::string_view(buffer.data(), static_cast<size_t>(n))))
            return ZipReadStatus::WriteFailed;
        // `copied` is added to and never reset, so a caller can sum it over several entries; it
        // counts only bytes already written.
        copied += static_cast<uint64_t>(n);
    }
    // A stream that ends short of the declared size counts as damaged.
    return written == entry.size ? ZipReadStatus::Read : ZipReadStatus::Damaged;
}

ZipReadStatus ZipReader::extractTo(const ZipEntryInfo& entry, const std::filesystem::path& target,
                                   const std::string& password, uint64_t maxBytes, uint64_t& copied,
                                   const std::function<bool()>& cancelRequested) const {
    // `O_EXCL` makes the open fail when the target exists, so no file is ever replaced.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return ZipReadStatus::WriteFailed;
    ZipReadStatus status = copyTo(entry, fd, password, maxBytes, copied, cancelRequested);
    if (status == ZipReadStatus::Read && entry.modified > 0) {
        // `UTIME_OMIT` leaves the access time alone; only the modification time is set, and a
        // failure there is ignored.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {entry.modified, 0}};
        ::futimens(fd, times);
    }
    // A failing close spoils a success; an earlier failure status is kept as it is.
    if (::close(fd) != 0 && status == ZipReadStatus::Read) status = ZipReadStatus::WriteFailed;
    // Any result but `Read`, `Cancelled` included, removes the partly written file.
    if (status != ZipReadStatus::Read) ::unlink(target.c_str());
    return status;
}

} // namespace cl
