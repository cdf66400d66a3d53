#pragma once
// Files attached to a cardlinker, stored behind the GIF trailer: the start marker "|x|x|", one index
// line per attachment (each followed by CR LF), the end marker "|z|z|", then the attachments' bytes
// one after the other in index order.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cl {

inline constexpr std::string_view kStartMarker = "|x|x|";
inline constexpr std::string_view kEndMarker = "|z|z|";
inline constexpr std::string_view kPendingOffset = "000000000";
inline constexpr std::string_view kStoredPlaceholder = "x";

// One index line: " name | N | offset | size | info (Base64) | S or D | offset | ".
struct AttachmentEntry {
    std::string name;
    std::string flag = "N";
    std::string offset = std::string(kPendingOffset);
    std::string size;
    std::string info; // Base64 as stored
    std::string storage = "S";
    std::string offsetCopy = std::string(kPendingOffset);

    static AttachmentEntry parse(std::string_view line);
    std::string line() const;

    long long offsetValue() const;
    long long sizeValue() const;
    std::string infoText() const;
    void setInfoText(std::string_view text);
};

// The editor's in-memory index: the entry lines in container order, and for each the file to attach
// (pending entries) or the placeholder "x" (entries stored in the cardlinker).
struct AttachmentIndex {
    std::vector<std::string> lines;
    std::vector<std::string> diskPaths;

    size_t size() const { return lines.size(); }
    bool empty() const { return lines.empty(); }
    AttachmentEntry entry(size_t i) const { return AttachmentEntry::parse(lines[i]); }
    // Waiting for a save: its data is still in a file on disk. Entries read from a cardlinker never
    // are, whatever their storage field says.
    bool isPending(size_t i) const { return diskPaths[i] != kStoredPlaceholder; }
    void setEntry(size_t i, const AttachmentEntry& e) { lines[i] = e.line(); }
    std::optional<size_t> find(std::string_view name) const;

    // Adds a pending entry for a file on disk; false when the file cannot be read or the name is
    // not a bare file name.
    bool addPending(const std::filesystem::path& file, std::string_view infoText = {});
    void remove(size_t i);
    long long totalSize() const;
};

// A name that may leave the container: a bare file name without folder parts, "..", or bars.
bool IsSafeAttachmentName(std::string_view name);

// Offset of the first occurrence of `marker` (letters compared without regard to case), or -1.
long long FindMarker(const std::filesystem::path& file, std::string_view marker);

// The index of a cardlinker file; empty when it has no container.
AttachmentIndex ReadAttachmentIndex(const std::filesystem::path& file);

// Copies one attachment into `target`. A pending entry copies its disk file. On failure the
// incomplete target is removed.
bool ExtractAttachment(const std::filesystem::path& file, const AttachmentIndex& index, size_t entryIndex,
                       const std::filesystem::path& target);

// Appends the container to `outFd`, whose GIF part of `gifSize` bytes has just been written.
// Stored data comes from `sourceFile` (the cardlinker before this save), pending data from the
// entries' disk paths. On success `index` holds the new offsets and every entry is stored.
bool WriteAttachmentContainer(int outFd, long long gifSize, const std::filesystem::path& sourceFile,
                              AttachmentIndex& index);

// The only check before a save: room in the temp folder for all attachments plus 100000 bytes.
// A drive that reports 0 bytes free passes.
bool CheckAttachmentSpace(const AttachmentIndex& index, const std::filesystem::path& tempFolder);
inline constexpr std::string_view kNotEnoughSpaceMessage =
    "Not enough disk space in Cardlinker's temp folder. Please free up some space before trying again! "
    "Aborting save...";

} // namespace cl
