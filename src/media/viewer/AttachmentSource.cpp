#include "AttachmentSource.h"

#include "ViewerMessages.h"

#include "base/Text.h"

#include <fstream>

namespace cl {

namespace fs = std::filesystem;

namespace {

// An index is a few lines per attachment; more than this behind a start marker is data.
constexpr std::streamsize kMostIndexBytes = 1 << 20;

bool wellFormed(const std::string& line) {
    const AttachmentEntry e = AttachmentEntry::parse(line);
    return !e.name.empty() && e.offsetValue() >= 0 && e.sizeValue() >= 0;
}

// The lines behind a start marker that has no end marker: the index followed by the data, with
// nothing to tell where one ends. Nothing when the container is not damaged that way.
std::optional<std::vector<std::string>> linesWithoutEndMarker(const fs::path& file) {
    const auto gifEnd = FindGifEnd(file);
    if (!gifEnd) return std::nullopt;
    const long long start = FindMarker(file, kStartMarker, *gifEnd);
    if (start < 0 || start + 5 <= 99) return std::nullopt;
    if (FindMarker(file, kEndMarker, start + 5) >= 0) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    in.seekg(start + 5);
    std::string text(static_cast<size_t>(kMostIndexBytes), '\0');
    in.read(text.data(), kMostIndexBytes);
    text.resize(static_cast<size_t>(in.gcount()));
    std::vector<std::string> lines = splitLines(text);
    // A last line may be cut off by the reading limit or run into the data.
    if (!lines.empty()) lines.pop_back();
    return lines;
}

QString textOf(const std::string& bytes) {
    return QString::fromStdString(decodeText(bytes));
}

} // namespace

QString KilobyteText(long long bytes, const QLocale& locale) {
    return locale.toString(std::max(1LL, bytes / 1024)) + QStringLiteral("KB");
}

QString AttachmentDisplayText(const QString& name, long long bytes, const QLocale& locale) {
    return name + QStringLiteral(", ") + KilobyteText(bytes, locale);
}

AttachmentSource AttachmentSource::read(const fs::path& cardlinker) {
    AttachmentSource s;
    s.file_ = cardlinker;
    s.stamp_ = StampOf(QString::fromStdString(cardlinker.string()));
    std::vector<std::string> lines = ReadAttachmentIndex(cardlinker).lines();
    // Without its end marker the index runs into the data: only the lines before the first one
    // that is no entry are taken.
    bool endMissing = false;
    if (lines.empty())
        if (auto recovered = linesWithoutEndMarker(cardlinker)) {
            endMissing = true;
            lines = std::move(*recovered);
        }
    s.damaged_ = endMissing;
    for (auto& line : lines) {
        if (!wellFormed(line)) {
            s.damaged_ = true;
            if (endMissing) break;
            continue;
        }
        s.index_.addStored(std::move(line));
    }
    return s;
}

AttachmentSource AttachmentSource::fromIndex(const fs::path& cardlinker, AttachmentIndex index) {
    AttachmentSource s;
    s.file_ = cardlinker;
    s.stamp_ = StampOf(QString::fromStdString(cardlinker.string()));
    s.index_ = std::move(index);
    return s;
}

bool AttachmentSource::outdated() const {
    return StampOf(QString::fromStdString(file_.string())) != stamp_;
}

QString AttachmentSource::storedName(size_t row) const {
    return textOf(index_.entry(row).name);
}

QString AttachmentSource::shownName(size_t row) const {
    const QString name = storedName(row);
    return name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
}

long long AttachmentSource::byteSize(size_t row) const {
    return std::max(0LL, index_.entry(row).sizeValue());
}

QString AttachmentSource::displayText(size_t row, const QLocale& locale) const {
    return AttachmentDisplayText(shownName(row), byteSize(row), locale);
}

std::optional<size_t> AttachmentSource::findByName(const QString& name) const {
    for (size_t row = 0; row < size(); ++row)
        if (shownName(row) == name) return row;
    return std::nullopt;
}

std::optional<QString> AttachmentSource::refusal(size_t row) const {
    const QString name = storedName(row);
    if (!IsSafeAttachmentName(name.toStdString())) return viewertext::unsafeName(name);
    std::error_code ec;
    if (index_.isPending(row)) {
        if (!fs::is_regular_file(index_.diskPath(row), ec)) return viewertext::unreadable(name);
        return std::nullopt;
    }
    const AttachmentEntry e = index_.entry(row);
    const auto fileSize = fs::file_size(file_, ec);
    const long long offset = e.offsetValue(), length = e.sizeValue();
    if (ec || offset < 0 || length < 0 || offset > static_cast<long long>(fileSize) ||
        length > static_cast<long long>(fileSize) - offset)
        return viewertext::unreadable(name);
    return std::nullopt;
}

} // namespace cl
