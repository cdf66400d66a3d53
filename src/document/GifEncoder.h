#pragma once
// Encodes an indexed picture as a GIF89a file in memory.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cl {

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::array<uint8_t, 3>> palette; // at most 256 colours
    std::vector<uint8_t> pixels;                 // width * height palette indices, row by row
    int transparentIndex = -1;
};

// Empty when the picture is not consistent (sizes, palette, indices past the palette).
std::string EncodeGif(const IndexedPicture& picture);

} // namespace cl
