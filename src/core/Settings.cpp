/*
 * Helpers over the preferences: first-start defaults, numbered access to the equaliser bands, and
 * derived names.
 */
#include "Settings.h"

#include <array>

namespace cl {

namespace {
// Member pointers let the eight separate fields be indexed; their order here is the band
// numbering.
constexpr std::array<int Settings::*, 8> kEqBands = {
    &Settings::EQvalue0, &Settings::EQvalue1, &Settings::EQvalue2, &Settings::EQvalue3,
    &Settings::EQvalue4, &Settings::EQvalue5, &Settings::EQvalue6, &Settings::EQvalue7,
};
} // namespace

Settings Settings::defaultsForScreen(QSize screen) {
    Settings s;
    // A 1920x1080 screen gives 960-301 = 659 and 540-146 = 394.
    s.Xcoordinate = screen.width() / 2 - kBrowserHalfWidth;
    s.Ycoordinate = screen.height() / 2 - kBrowserHalfHeight;
    // Derived from the default skin so the pair agrees from the start.
    s.remoteSkin = RemoteSkinName(s.skinToUse);
    return s;
}

int& Settings::eqBand(int band) {
    // at() throws std::out_of_range outside 0..7; a negative band wraps to a huge size_t and
    // throws too.
    return this->*kEqBands.at(static_cast<size_t>(band));
}

int Settings::eqBand(int band) const {
    return this->*kEqBands.at(static_cast<size_t>(band));
}

std::filesystem::path Settings::editorStartFolder(const std::filesystem::path& collectionsRoot) const {
    return lastDirectoryEditor.empty() ? collectionsRoot : std::filesystem::path(lastDirectoryEditor);
}

std::string RemoteSkinName(std::string_view skinToUse) {
    // "Metal non-slip.jpg" gives "Metal non-slip-remote.jpg"; a name shorter than four characters
    // is dropped whole, so "ab" gives "-remote.jpg".
    const size_t keep = skinToUse.size() >= 4 ? skinToUse.size() - 4 : 0;
    return std::string(skinToUse.substr(0, keep)) + "-remote.jpg";
}

} // namespace cl
