#pragma once
// A classic INI file: "[Section]" lines and "key=value" lines.
//
// Key names compare without regard to case. A section name is looked up with its exact case first,
// and without regard to case only when no section has the exact name (or never, for files that
// keep sections apart by case). A write replaces the key's line in place,
// or appends it at the end of its section (a new section goes to the end of the file), and reaches
// the disk at once. Every other byte of the file stays as it was: comments, blank lines, other
// programs' entries, each line's own line break, a byte-order mark, a missing final line break.
// A file marked read-only silently keeps its values.

#include "FileIO.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cl {

enum class SectionCase { ExactFirst, ExactOnly };

class IniFile {
public:
    explicit IniFile(std::filesystem::path path, SectionCase sectionCase = SectionCase::ExactFirst);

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
    // The section names as they stand in the file, to be passed back to the other calls.
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    // Each write first re-reads the file, so changes made meanwhile by others are kept. Each returns
    // false when the file could not be written (the memory copy is then reloaded) or when the key or
    // value cannot be stored on one line (a line break, a key with "=" or a leading "[" or ";", a
    // section name with "]").
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool writeInteger(std::string_view section, std::string_view key, long long value);
    bool eraseKey(std::string_view section, std::string_view key);
    bool eraseSection(std::string_view section);

    // Runs several writes against one fresh reading of the file and stores the result once.
    // Returns false when the file could not be written or any of the writes was refused.
    bool update(const std::function<void(IniFile&)>& changes);
    // The same, but the new content is left complete beside the file for the caller to commit;
    // nothing (and the memory copy reloaded) when the file cannot be written or a write was refused.
    std::optional<FileReplacement> prepareUpdate(const std::function<void(IniFile&)>& changes);

    static bool isValidKey(std::string_view key);
    static bool isValidValue(std::string_view value);
    static bool isValidSection(std::string_view section);

private:
    struct Line {
        std::string text;
        std::string ending; // the line's own break; empty for a last line without one
    };

    std::optional<size_t> findSection(std::string_view section) const;
    size_t sectionEnd(size_t headerIndex) const;
    std::optional<size_t> findKey(size_t headerIndex, std::string_view key) const;
    void insertLine(size_t at, std::string text);
    void appendSection(std::string_view section, std::string line);

    void beginChange();
    bool finishChange(bool accepted);
    bool save();
    std::optional<FileReplacement> prepareSave();
    bool commitOrReload(FileReplacement& replacement);
    bool isReadOnly() const;

    std::filesystem::path path_;
    SectionCase sectionCase_;
    std::vector<Line> lines_;
    std::string byteOrderMark_;
    std::string newline_ = "\r\n";
    bool batching_ = false;
    bool batchRefused_ = false;
};

} // namespace cl
