/*
 * Holds an INI file as a list of lines, each keeping its text and its own line break, so saving
 * writes back every untouched byte. Sections and keys are found by parsing the line texts on each
 * call, with no index. Each public write first reloads the file (beginChange), edits lines_, then
 * saves through a FileReplacement (finishChange). Inside update or prepareUpdate, batching_ skips
 * the per-write reload and save and records refused writes in batchRefused_; the result is saved
 * once. A failed save reloads lines_ so it matches the disk again.
 */
#include "IniFile.h"

#include "FileIO.h"
#include "Text.h"

#include <unistd.h>

namespace cl {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// "[Name]" gives "Name"; anything else gives nothing.
std::optional<std::string> sectionName(std::string_view line) {
    // The line is trimmed and text after the first "]" is ignored, so "  [Name] ; note" gives
    // "Name", and "[]" gives an empty name.
    const std::string t = trimmed(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    return trimmed(std::string_view(t).substr(1, close - 1));
}

struct KeyValue {
    std::string key;
    std::string value;
};

// Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c". A key starting with ";" (a
// comment) or "[" (a header) does not make a key line.
std::optional<KeyValue> keyValue(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    KeyValue kv{trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1))};
    if (kv.key.empty() || kv.key.front() == ';' || kv.key.front() == '[') return std::nullopt;
    return kv;
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Writes go to the file a symbolic link names, so the link itself stays.
std::filesystem::path writeTarget(const std::filesystem::path& path) {
    // Renaming the replacement over a link would turn the link into a plain file, so the link is
    // resolved first. If resolving fails, the link path is used as it is.
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const auto resolved = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : resolved;
}

} // namespace

// A missing or unreadable file gives an empty list of lines.
IniFile::IniFile(std::filesystem::path path, SectionCase sectionCase)
    : path_(std::move(path)), sectionCase_(sectionCase) {
    reload();
}

bool IniFile::exists() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path_, ec);
}

// An unreadable file leaves lines_ empty, and newline_ keeps its earlier value, initially "\r\n".
void IniFile::reload() {
    lines_.clear();
    byteOrderMark_.clear();
    const auto bytes = readWholeFile(path_);
    if (!bytes) return;
    std::string_view content = *bytes;
    if (content.starts_with(kUtf8ByteOrderMark)) {
        byteOrderMark_ = kUtf8ByteOrderMark;
        content.remove_prefix(kUtf8ByteOrderMark.size());
    }
    bool newlineSeen = false;
    size_t start = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\r' && content[i] != '\n') continue;
        // "\r\n" is one two-byte break, and a lone "\r" or "\n" is one byte, so "a\r\nb\n" gives
        // ("a", "\r\n") and ("b", "\n").
        const size_t breakLength =
            (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ? 2 : 1;
        Line line{std::string(content.substr(start, i - start)), std::string(content.substr(i, breakLength))};
        // The file's first break becomes the break for inserted lines.
        if (!newlineSeen) newline_ = line.ending;
        newlineSeen = true;
        lines_.push_back(std::move(line));
        i += breakLength - 1;
        start = i + 1;
    }
    // Trailing text gets an empty ending, so saving keeps the missing final break.
    if (start < content.size()) lines_.push_back({std::string(content.substr(start)), {}});
}

// An exact match wins wherever it stands; otherwise the first case-insensitive match is used,
// unless ExactOnly. With "[main]" and "[Main]", asking for "Main" gives the second.
std::optional<size_t> IniFile::findSection(std::string_view section) const {
    const std::string wanted = trimmed(section);
    std::optional<size_t> otherCase;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i].text);
        if (!name) continue;
        if (*name == wanted) return i;
        if (!otherCase && sectionCase_ == SectionCase::ExactFirst && equalsIgnoreCase(*name, wanted))
            otherCase = i;
    }
    return otherCase;
}

