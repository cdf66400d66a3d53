/*
 * Reads and writes the attachment container that sits behind a cardlinker's GIF part.
 * ReadAttachmentIndex measures the GIF by reading ever larger beginnings of the file. It then
 * looks, without regard to case, for the start and end markers behind the GIF and adds each line
 * between them as a stored item. ExtractAttachment copies one attachment's bytes, either out of
 * the cardlinker or out of a pending entry's disk file. WriteAttachmentContainer works out every
 * offset from the GIF size and the index length before it writes the index, then copies the
 * attachments' bytes in index order.
 */
#include "AttachmentContainer.h"

#include "base/FileIO.h"
#include "base/Text.h"
#include "GifFile.h"
#include "PipeRecord.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace cl {

namespace {

// Owns one POSIX descriptor and closes it on destruction. Copying is deleted so that only one
// owner closes it. The -1 from a failed open is kept and reported as not valid.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

FileDescriptor openForReading(const std::filesystem::path& file) {
    return FileDescriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
}

// Zero-pads to nine digits, so 1234 becomes "000001234". A larger value comes out longer, and
// WriteAttachmentContainer then rejects the save through its head-length check.
std::string padOffset(long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%09lld", value);
    return buffer;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads 32768-byte pieces with pread, starting at `from`. The marker is lowered once and each file
// byte is lowered before comparing, so only ASCII letters ignore case. A read error or end of file
// gives -1. For a 5-character marker, the next piece starts at position + 32764, so the last four
// bytes are read again.
long long findMarker(int fd, std::string_view marker, long long from) {
    if (marker.empty() || from < 0) return -1;
    const std::string wanted = toLowerAscii(marker);
    constexpr size_t kPiece = 32768;
    std::string buffer(kPiece, '\0');
    long long position = from;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer.data(), kPiece, position);
        if (n <= 0) return -1;
        const auto piece = std::string_view(buffer.data(), static_cast<size_t>(n));
        const auto hit = std::search(piece.begin(), piece.end(), wanted.begin(), wanted.end(),
                                     [](char a, char b) { return lowerAscii(a) == b; });
        if (hit != piece.end()) return position + (hit - piece.begin());
        // A short read means the file ended inside this piece, so nothing is left to search.
        if (static_cast<size_t>(n) < kPiece) return -1;
        // Step back so that a marker across two pieces is found.
        position += n - static_cast<long long>(wanted.size()) + 1;
    }
}

// Reads ever larger beginnings of the file until the block walk reaches the trailer; the GIF part
// of a cardlinker is small, its attachments need not be read.
std::optional<long long> findGifEnd(int fd) {
    std::string data;
    size_t wanted = 64 * 1024;
    for (;;) {
        const size_t had = data.size();
        data.resize(wanted);
        // Reads only the part not yet held, at offset `had`. For example, the second round reads
        // bytes 65536 to 131071.
        const ssize_t n = ::pread(fd, data.data() + had, wanted - had, static_cast<off_t>(had));
        if (n < 0) return std::nullopt;
        data.resize(had + static_cast<size_t>(n));
        const GifParseResult walk = measureGif(data);
        if (walk.status == GifParseStatus::Complete) return static_cast<long long>(walk.end);
        // A truncated walk over a full buffer doubles the read (64 KiB, 128 KiB, …). A truncated
        // walk after a short read means the file ends before any trailer.
        if (walk.status != GifParseStatus::Truncated || data.size() < wanted) return std::nullopt;
        wanted *= 2;
    }
}

} // namespace

// Takes the fields by position 1 to 7, the same order in which line() writes them.
AttachmentEntry AttachmentEntry::parse(std::string_view line) {
    AttachmentEntry e;
    e.name = PipeField(line, 1);
    e.flag = PipeField(line, 2);
    e.offset = PipeField(line, 3);
    e.size = PipeField(line, 4);
    e.info = PipeField(line, 5);
    e.storage = PipeField(line, 6);
    e.offsetCopy = PipeField(line, 7);
    return e;
}

// Gives, for example, " a.txt | N | 000000000 | 12 | … | S | 000000000 | ". Nothing is escaped,
// which is why fitsOnALine must hold before a line is stored.
std::string AttachmentEntry::line() const {
    std::string out(1, ' ');
    out += name;
    for (const auto* field : {&flag, &offset, &size, &info, &storage, &offsetCopy}) {
        out += " | ";
        out += *field;
    }
    out += " | ";
    return out;
}

bool AttachmentEntry::fitsOnALine() const {
    for (const auto* field : {&name, &flag, &offset, &size, &info, &storage, &offsetCopy})
        if (field->find_first_of("|\r\n") != std::string::npos) return false;
    return true;
}

