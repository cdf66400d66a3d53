#pragma once
// Which names may leave a zip: only a bare file name lands in the target folder, so that no entry
// can write beside or above it.

#include <string_view>

namespace cl {

// A name without a folder part: no "/" or "\", not "." or "..", no control characters.
bool IsBareFileName(std::string_view name);

// "*.gif" without regard to case, with something before the extension.
bool HasGifExtension(std::string_view name);

} // namespace cl
