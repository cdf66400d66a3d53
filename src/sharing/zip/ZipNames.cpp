/*
 * Checks zip entry names byte by byte: a bare name has no slash or backslash, no control byte or
 * DEL, and is not empty, "." or "..".
 */
#include "ZipNames.h"

#include "base/Text.h"

#include <algorithm>

namespace cl {

bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
    });
}

bool HasGifExtension(std::string_view name) {
    // Needs more than four characters, so ".gif" alone is refused.
    return name.size() > 4 && toLowerAscii(name.substr(name.size() - 4)) == ".gif";
}

} // namespace cl
