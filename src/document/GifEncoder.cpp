/*
 * Builds a single-frame GIF89a in memory with giflib. The picture is checked first, then giflib
 * writes through appendToString into a string, and the result is either a complete file or empty.
 * A transparent index adds a graphic control extension before the image descriptor.
 */
#include "GifEncoder.h"

#include <gif_lib.h>

namespace cl {

namespace {

// giflib's output callback; UserData is the string that EncodeGif passed to EGifOpen.
int appendToString(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    return length;
}

// transparentIndex may be negative (no transparency) but not past the palette.
bool consistent(const IndexedPicture& p) {
    if (p.width <= 0 || p.height <= 0 || p.width > 65535 || p.height > 65535) return false;
    if (p.palette.empty() || p.palette.size() > 256) return false;
    if (p.pixels.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height)) return false;
    for (uint8_t index : p.pixels)
        if (index >= p.palette.size()) return false;
    return p.transparentIndex < static_cast<int>(p.palette.size());
}

} // namespace

std::string EncodeGif(const IndexedPicture& p) {
    if (!consistent(p)) return {};
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToString, &error);
    if (!gif) return {};
    EGifSetGifVersion(gif, true);

    // The smallest colour resolution that holds the palette, at least 1: 5 colours give 3 bits and
    // an 8-entry map.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(p.palette.size())) ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    for (size_t i = 0; i < p.palette.size(); ++i)
        map->Colors[i] = GifColorType{p.palette[i][0], p.palette[i][1], p.palette[i][2]};

    bool ok = EGifPutScreenDesc(gif, p.width, p.height, bits, 0, map) == GIF_OK;
    if (ok && p.transparentIndex >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = p.transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, p.width, p.height, false, nullptr) == GIF_OK;
    // Rows are copied because EGifPutLine takes a non-const row and the picture is const.
    std::vector<GifPixelType> row(static_cast<size_t>(p.width));
    for (int y = 0; ok && y < p.height; ++y) {
        const auto* start = p.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(p.width);
        row.assign(start, start + p.width);
        ok = EGifPutLine(gif, row.data(), p.width) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The file is closed even after a failure; any failed step leaves the output empty.
    ok = (EGifCloseFile(gif, &error) == GIF_OK) && ok;
    return ok ? out : std::string();
}

} // namespace cl
