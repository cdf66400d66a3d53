#pragma once
// The GIF banner of a picture, made by cardlinker-banner-converter in a process of its own: picture
// conversion needs Qt, which the other commands must not load.

#include <filesystem>
#include <string>

namespace cl::tool {

// Throws ToolFailure with the converter's own message when the picture cannot become a banner.
std::string bannerGifFromPicture(const std::filesystem::path& picture);

} // namespace cl::tool
