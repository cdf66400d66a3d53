#include "IniFile.h"

#include "AtomicFile.h"
#include "Text.h"

#include <fstream>
#include <sstream>

namespace cl {

namespace {

// "[Name]" gives "Name"; anything else gives nothing.
std::optional<std::string> sectionName(std::string_view line) {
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

std::optional<KeyValue> keyValue(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    KeyValue kv{trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1))};
    if (kv.key.empty() || kv.key.front() == ';') return std::nullopt;
    return kv;
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) { reload(); }

bool IniFile::exists() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path_, ec);
}

void IniFile::reload() {
    lines_.clear();
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string content = buffer.str();
    if (content.find("\r\n") == std::string::npos && content.find('\n') != std::string::npos)
        newline_ = "\n";
    lines_ = splitLines(content);
}

std::optional<size_t> IniFile::findSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i]);
        if (name && equalsIgnoreCase(*name, trimmed(section))) return i;
    }
    return std::nullopt;
}

size_t IniFile::sectionEnd(size_t headerIndex) const {
    size_t i = headerIndex + 1;
    while (i < lines_.size() && !sectionName(lines_[i])) ++i;
    return i;
}

std::optional<size_t> IniFile::findKey(size_t headerIndex, std::string_view key) const {
    const size_t end = sectionEnd(headerIndex);
    const std::string wanted = trimmed(key);
    for (size_t i = headerIndex + 1; i < end; ++i) {
        const auto kv = keyValue(lines_[i]);
        if (kv && equalsIgnoreCase(kv->key, wanted)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const auto header = findSection(section);
    if (!header) return std::nullopt;
    const auto line = findKey(*header, key);
    if (!line) return std::nullopt;
    return decodeText(keyValue(lines_[*line])->value);
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    auto v = value(section, key);
    return v ? *v : std::string(defaultValue);
}

long long IniFile::readInteger(std::string_view section, std::string_view key, long long defaultValue) const {
    const auto v = value(section, key);
    if (!v) return defaultValue;
    const auto n = parseInteger(*v);
    return n ? *n : defaultValue;
}

bool IniFile::sectionExists(std::string_view section) const { return findSection(section).has_value(); }

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    for (const auto& line : lines_)
        if (auto name = sectionName(line)) names.push_back(decodeText(*name));
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    const auto header = findSection(section);
    if (!header) return names;
    const size_t end = sectionEnd(*header);
    for (size_t i = *header + 1; i < end; ++i)
        if (auto kv = keyValue(lines_[i])) names.push_back(decodeText(kv->key));
    return names;
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string line = trimmed(key) + "=" + std::string(value);
    if (const auto header = findSection(section)) {
        if (const auto existing = findKey(*header, key)) {
            lines_[*existing] = line;
        } else {
            // Append after the section's last non-blank line, so a blank separator stays behind it.
            size_t at = sectionEnd(*header);
            while (at > *header + 1 && trimmed(lines_[at - 1]).empty()) --at;
            lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
        }
    } else {
        if (!lines_.empty() && !trimmed(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + trimmed(section) + "]");
        lines_.push_back(line);
    }
    return save();
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, long long value) {
    return writeString(section, key, std::to_string(value));
}

bool IniFile::eraseKey(std::string_view section, std::string_view key) {
    const auto header = findSection(section);
    if (!header) return true;
    const auto line = findKey(*header, key);
    if (!line) return true;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
    return save();
}

bool IniFile::eraseSection(std::string_view section) {
    const auto header = findSection(section);
    if (!header) return true;
    const size_t end = sectionEnd(*header);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(end));
    return save();
}

bool IniFile::save() {
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) {
        const auto perms = std::filesystem::status(path_, ec).permissions();
        if ((perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
            reload();
            return false;
        }
    }
    std::string content;
    for (const auto& line : lines_) content += line + newline_;
    if (!writeFileAtomically(path_, content)) {
        reload();
        return false;
    }
    return true;
}

} // namespace cl
