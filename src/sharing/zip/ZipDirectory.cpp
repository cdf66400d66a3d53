/*
 * Parses a zip archive's end record and central directory with pread on a descriptor, and can
 * rewrite them. readDirectory finds the end record in the file's last 65557 bytes (the record plus
 * the longest comment) and takes the count, size and offset from it. It requires the directory to
 * end exactly at the end record, walks every central header, and checks the signature at the
 * lowest local offset. WriteZipBehindPrefix adds the prefix length to every local offset and to
 * the directory offset in that parsed copy, then writes the prefix, the entries, the directory and
 * the end record in that order.
 */
#include "ZipDirectory.h"

#include "base/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace cl {

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kMaxComment = 0xFFFF;
constexpr uint64_t kNeeds64 = 0xFFFFFFFF;

// Little-endian, as zip stores integers: bytes 0x34,0x12 give 0x1234. Callers keep the bytes read
// inside data.
uint16_t get16(std::string_view data, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1]) << 8);
}
uint32_t get32(std::string_view data, size_t at) {
    return static_cast<uint32_t>(get16(data, at)) | static_cast<uint32_t>(get16(data, at + 2)) << 16;
}
void put32(std::string& data, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        data[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// pread may return fewer bytes than asked, hence the loop; a zero or negative result gives nothing
// rather than a partly filled buffer.
std::optional<std::string> readAt(int fd, uint64_t offset, uint64_t length) {
    std::string data(static_cast<size_t>(length), '\0');
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n =
            ::pread(fd, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
        if (n <= 0) return std::nullopt;
        done += static_cast<size_t>(n);
    }
    return data;
}

// A failed fstat gives size 0, so readDirectory reads an empty tail and finds no end record.
uint64_t sizeOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// The end record nearest the end whose comment reaches exactly to the end of the file.
std::optional<uint64_t> findEndRecord(std::string_view tail, uint64_t tailOffset) {
    if (tail.size() < kEndRecordSize) return std::nullopt;
    // Scans backward from the last place a 22-byte record fits, so the record nearest the end
    // wins. A signature is accepted only if its comment length (at offset 20) reaches exactly to
    // the end; in a 30-byte tail, a record at 0 needs a comment length of 8.
    for (size_t at = tail.size() - kEndRecordSize + 1; at-- > 0;) {
        if (get32(tail, at) != kEndSignature) continue;
        if (at + kEndRecordSize + get16(tail, at + 20) == tail.size()) return tailOffset + at;
    }
    return std::nullopt;
}

// Calls `visit` with the position of every central header's local offset field; false when the
// directory does not hold `count` well-formed headers.
template <typename Visit> bool forEachCentralHeader(std::string_view directory, uint64_t count, Visit visit) {
    size_t at = 0;
    for (uint64_t i = 0; i < count; ++i) {
        if (at + kCentralHeaderSize > directory.size() || get32(directory, at) != kCentralSignature)
            return false;
        // Each header is 46 fixed bytes plus the name, extra and comment lengths stored at offsets
        // 28, 30 and 32; the local offset field is at 42.
        const size_t length = kCentralHeaderSize + get16(directory, at + 28) + get16(directory, at + 30) +
                              get16(directory, at + 32);
        if (at + length > directory.size()) return false;
        if (!visit(at + 42)) return false;
        at += length;
    }
    // Bytes left over after count headers also make the directory malformed.
    return at == directory.size();
}

struct Directory {
    ZipDirectoryInfo info;
    std::string central;
    std::string end; // the end record and its comment
};

std::optional<Directory> readDirectory(int fd, uint64_t fileSize) {
    const uint64_t tailLength = std::min<uint64_t>(fileSize, kEndRecordSize + kMaxComment);
    const auto tail = readAt(fd, fileSize - tailLength, tailLength);
    if (!tail) return std::nullopt;
    const auto endOffset = findEndRecord(*tail, fileSize - tailLength);
    if (!endOffset) return std::nullopt;

    Directory d;
    d.end = tail->substr(static_cast<size_t>(*endOffset - (fileSize - tailLength)));
    ZipDirectoryInfo& info = d.info;
    info.endRecordOffset = *endOffset;
    info.entryCount = get16(d.end, 10);
    info.directorySize = get32(d.end, 12);
    info.directoryOffset = get32(d.end, 16);
    // Multi-disk archives and the 64-bit forms are not ours.
    if (get16(d.end, 4) != 0 || get16(d.end, 6) != 0 || info.entryCount == 0xFFFF ||
        info.directorySize == kNeeds64 || info.directoryOffset == kNeeds64 || info.entryCount == 0)
        return std::nullopt;
    // The directory must end exactly where the end record starts, which also refuses an archive
    // behind a prefix whose offsets were left unchanged.
    if (info.directoryOffset + info.directorySize != info.endRecordOffset) return std::nullopt;

    auto central = readAt(fd, info.directoryOffset, info.directorySize);
    if (!central) return std::nullopt;
    d.central = std::move(*central);
    // Starts at the maximum so that the first header's offset always replaces it.
    info.firstEntryOffset = std::numeric_limits<uint64_t>::max();
    const bool wellFormed = forEachCentralHeader(d.central, info.entryCount, [&](size_t field) {
        const uint64_t offset = get32(d.central, field);
        info.firstEntryOffset = std::min(info.firstEntryOffset, offset);
        // Every local header must lie before the central directory and must not use the 64-bit
        // marker.
        return offset != kNeeds64 && offset < info.directoryOffset;
    });
    if (!wellFormed) return std::nullopt;
    const auto local = readAt(fd, info.firstEntryOffset, 4);
    if (!local || get32(*local, 0) != kLocalSignature) return std::nullopt;
    return d;
}

class Fd {
public:
    // A failed open leaves fd_ negative, which the callers test before any read.
    explicit Fd(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<ZipDirectoryInfo> ReadZipDirectory(int fd, uint64_t fileSize) {
    auto directory = readDirectory(fd, fileSize);
    if (!directory) return std::nullopt;
    return directory->info;
}

std::optional<ZipDirectoryInfo> ReadZipDirectory(const std::filesystem::path& file) {
    const Fd fd(file);
    if (fd.get() < 0) return std::nullopt;
    return ReadZipDirectory(fd.get(), sizeOf(fd.get()));
}

bool WriteZipBehindPrefix(int outFd, std::string_view prefix, const std::filesystem::path& zipFile,
                          std::string& error) {
    const Fd in(zipFile);
    auto directory = in.get() < 0 ? std::nullopt : readDirectory(in.get(), sizeOf(in.get()));
    // Only an archive whose first entry starts at offset 0 is accepted; a missing file or an
    // unreadable directory gets the same message.
    if (!directory || directory->info.firstEntryOffset != 0) {
        error = zipFile.string() + ": not a zip archive that can be placed behind the installer";
        return false;
    }
    const uint64_t shift = prefix.size();
    const uint64_t newDirectoryOffset = directory->info.directoryOffset + shift;
    // Local offsets lie below the old directory offset, so if this fits in 32 bits they fit too; a
    // 1000-byte prefix moves a directory at 5000 to 6000.
    if (newDirectoryOffset >= kNeeds64) {
        error = zipFile.string() + ": the package is too large for an installer";
        return false;
    }
    // The headers were checked in readDirectory, so this walk over the loaded copy runs to the
    // end.
    forEachCentralHeader(directory->central, directory->info.entryCount, [&](size_t field) {
        put32(directory->central, field, static_cast<uint32_t>(get32(directory->central, field) + shift));
        return true;
    });
    // Offset 16 of the end record holds the directory offset; the count and size stay as they
    // were.
    put32(directory->end, 16, static_cast<uint32_t>(newDirectoryOffset));

    const bool written =
        writeAll(outFd, prefix) &&
        copyRange(in.get(), 0, static_cast<long long>(directory->info.directoryOffset), outFd) &&
        writeAll(outFd, directory->central) && writeAll(outFd, directory->end);
    if (!written) error = "cannot write the installer";
    return written;
}

} // namespace cl