// Text that is not a number gives -1, which the callers treat as invalid.
long long AttachmentEntry::offsetValue() const { return parseInteger(offset).value_or(-1); }
long long AttachmentEntry::sizeValue() const { return parseInteger(size).value_or(-1); }
std::string AttachmentEntry::infoText() const { return decodeText(base64Decode(info)); }
void AttachmentEntry::setInfoText(std::string_view text) { info = base64Encode(text); }

std::vector<std::string> AttachmentIndex::lines() const {
    std::vector<std::string> out;
    out.reserve(items_.size());
    for (const auto& item : items_)
        out.push_back(item.line);
    return out;
}

std::optional<size_t> AttachmentIndex::find(std::string_view name) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (entry(i).name == name) return i;
    return std::nullopt;
}

// The size is taken from the file now and the offsets stay "000000000". Storage "D" and the kept
// path mark the entry as pending.
bool AttachmentIndex::addPending(const std::filesystem::path& file, std::string_view infoText) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    const std::string name = file.filename().string();
    if (ec || !IsSafeAttachmentName(name)) return false;
    AttachmentEntry e;
    e.name = name;
    e.size = std::to_string(bytes);
    e.setInfoText(infoText);
    e.storage.assign(1, 'D');
    items_.push_back({e.line(), file.string()});
    return true;
}

bool AttachmentIndex::addStored(std::string line) {
    if (line.find_first_of("\r\n") != std::string::npos) return false;
    items_.push_back({std::move(line), std::string(kStoredPlaceholder)});
    return true;
}

bool AttachmentIndex::rename(size_t i, std::string_view name) {
    if (!IsSafeAttachmentName(name)) return false;
    AttachmentEntry e = entry(i);
    e.name = name;
    return setEntry(i, e);
}

bool AttachmentIndex::setEntry(size_t i, const AttachmentEntry& e) {
    if (!e.fitsOnALine()) return false;
    items_[i].line = e.line();
    return true;
}

// `to` is an index into the list after the erase, so the item ends up exactly at `to`. Both
// indices must be below size().
void AttachmentIndex::move(size_t from, size_t to) {
    if (from == to) return;
    Item item = std::move(items_[from]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
}

void AttachmentIndex::remove(size_t i) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

// Negative or unreadable sizes count as 0. Each term and the running total stay at most max/2, so
// their sum cannot overflow.
long long AttachmentIndex::totalSize() const {
    long long total = 0;
    // Saturates: sizes read from a hand-made file may add up past any disk.
    constexpr long long kCap = std::numeric_limits<long long>::max() / 2;
    for (size_t i = 0; i < items_.size(); ++i)
        total = std::min(kCap, total + std::min(kCap, std::max(0LL, entry(i).sizeValue())));
    return total;
}

bool IsSafeAttachmentName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length of 6 puts the NUL character into the set; a plain literal would end the
    // set before it.
    return name.find_first_of(std::string_view("/\\|\r\n\0", 6)) == std::string_view::npos;
}

long long FindMarker(const std::filesystem::path& file, std::string_view marker, long long from) {
    const FileDescriptor fd = openForReading(file);
    return fd.valid() ? findMarker(fd.get(), marker, from) : -1;
}

std::optional<long long> FindGifEnd(const std::filesystem::path& file) {
    const FileDescriptor fd = openForReading(file);
    return fd.valid() ? findGifEnd(fd.get()) : std::nullopt;
}

AttachmentIndex ReadAttachmentIndex(const std::filesystem::path& file) {
    AttachmentIndex index;
    const FileDescriptor fd = openForReading(file);
    if (!fd.valid()) return index;
    const auto gifEnd = findGifEnd(fd.get());
    if (!gifEnd) return index;
    // The search starts at the GIF's end. Every failure below returns the empty index.
    const long long start = findMarker(fd.get(), kStartMarker, *gifEnd);
    // A marker before offset 95 lies inside any GIF header and does not count.
    if (start < 0 || start + 5 <= 99) return index;
    // The end marker is searched for just past the start marker's five characters. The text read
    // in between excludes both markers.
    const long long end = findMarker(fd.get(), kEndMarker, start + 5);
    if (end < 0) return index;
    std::string text(static_cast<size_t>(end - start - 5), '\0');
    if (::pread(fd.get(), text.data(), text.size(), start + 5) != static_cast<ssize_t>(text.size()))
        return index;
    for (auto& line : splitLines(text))
        index.addStored(std::move(line));
    return index;
}

