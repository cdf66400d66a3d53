#pragma once
// A classic INI file: "[Section]" lines and "key=value" lines.
//
// Section and key names compare without regard to case. A write replaces the key's line in place,
// or appends it at the end of its section (a new section goes to the end of the file), and reaches
// the disk at once. Lines the class does not understand (comments, blank lines, other programs'
// entries) are kept as they are. A file marked read-only silently keeps its values.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cl {

class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    bool exists() const;
    void reload();

    // Values come back as UTF-8 (bytes that are not UTF-8 are read as Windows-1252).
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;
    // Absent or non-numeric values give the default.
    long long readInteger(std::string_view section, std::string_view key, long long defaultValue) const;

    bool sectionExists(std::string_view section) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    // Each returns false when the file could not be written (the memory copy is then reloaded).
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool writeInteger(std::string_view section, std::string_view key, long long value);
    bool eraseKey(std::string_view section, std::string_view key);
    bool eraseSection(std::string_view section);

private:
    struct Line {
        std::string text;
    };
    std::optional<size_t> findSection(std::string_view section) const;
    size_t sectionEnd(size_t headerIndex) const;
    std::optional<size_t> findKey(size_t headerIndex, std::string_view key) const;
    bool save();

    std::filesystem::path path_;
    std::vector<std::string> lines_;
    std::string newline_ = "\r\n";
};

} // namespace cl
