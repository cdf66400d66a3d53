#pragma once
// Files attached to a cardlinker, stored behind the GIF trailer: the start marker "|x|x|", one index
// line per attachment (each followed by CR LF), the end marker "|z|z|", then the attachments' bytes
// one after the other in index order.

#include "base/FileIO.h"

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
    // Every field fits the line: no bar and no line break in any of them.
    bool fitsOnALine() const;

    long long offsetValue() const;
    long long sizeValue() const;
    std::string infoText() const;
    void setInfoText(std::string_view text);
};

// The editor's in-memory index: the entry lines in container order, each with the file to attach
// (pending entries) or the placeholder "x" (entries stored in the cardlinker). A line and its path
// are one item, so no change of order can part them.
class AttachmentIndex {
public:
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::string& line(size_t i) const { return items_[i].line; }
    const std::string& diskPath(size_t i) const { return items_[i].diskPath; }
    std::vector<std::string> lines() const;
    AttachmentEntry entry(size_t i) const { return AttachmentEntry::parse(items_[i].line); }
    // Waiting for a save: its data is still in a file on disk. Entries read from a cardlinker never
    // are, whatever their storage field says.
    bool isPending(size_t i) const { return items_[i].diskPath != kStoredPlaceholder; }
    std::optional<size_t> find(std::string_view name) const;

    // Adds a pending entry for a file on disk; false when the file cannot be read or its name may
    // not enter the index (IsSafeAttachmentName).
    bool addPending(const std::filesystem::path& file, std::string_view infoText = {});
    // Adds a line of a cardlinker's index as it was read; its data is stored in that cardlinker.
    // False for a text that is not one line.
    bool addStored(std::string line);
    // False, and nothing changed, for a name that may not enter the index.
    bool rename(size_t i, std::string_view name);
    // False, and nothing changed, for an entry that does not fit on its line.
    bool setEntry(size_t i, const AttachmentEntry& e);
    void move(size_t from, size_t to);
    void remove(size_t i);
    long long totalSize() const;

private:
    struct Item {
        std::string line;
        std::string diskPath;
    };

    std::vector<Item> items_;
};

// A name that may enter the index and leave the container: a bare file name without folder parts,
// "..", bars or line breaks.
bool IsSafeAttachmentName(std::string_view name);

// Offset of the first occurrence of `marker` at or after `from` (letters compared without regard
// to case), or -1.
long long FindMarker(const std::filesystem::path& file, std::string_view marker, long long from = 0);

// Where the GIF part of a cardlinker file ends (just behind its trailer); nothing when the file
// holds no complete GIF. The container is only ever looked for behind it, so that marker texts
// typed into a field cannot be taken for it.
std::optional<long long> FindGifEnd(const std::filesystem::path& file);

// The index of a cardlinker file; empty when it has no container.
AttachmentIndex ReadAttachmentIndex(const std::filesystem::path& file);

// Copies one attachment into `target`. A pending entry copies its disk file. On failure the
// incomplete target is removed.
bool ExtractAttachment(const std::filesystem::path& file, const AttachmentIndex& index, size_t entryIndex,
                       const std::filesystem::path& target);

// Appends the container to `outFd`, whose GIF part of `gifSize` bytes has just been written.
// Stored data comes from `sourceFile` (the cardlinker before this save), pending data from the
// entries' disk paths; `progress` hears how many bytes of attachment data are written. On success
// `index` holds the new offsets and every entry is stored.
bool WriteAttachmentContainer(int outFd, long long gifSize, const std::filesystem::path& sourceFile,
                              AttachmentIndex& index, const CopyProgress& progress = {});

// The only check before a save: room in the temp folder for all attachments plus 100000 bytes.
// A drive that reports 0 bytes free passes.
bool CheckAttachmentSpace(const AttachmentIndex& index, const std::filesystem::path& tempFolder);
inline constexpr std::string_view kNotEnoughSpaceMessage =
    "Not enough disk space in Cardlinker's temp folder. Please free up some space before trying again! "
    "Aborting save...";

} // namespace cl
