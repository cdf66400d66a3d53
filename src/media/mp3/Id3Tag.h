#pragma once
// The six fields of a track's info tag (ID3 version 1, or version 2 when the file has only that),
// and the text the "ID" button shows.

#include <optional>
#include <string>
#include <string_view>

namespace cl {

struct Id3Tag {
    std::string title;
    std::string artist;
    std::string album;
    std::string year;
    std::string comment;
    std::string genre; // the style's name
};

// The name of a style number of the version 1 tag; empty for an unknown number.
std::string Id3GenreName(int number);
// A version 2 style: "(17)", "17", "(17)Rock" or a plain name.
std::string Id3GenreFromText(std::string_view text);

// "Title: ...", "Artist: ", "Album: ", "Year: ", "Comment: ", "Music Style: ", each value trimmed,
// joined by CR LF.
std::string Id3Message(const Id3Tag& tag);

inline constexpr std::string_view kNoInfoTagMessage = "This MP3 file does not contain a valid info tag!";

} // namespace cl
