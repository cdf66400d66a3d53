#include "AttachmentContainer.h"

#include "PipeRecord.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace cl {

namespace {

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

std::string padOffset(long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%09lld", value);
    return buffer;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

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

std::string AttachmentEntry::line() const {
    std::string out = " " + name;
    for (const auto* field : {&flag, &offset, &size, &info, &storage, &offsetCopy}) {
        out += " | ";
        out += *field;
    }
    out += " | ";
    return out;
}

long long AttachmentEntry::offsetValue() const { return parseInteger(offset).value_or(-1); }
long long AttachmentEntry::sizeValue() const { return parseInteger(size).value_or(-1); }
std::string AttachmentEntry::infoText() const { return decodeText(base64Decode(info)); }
void AttachmentEntry::setInfoText(std::string_view text) { info = base64Encode(text); }

std::optional<size_t> AttachmentIndex::find(std::string_view name) const {
    for (size_t i = 0; i < lines.size(); ++i)
        if (entry(i).name == name) return i;
    return std::nullopt;
}

bool AttachmentIndex::addPending(const std::filesystem::path& file, std::string_view infoText) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    const std::string name = file.filename().string();
    if (ec || !IsSafeAttachmentName(name)) return false;
    AttachmentEntry e;
    e.name = name;
    e.size = std::to_string(bytes);
    e.setInfoText(infoText);
    e.storage = "D";
    lines.push_back(e.line());
    diskPaths.push_back(file.string());
    return true;
}

void AttachmentIndex::remove(size_t i) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    diskPaths.erase(diskPaths.begin() + static_cast<std::ptrdiff_t>(i));
}

long long AttachmentIndex::totalSize() const {
    long long total = 0;
    // Saturates: sizes read from a hand-made file may add up past any disk.
    constexpr long long kCap = std::numeric_limits<long long>::max() / 2;
    for (size_t i = 0; i < lines.size(); ++i)
        total = std::min(kCap, total + std::min(kCap, std::max(0LL, entry(i).sizeValue())));
    return total;
}

bool IsSafeAttachmentName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\|") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

long long FindMarker(const std::filesystem::path& file, std::string_view marker) {
    if (marker.empty()) return -1;
    const FileDescriptor fd = openForReading(file);
    if (!fd.valid()) return -1;
    const std::string wanted = toLowerAscii(marker);
    constexpr size_t kPiece = 32768;
    std::string buffer(kPiece, '\0');
    long long position = 0;
    for (;;) {
        const ssize_t n = ::pread(fd.get(), buffer.data(), kPiece, position);
        if (n <= 0) return -1;
        const auto piece = std::string_view(buffer.data(), static_cast<size_t>(n));
        const auto hit = std::search(piece.begin(), piece.end(), wanted.begin(), wanted.end(),
                                     [](char a, char b) { return lowerAscii(a) == b; });
        if (hit != piece.end()) return position + (hit - piece.begin());
        if (static_cast<size_t>(n) < kPiece) return -1;
        // Step back so that a marker across two pieces is found.
        position += n - static_cast<long long>(wanted.size()) + 1;
    }
}

AttachmentIndex ReadAttachmentIndex(const std::filesystem::path& file) {
    AttachmentIndex index;
    const long long start = FindMarker(file, kStartMarker);
    // A marker before offset 95 lies inside any GIF header and does not count.
    if (start < 0 || start + 5 <= 99) return index;
    const long long end = FindMarker(file, kEndMarker);
    if (end < start + 5) return index;
    const FileDescriptor fd = openForReading(file);
    std::string text(static_cast<size_t>(end - start - 5), '\0');
    if (!fd.valid() || ::pread(fd.get(), text.data(), text.size(), start + 5) != static_cast<ssize_t>(text.size()))
        return index;
    for (auto& line : splitLines(text)) {
        index.lines.push_back(std::move(line));
        index.diskPaths.emplace_back(kStoredPlaceholder);
    }
    return index;
}

bool ExtractAttachment(const std::filesystem::path& file, const AttachmentIndex& index, size_t entryIndex,
                       const std::filesystem::path& target) {
    if (entryIndex >= index.size()) return false;
    const AttachmentEntry e = index.entry(entryIndex);
    const bool pending = index.isPending(entryIndex);
    const FileDescriptor in = openForReading(pending ? std::filesystem::path(index.diskPaths[entryIndex]) : file);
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
        if (offset < 0 || length < 0 || ::fstat(in.get(), &st) != 0 || offset > st.st_size ||
            length > st.st_size - offset)
            return false;
    }
    const FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out.valid()) return false;
    if (!copyRange(in.get(), offset, length, out.get())) {
        ::unlink(target.c_str());
        return false;
    }
    return true;
}

bool WriteAttachmentContainer(int outFd, long long gifSize, const std::filesystem::path& sourceFile,
                              AttachmentIndex& index) {
    const AttachmentIndex old = index;
    AttachmentIndex updated = index;

    long long indexLength = 0;
    for (const auto& line : updated.lines) indexLength += static_cast<long long>(line.size()) + 2;
    long long pos = gifSize + indexLength + 10;

    for (size_t i = 0; i < updated.size(); ++i) {
        AttachmentEntry e = updated.entry(i);
        if (updated.isPending(i)) {
            // The file may have changed since it was added: store what it holds now.
            std::error_code ec;
            const auto bytes = std::filesystem::file_size(index.diskPaths[i], ec);
            if (ec) return false;
            e.size = std::to_string(bytes);
        }
        e.storage = "S";
        // Sizes that add up past any file end the save instead of overflowing the offsets.
        if (e.sizeValue() < 0 || e.sizeValue() > std::numeric_limits<long long>::max() - pos) return false;
        e.offset = e.offsetCopy = padOffset(pos);
        pos += e.sizeValue();
        updated.setEntry(i, e);
        updated.diskPaths[i] = std::string(kStoredPlaceholder);
    }

    std::string head(kStartMarker);
    for (const auto& line : updated.lines) head += line + "\r\n";
    head += kEndMarker;
    // An offset of more than nine digits would move every offset behind it: the file is too large.
    if (static_cast<long long>(head.size()) != indexLength + 10) return false;
    if (!writeAll(outFd, head)) return false;

    const FileDescriptor source = openForReading(sourceFile);
    for (size_t i = 0; i < old.size(); ++i) {
        const AttachmentEntry before = old.entry(i);
        const long long size = updated.entry(i).sizeValue();
        bool ok;
        if (old.isPending(i)) {
            const FileDescriptor in = openForReading(old.diskPaths[i]);
            ok = in.valid() && copyRange(in.get(), 0, size, outFd);
        } else {
            ok = source.valid() && copyRange(source.get(), before.offsetValue(), size, outFd);
        }
        if (!ok) return false;
    }
    index = std::move(updated);
    return true;
}

bool CheckAttachmentSpace(const AttachmentIndex& index, const std::filesystem::path& tempFolder) {
    std::error_code ec;
    const auto info = std::filesystem::space(tempFolder, ec);
    if (ec || info.available == 0) return true;
    return static_cast<long long>(info.available) >= index.totalSize() + 100000;
}

} // namespace cl