bool ExtractAttachment(const std::filesystem::path& file, const AttachmentIndex& index, size_t entryIndex,
                       const std::filesystem::path& target) {
    if (entryIndex >= index.size()) return false;
    const AttachmentEntry e = index.entry(entryIndex);
    const bool pending = index.isPending(entryIndex);
    const FileDescriptor in =
        openForReading(pending ? std::filesystem::path(index.diskPath(entryIndex)) : file);
    if (!in.valid()) return false;
    long long offset = 0;
    long long length = 0;
    if (pending) {
        struct stat st {};
        if (::fstat(in.get(), &st) != 0) return false;
        length = st.st_size;
    } else {
        offset = e.offsetValue();
        length = e.sizeValue();
        struct stat st {};
        // Compares length against size minus offset rather than adding offset and length, so large
        // values cannot overflow.
        if (offset < 0 || length < 0 || ::fstat(in.get(), &st) != 0 || offset > st.st_size ||
            length > st.st_size - offset)
            return false;
    }
    const FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out.valid()) return false;
    // On a failed copy the partial target is unlinked, so no incomplete file is left behind.
    if (!copyRange(in.get(), offset, length, out.get())) {
        ::unlink(target.c_str());
        return false;
    }
    return true;
}

bool WriteAttachmentContainer(int outFd, long long gifSize, const std::filesystem::path& sourceFile,
                              AttachmentIndex& index, const CopyProgress& progress) {
    // Each line is counted with its CR LF, and 10 covers the two 5-character markers. For example,
    // a 1000-byte GIF with one 60-byte line puts the first attachment at 1000 + 62 + 10 = 1072.
    long long indexLength = 0;
    for (size_t i = 0; i < index.size(); ++i)
        indexLength += static_cast<long long>(index.line(i).size()) + 2;
    long long pos = gifSize + indexLength + 10;

    // The new index is built apart, and `index` is replaced only after everything is written, so a
    // failed save leaves it as it was.
    AttachmentIndex updated;
    std::vector<long long> sizes;
    for (size_t i = 0; i < index.size(); ++i) {
        AttachmentEntry e = index.entry(i);
        if (index.isPending(i)) {
            // The file may have changed since it was added: store what it holds now.
            std::error_code ec;
            const auto bytes = std::filesystem::file_size(index.diskPath(i), ec);
            if (ec) return false;
            e.size = std::to_string(bytes);
        }
        e.storage.assign(1, 'S');
        // Sizes that add up past any file end the save instead of overflowing the offsets.
        const long long size = e.sizeValue();
        if (size < 0 || size > std::numeric_limits<long long>::max() - pos) return false;
        e.offset = e.offsetCopy = padOffset(pos);
        pos += size;
        // The sizes written into the index are kept, so each copy moves exactly that many bytes.
        sizes.push_back(size);
        if (!updated.addStored(e.line())) return false;
    }

    std::string head(kStartMarker);
    for (size_t i = 0; i < updated.size(); ++i) {
        head += updated.line(i);
        head += "\r\n";
    }
    head += kEndMarker;
    // An offset of more than nine digits would move every offset behind it: the file is too large.
    if (static_cast<long long>(head.size()) != indexLength + 10) return false;
    if (!writeAll(outFd, head)) return false;

    const FileDescriptor source = openForReading(sourceFile);
    long long written = 0;
    if (progress) progress(written);
    for (size_t i = 0; i < index.size(); ++i) {
        // Each entry's progress is offset by the bytes already written, giving a running total.
        // Without a progress callback, the empty one is passed on.
        const CopyProgress step = [&](long long copied) { progress(written + copied); };
        const CopyProgress& report = progress ? step : progress;
        bool ok;
        if (index.isPending(i)) {
            const FileDescriptor in = openForReading(index.diskPath(i));
            ok = in.valid() && copyRange(in.get(), 0, sizes[i], outFd, report);
        } else {
            // Stored entries are read at their old offsets from `index`, not at the new offsets in
            // `updated`.
            ok = source.valid() &&
                 copyRange(source.get(), index.entry(i).offsetValue(), sizes[i], outFd, report);
        }
        if (!ok) return false;
        written += sizes[i];
    }
    index = std::move(updated);
    return true;
}

bool CheckAttachmentSpace(const AttachmentIndex& index, const std::filesystem::path& tempFolder) {
    std::error_code ec;
    const auto info = std::filesystem::space(tempFolder, ec);
    // A failed query, or 0 bytes available, lets the save go ahead.
    if (ec || info.available == 0) return true;
    return static_cast<long long>(info.available) >= index.totalSize() + 100000;
}

} // namespace cl
