#pragma once
// A picture file made fit to be a banner: a GIF keeps its bytes; JPEG and PNG pictures are reduced
// to GIF colours. Throws std::runtime_error with a message that names the picture.

#include <filesystem>
#include <string>

namespace cl {

std::string BannerGifFromPicture(const std::filesystem::path& picture);

} // namespace cl
