#pragma once
// The block structure of a GIF file, walked without decoding any image data: the head (signature,
// logical screen descriptor, global colour table), then extension and image blocks kept byte for
// byte, then the trailer. Whatever follows the trailer is not part of the picture.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

struct GifBlock {
    static constexpr uint8_t kExtensionIntroducer = 0x21;
    static constexpr uint8_t kImageSeparator = 0x2C;
    static constexpr uint8_t kCommentLabel = 0xFE;
    static constexpr uint8_t kGraphicControlLabel = 0xF9;
    static constexpr uint8_t kApplicationLabel = 0xFF;

    uint8_t introducer = 0;
    uint8_t label = 0; // extensions only
    std::string bytes; // the whole block as it stands in the file

    bool isExtension() const { return introducer == kExtensionIntroducer; }
    bool isImage() const { return introducer == kImageSeparator; }
    bool isComment() const { return isExtension() && label == kCommentLabel; }
    bool isGraphicControl() const { return isExtension() && label == kGraphicControlLabel; }
    bool isNetscapeLoop() const;

    // The extension's data: its sub-blocks joined. A NUL byte drops the rest of its sub-block.
    std::string extensionData() const;

    static GifBlock comment(std::string_view data);
    static GifBlock netscapeLoop(uint16_t loopCount);
};

struct GifFile {
    std::string head;
    std::vector<GifBlock> blocks; // between the head and the trailer, in file order

    // Index of the first image block: the first frame's extensions are the blocks before it.
    size_t firstImageIndex() const;
    std::string serialize() const; // always "GIF89a", always ends with the trailer
};

enum class GifParseStatus {
    Complete,  // the trailer was reached (or, when stopping early, the first image)
    Truncated, // the data ended inside the structure; what was read so far is kept
    NotGif,    // no GIF signature or no complete screen descriptor
    Malformed, // a byte that starts no block
};

struct GifParseResult {
    GifParseStatus status = GifParseStatus::NotGif;
    GifFile file;
    size_t end = 0; // offset just behind the trailer when complete
};

// With `firstFrameExtensionsOnly` the walk stops at the first image descriptor; that is all a
// reader of cardlinker records needs.
GifParseResult parseGif(std::string_view data, bool firstFrameExtensionsOnly = false);

// Only where the structure ends (status and end); no block is kept.
GifParseResult measureGif(std::string_view data);

} // namespace cl
