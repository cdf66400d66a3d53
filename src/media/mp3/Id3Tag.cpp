/*
 * Maps version 1 style numbers to names and builds the text of the track info message. The genre
 * table is indexed directly by style number, so its order is the numbering itself and no entry may
 * be moved or removed. Id3GenreName guards that index; Id3GenreFromText uses it to resolve the
 * numeric forms a version 2 style field can take, and falls back to the trimmed input whenever a
 * number cannot be resolved. Id3Message lays out an Id3Tag's six fields in a fixed order, one per
 * line.
 */
#include "Id3Tag.h"

#include "base/Text.h"

#include <array>

namespace cl {

namespace {

// The style numbers of the version 1 tag (0..79), with the common extensions that follow them.
constexpr std::array<std::string_view, 126> kGenres = {"Blues",
                                                       "Classic Rock",
                                                       "Country",
                                                       "Dance",
                                                       "Disco",
                                                       "Funk",
                                                       "Grunge",
                                                       "Hip-Hop",
                                                       "Jazz",
                                                       "Metal",
                                                       "New Age",
                                                       "Oldies",
                                                       "Other",
                                                       "Pop",
                                                       "R&B",
                                                       "Rap",
                                                       "Reggae",
                                                       "Rock",
                                                       "Techno",
                                                       "Industrial",
                                                       "Alternative",
                                                       "Ska",
                                                       "Death Metal",
                                                       "Pranks",
                                                       "Soundtrack",
                                                       "Euro-Techno",
                                                       "Ambient",
                                                       "Trip-Hop",
                                                       "Vocal",
                                                       "Jazz+Funk",
                                                       "Fusion",
                                                       "Trance",
                                                       "Classical",
                                                       "Instrumental",
                                                       "Acid",
                                                       "House",
                                                       "Game",
                                                       "Sound Clip",
                                                       "Gospel",
                                                       "Noise",
                                                       "AlternRock",
                                                       "Bass",
                                                       "Soul",
                                                       "Punk",
                                                       "Space",
                                                       "Meditative",
                                                       "Instrumental Pop",
                                                       "Instrumental Rock",
                                                       "Ethnic",
                                                       "Gothic",
                                                       "Darkwave",
                                                       "Techno-Industrial",
                                                       "Electronic",
                                                       "Pop-Folk",
                                                       "Eurodance",
                                                       "Dream",
                                                       "Southern Rock",
                                                       "Comedy",
                                                       "Cult",
                                                       "Gangsta",
                                                       "Top 40",
                                                       "Christian Rap",
                                                       "Pop/Funk",
                                                       "Jungle",
                                                       "Native American",
                                                       "Cabaret",
                                                       "New Wave",
                                                       "Psychadelic",
                                                       "Rave",
                                                       "Showtunes",
                                                       "Trailer",
                                                       "Lo-Fi",
                                                       "Tribal",
                                                       "Acid Punk",
                                                       "Acid Jazz",
                                                       "Polka",
                                                       "Retro",
                                                       "Musical",
                                                       "Rock & Roll",
                                                       "Hard Rock",
                                                       "Folk",
                                                       "Folk-Rock",
                                                       "National Folk",
                                                       "Swing",
                                                       "Fast Fusion",
                                                       "Bebob",
                                                       "Latin",
                                                       "Revival",
                                                       "Celtic",
                                                       "Bluegrass",
                                                       "Avantgarde",
                                                       "Gothic Rock",
                                                       "Progressive Rock",
                                                       "Psychedelic Rock",
                                                       "Symphonic Rock",
                                                       "Slow Rock",
                                                       "Big Band",
                                                       "Chorus",
                                                       "Easy Listening",
                                                       "Acoustic",
                                                       "Humour",
                                                       "Speech",
                                                       "Chanson",
                                                       "Opera",
                                                       "Chamber Music",
                                                       "Sonata",
                                                       "Symphony",
                                                       "Booty Bass",
                                                       "Primus",
                                                       "Porn Groove",
                                                       "Satire",
                                                       "Slow Jam",
                                                       "Club",
                                                       "Tango",
                                                       "Samba",
                                                       "Folklore",
                                                       "Ballad",
                                                       "Power Ballad",
                                                       "Rhythmic Soul",
                                                       "Freestyle",
                                                       "Duet",
                                                       "Punk Rock",
                                                       "Drum Solo",
                                                       "A capella",
                                                       "Euro-House",
                                                       "Dance Hall"};

} // namespace

// Returns a copy of the table entry; negative numbers and numbers past the last of the 126 entries
// give an empty string instead of indexing out of range.
std::string Id3GenreName(int number) {
    if (number < 0 || number >= static_cast<int>(kGenres.size())) return {};
    return std::string(kGenres[static_cast<size_t>(number)]);
}

// Resolves a style field. A leading bracket splits it into the number inside and the text after;
// otherwise the whole text is tried as a number. Examples: "(17)" and "17" give "Rock" from the
// table, "(17)Rock" gives "Rock" from the text after the bracket, and "Rock" comes back unchanged.
std::string Id3GenreFromText(std::string_view text) {
    // Trimming first lets " (17) " match the bracket form, since front() is tested only
    // afterwards.
    const std::string t = trimmed(text);
    // number and rest are views into t, so they are valid only while t lives; every return builds
    // a new std::string from them or from t.
    std::string_view number = t;
    std::string_view rest;
    if (!t.empty() && t.front() == '(') {
        const size_t close = t.find(')');
        // An unclosed bracket such as "(17" is not a number form, so the trimmed text is returned
        // as it is.
        if (close == std::string::npos) return t;
        // Takes what lies between the brackets: for "(17)Rock", close is 3, number becomes "17"
        // and rest becomes "Rock".
        number = std::string_view(t).substr(1, close - 1);
        rest = std::string_view(t).substr(close + 1);
    }
    // When the numeric part gives no integer, the whole trimmed text, brackets included, is
    // returned below.
    if (const auto n = parseInteger(number)) {
        // Text after the bracket wins over the number, so "(17)Rock" gives "Rock" with no table
        // lookup; the number only has to be numeric.
        if (!rest.empty()) return trimmed(rest);
        // A number outside the table, such as 200, gives an empty name, so the trimmed input
        // "(200)" is returned rather than nothing.
        const std::string name = Id3GenreName(static_cast<int>(*n));
        return name.empty() ? t : name;
    }
    return t;
}

// Each label is paired with a pointer to its field in tag, so one loop builds all six lines in
// display order. Fields are trimmed but never skipped, so an empty field still gives its label,
// e.g. "Year: ".
std::string Id3Message(const Id3Tag& tag) {
    const std::pair<std::string_view, const std::string*> lines[] = {
        {"Title: ", &tag.title}, {"Artist: ", &tag.artist},   {"Album: ", &tag.album},
        {"Year: ", &tag.year},   {"Comment: ", &tag.comment}, {"Music Style: ", &tag.genre}};
    std::string text;
    for (const auto& [label, value] : lines) {
        // CR LF goes before every line but the first, so the text has no trailing break; for a tag
        // with only the title "X" it begins "Title: X\r\nArtist: \r\nAlbum: ".
        if (!text.empty()) text += "\r\n";
        text += label;
        text += trimmed(*value);
    }
    return text;
}

} // namespace cl