// A section runs to the next header or the end of the file; key lines before any header belong to
// no section.
size_t IniFile::sectionEnd(size_t headerIndex) const {
    size_t i = headerIndex + 1;
    while (i < lines_.size() && !sectionName(lines_[i].text))
        ++i;
    return i;
}

// Keys compare case-insensitively for ASCII, and the first match wins, so a later duplicate key in
// the section is never read or written.
std::optional<size_t> IniFile::findKey(size_t headerIndex, std::string_view key) const {
    const size_t end = sectionEnd(headerIndex);
    const std::string wanted = trimmed(key);
    for (size_t i = headerIndex + 1; i < end; ++i) {
        const auto kv = keyValue(lines_[i].text);
        if (kv && equalsIgnoreCase(kv->key, wanted)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const auto header = findSection(section);
    if (!header) return std::nullopt;
    const auto line = findKey(*header, key);
    if (!line) return std::nullopt;
    // The line was already parsed by findKey, so keyValue succeeds here.
    return decodeText(keyValue(lines_[*line].text)->value);
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    auto v = value(section, key);
    return v ? *v : std::string(defaultValue);
}

long long IniFile::readInteger(std::string_view section, std::string_view key, long long defaultValue) const {
    const auto v = value(section, key);
    if (!v) return defaultValue;
    // The whole trimmed value must be a decimal number: "12px" or "+5" give the default.
    const auto n = parseInteger(*v);
    return n ? *n : defaultValue;
}

bool IniFile::sectionExists(std::string_view section) const {
    return findSection(section).has_value();
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    for (const auto& line : lines_)
        if (auto name = sectionName(line.text)) names.push_back(std::move(*name));
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    const auto header = findSection(section);
    if (!header) return names;
    const size_t end = sectionEnd(*header);
    // Key names are decoded the same way as values.
    for (size_t i = *header + 1; i < end; ++i)
        if (auto kv = keyValue(lines_[i].text)) names.push_back(decodeText(kv->key));
    return names;
}

// The line-break test uses the untrimmed key, because trimming strips "\r" and "\n" at either end
// and would hide them.
bool IniFile::isValidKey(std::string_view key) {
    const std::string t = trimmed(key);
    return !t.empty() && !hasLineBreak(key) && t.find('=') == std::string::npos && t.front() != '[' &&
           t.front() != ';';
}

bool IniFile::isValidValue(std::string_view value) {
    return !hasLineBreak(value);
}

// A "]" would end the header early: "a]b" would be written as "[a]b]" and read back as "a".
bool IniFile::isValidSection(std::string_view section) {
    return !trimmed(section).empty() && !hasLineBreak(section) && section.find(']') == std::string_view::npos;
}

// For a file "a\nb" without a final break, adding "c" gives "a\nb\nc", which still has no final
// break.
void IniFile::insertLine(size_t at, std::string text) {
    // A file without a final line break keeps that shape: the new last line takes over the missing break.
    if (at == lines_.size() && !lines_.empty() && lines_.back().ending.empty()) {
        lines_.back().ending = newline_;
        lines_.push_back({std::move(text), {}});
        return;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), newline_});
}

void IniFile::appendSection(std::string_view section, std::string line) {
    // A blank line goes before the new header only when the file ends in a non-blank line.
    if (!lines_.empty() && !trimmed(lines_.back().text).empty()) insertLine(lines_.size(), {});
    std::string header = trimmed(section);
    header.insert(header.begin(), '[');
    header.push_back(']');
    insertLine(lines_.size(), std::move(header));
    insertLine(lines_.size(), std::move(line));
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    beginChange();
    // Validation runs after the reload, so even a refused write refreshes lines_; inside a batch
    // it marks the batch refused.
    if (!isValidSection(section) || !isValidKey(key) || !isValidValue(value)) return finishChange(false);
    // The value is stored untrimmed, but keyValue trims it on reading, so surrounding spaces do
    // not come back.
    std::string line = trimmed(key) + "=" + std::string(value);
    if (const auto header = findSection(section)) {
        if (const auto existing = findKey(*header, key)) {
            lines_[*existing].text = std::move(line);
        } else {
            // Append after the section's last non-blank line, so a blank separator stays behind it.
            size_t at = sectionEnd(*header);
            // With lines "[S]", "a=1", "", "[T]", sectionEnd gives 3 and the loop steps back to 2.
            // "b=2" then follows "a=1" and the blank line stays before "[T]".
            while (at > *header + 1 && trimmed(lines_[at - 1].text).empty())
                --at;
            insertLine(at, std::move(line));
        }
    } else {
        appendSection(section, std::move(line));
    }
    return finishChange(true);
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, long long value) {
    return writeString(section, key, std::to_string(value));
}

