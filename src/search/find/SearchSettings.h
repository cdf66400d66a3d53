#pragma once
// The fields a search looks in, in the order they are tested, and the search window's choices as
// kept in "Search.ini" (section "Settings", "Yes"/"No" texts).

#include "TextMatch.h"

#include <QString>

#include <array>
#include <filesystem>

namespace cl {

struct SearchArea {
    const char* key;     // the "Search.ini" key
    const char* caption; // the check box
    const char* section; // the section name shown with a hit
};

inline constexpr int kSearchAreaCount = 12;
inline constexpr int kAttachmentsArea = 11;
const std::array<SearchArea, kSearchAreaCount>& SearchAreas();

struct SearchSettings {
    std::array<bool, kSearchAreaCount> areas{true, true, true, true, true, true,
                                             true, true, true, true, true, true};
    QString lastSearchString;
    bool caseSensitive = false;
    bool wholeWords = false;
    bool showAllResults = false; // every hit in one list instead of a dialog per hit

    MatchRule rule() const { return {caseSensitive, wholeWords}; }
    bool anyArea() const;

    static SearchSettings load(const std::filesystem::path& iniFile);
    // Writes every key; false when the file could not be written.
    bool save(const std::filesystem::path& iniFile) const;
};

inline constexpr const char* kSearchIniName = "Search.ini";

} // namespace cl
