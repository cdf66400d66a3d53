#pragma once
// The tracks of an album, played one after another. Each entry is the text
// " name | row | ": the attachment's file name and its row in the index of the playlist source. An
// entry without a name plays a file on disk named by its third field (attachments the editor has
// not saved yet).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

struct Mp3Track {
    std::string fileName;           // empty for a file on disk
    std::optional<size_t> row;      // the attachment's row; nothing when not a number
    std::filesystem::path diskFile; // only for a file on disk

    bool isDiskFile() const { return fileName.empty(); }
};

class Mp3Playlist {
public:
    static std::string attachmentEntry(std::string_view fileName, size_t row);
    static std::string diskFileEntry(const std::filesystem::path& file);
    static Mp3Track parse(std::string_view entry);

    // A new list from the top; the loop flag stays as the user set it.
    void start(std::vector<std::string> entries, std::filesystem::path source);
    void clear();

    const std::vector<std::string>& entries() const { return entries_; }
    const std::filesystem::path& source() const { return source_; }
    size_t size() const { return entries_.size(); }

    size_t position() const { return position_; }
    // The user chose this entry: it plays next, whatever the loop switch asked before.
    void jumpTo(size_t position);

    bool loop() const { return loop_; }
    // Switching the loop off while the position has wrapped to the top ends playback after the
    // track that plays.
    void setLoop(bool on);
    bool stopRequested() const { return stopRequest_; }

    // Set while a whole album plays: a track chosen from the menu then jumps within it.
    bool album() const { return album_; }
    void setAlbum(bool on) { album_ = on; }

    // The track to play next, the position already moved past it; nothing when playback ends.
    std::optional<Mp3Track> takeNext();

private:
    std::vector<std::string> entries_;
    std::filesystem::path source_;
    size_t position_ = 0;
    bool loop_ = false;
    bool stopRequest_ = false;
    bool album_ = false;
};

} // namespace cl