bool IniFile::eraseKey(std::string_view section, std::string_view key) {
    beginChange();
    const auto header = findSection(section);
    const auto line = header ? findKey(*header, key) : std::nullopt;
    // When there is nothing to erase, the call succeeds without a save and does not refuse a
    // batch.
    if (!line) return true;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
    return finishChange(true);
}

bool IniFile::eraseSection(std::string_view section) {
    beginChange();
    const auto header = findSection(section);
    if (!header) return true;
    const size_t end = sectionEnd(*header);
    // The header and everything up to the next header go, comments and blank lines included; only
    // the section findSection picks is erased.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(end));
    return finishChange(true);
}

// An update called inside another runs in the outer batch, returns whether any write so far was
// refused, and leaves saving to the outer call.
bool IniFile::update(const std::function<void(IniFile&)>& changes) {
    if (batching_) {
        changes(*this);
        return !batchRefused_;
    }
    auto replacement = prepareUpdate(changes);
    return replacement && commitOrReload(*replacement);
}

std::optional<FileReplacement> IniFile::prepareUpdate(const std::function<void(IniFile&)>& changes) {
    reload();
    batching_ = true;
    batchRefused_ = false;
    // The guard resets batching_ even if `changes` throws, so later writes do not stay in batch
    // mode.
    struct EndBatch {
        bool& flag;
        ~EndBatch() { flag = false; }
    } endBatch{batching_};
    changes(*this);
    batching_ = false;
    // A refused write drops the whole batch by reloading, so no part of it is saved.
    if (batchRefused_) {
        reload();
        return std::nullopt;
    }
    return prepareSave();
}

void IniFile::beginChange() {
    if (!batching_) reload();
}

bool IniFile::finishChange(bool accepted) {
    if (batching_) {
        batchRefused_ = batchRefused_ || !accepted;
        return accepted;
    }
    return accepted && save();
}

bool IniFile::isReadOnly() const {
    std::error_code ec;
    // A missing file counts as writable; the first save creates it.
    if (!std::filesystem::exists(path_, ec)) return false;
    // The permission bits decide even for the superuser, who could write anyway.
    const auto perms = std::filesystem::status(path_, ec).permissions();
    if ((perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none) return true;
    // With the owner bit set, access decides for the running user.
    return ::access(path_.c_str(), W_OK) != 0;
}

bool IniFile::save() {
    auto replacement = prepareSave();
    return replacement && commitOrReload(*replacement);
}

// After a failed commit, lines_ is reloaded from the disk.
bool IniFile::commitOrReload(FileReplacement& replacement) {
    if (replacement.commit()) return true;
    reload();
    return false;
}

// The content is the byte-order mark plus each line and its own ending, so unchanged lines_
// rebuild the file byte for byte. A read-only file or failed prepare gives nothing and reloads
// lines_.
std::optional<FileReplacement> IniFile::prepareSave() {
    std::optional<FileReplacement> replacement;
    if (!isReadOnly()) {
        std::string content = byteOrderMark_;
        for (const auto& line : lines_) {
            content += line.text;
            content += line.ending;
        }
        replacement =
            FileReplacement::prepare(writeTarget(path_), [&](int fd) { return writeAll(fd, content); });
    }
    if (!replacement) reload();
    return replacement;
}

} // namespace cl
