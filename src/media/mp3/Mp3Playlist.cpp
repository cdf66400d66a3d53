/*
 * Builds and reads the pipe-separated playlist entries and walks an Mp3Playlist through them.
 * start, jumpTo and setLoop set the position and the stop request that takeNext reads; each
 * takeNext call either ends playback or returns one parsed track and moves past it, wrapping to
 * the top only while looping.
 */
#include "Mp3Playlist.h"

#include "base/Text.h"
#include "document/PipeRecord.h"

namespace cl {

namespace {

// Field 3 of a disk file entry, read up to the last bar: a folder name may hold bars itself.
std::string diskPathOf(std::string_view entry) {
    // Skips the first two bars. For "  | 0 | /t/a.mp3 | " start ends at 7, one past the second
    // bar.
    size_t start = 0;
    for (int bar = 0; bar < 2; ++bar) {
        start = entry.find('|', start);
        if (start == std::string_view::npos) return {};
        ++start;
    }
    // With the bar at 17 in that example, the substring runs from 8 for 8 characters, "/t/a.mp3",
    // dropping the space after the second bar and before the last one.
    const size_t end = entry.rfind('|');
    if (end == std::string_view::npos || end < start + 2) return {};
    return std::string(entry.substr(start + 1, end - start - 2));
}

} // namespace

std::string Mp3Playlist::attachmentEntry(std::string_view fileName, size_t row) {
    return " " + std::string(fileName) + " | " + std::to_string(row) + " | ";
}

std::string Mp3Playlist::diskFileEntry(const std::filesystem::path& file) {
    return "  | 0 | " + file.string() + " | ";
}

Mp3Track Mp3Playlist::parse(std::string_view entry) {
    Mp3Track track;
    track.fileName = PipeField(entry, 1);
    // A negative or non-numeric row leaves row empty.
    if (const auto row = parseInteger(PipeField(entry, 2)); row && *row >= 0)
        track.row = static_cast<size_t>(*row);
    if (track.fileName.empty()) track.diskFile = diskPathOf(entry);
    return track;
}

void Mp3Playlist::start(std::vector<std::string> entries, std::filesystem::path source) {
    entries_ = std::move(entries);
    source_ = std::move(source);
    position_ = 0;
    stopRequest_ = false;
}

void Mp3Playlist::clear() {
    entries_.clear();
    source_.clear();
    position_ = 0;
    stopRequest_ = false;
    album_ = false;
}

void Mp3Playlist::jumpTo(size_t position) {
    position_ = position;
    stopRequest_ = false;
}

void Mp3Playlist::setLoop(bool on) {
    // Position 0 with the loop on means the last entry was just taken and the position wrapped, so
    // switching off stops after it.
    if (loop_ && !on && position_ == 0) stopRequest_ = true;
    loop_ = on;
}

std::optional<Mp3Track> Mp3Playlist::takeNext() {
    if (stopRequest_) {
        stopRequest_ = false;
        return std::nullopt;
    }
    if (position_ >= entries_.size()) {
        if (!loop_ || entries_.empty()) {
            album_ = false;
            return std::nullopt;
        }
        // Looping goes on from the top; a list that has become shorter replays its last entry.
        position_ = position_ == entries_.size() ? 0 : entries_.size() - 1;
    }
    Mp3Track track = parse(entries_[position_]);
    ++position_;
    // Wrapping at once lets setLoop see position 0. With 3 entries, taking entry 2 moves the
    // position to 3, then to 0.
    if (position_ == entries_.size() && loop_) position_ = 0;
    return track;
}

} // namespace cl
