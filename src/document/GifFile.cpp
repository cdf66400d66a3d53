/*
 * Splits a GIF into its head (signature, screen descriptor and global colour table) and its
 * blocks, each kept as raw bytes, and serialize joins them back. walkGif does the splitting for
 * parseGif and for measureGif, which keeps no blocks. comment and netscapeLoop build new extension
 * blocks in the same sub-block form that the walker and extensionData read.
 */
#include "GifFile.h"

namespace cl {

namespace {

constexpr std::string_view kNetscape = "NETSCAPE2.0";

// Walks the sub-blocks from `pos` to and including the terminator; gives the offset behind it,
// or npos when the data ends first.
size_t skipSubBlocks(std::string_view data, size_t pos) {
    // For example, with lengths 3 and then 0, the walk skips 1+3 bytes and returns the offset just
    // past the 0.
    while (pos < data.size()) {
        const size_t length = static_cast<unsigned char>(data[pos]);
        if (length == 0) return pos + 1;
        pos += 1 + length;
    }
    return std::string_view::npos;
}

// Bit 7 flags a table; the low three bits n give 2^(n+1) entries of three bytes each, so 0x87
// gives 768 bytes.
size_t colourTableSize(uint8_t packed) { return (packed & 0x80) ? 3u * (1u << ((packed & 7) + 1)) : 0; }

} // namespace

// An application extension whose block-size byte is 11 and whose identifier is the Netscape name.
bool GifBlock::isNetscapeLoop() const {
    return isExtension() && label == kApplicationLabel && bytes.size() >= 14 &&
           static_cast<unsigned char>(bytes[2]) == 11 && std::string_view(bytes).substr(3, 11) == kNetscape;
}

// Starts past the introducer and label. Each sub-block contributes only its bytes before any NUL,
// and the walk stops at the terminator or at the end of the bytes.
std::string GifBlock::extensionData() const {
    std::string out;
    size_t pos = 2;
    while (pos < bytes.size()) {
        const size_t length = static_cast<unsigned char>(bytes[pos]);
        if (length == 0) break;
        const std::string_view piece = std::string_view(bytes).substr(pos + 1, length);
        out.append(piece.substr(0, piece.find('\0')));
        pos += 1 + length;
    }
    return out;
}

GifBlock GifBlock::comment(std::string_view data) {
    GifBlock block{kExtensionIntroducer, kCommentLabel, {}};
    block.bytes.reserve(data.size() + data.size() / 255 + 4);
    block.bytes += static_cast<char>(kExtensionIntroducer);
    block.bytes += static_cast<char>(kCommentLabel);
    // Sub-blocks hold at most 255 bytes: 600 bytes become 255, 255 and 90, and empty data gives
    // only the terminator.
    for (size_t pos = 0; pos < data.size(); pos += 255) {
        const auto piece = data.substr(pos, 255);
        block.bytes += static_cast<char>(piece.size());
        block.bytes += piece;
    }
    block.bytes += '\0';
    return block;
}

GifBlock GifBlock::netscapeLoop(uint16_t loopCount) {
    GifBlock block{kExtensionIntroducer, kApplicationLabel, {}};
    block.bytes = "\x21\xFF\x0B";
    block.bytes += kNetscape;
    block.bytes += "\x03\x01";
    // Loop count stored low byte first.
    block.bytes += static_cast<char>(loopCount & 0xFF);
    block.bytes += static_cast<char>(loopCount >> 8);
    block.bytes += '\0';
    return block;
}

// With no image, every block counts as a first-frame extension.
size_t GifFile::firstImageIndex() const {
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].isImage()) return i;
    return blocks.size();
}

std::string GifFile::serialize() const {
    size_t total = head.size() + 1;
    for (const auto& b : blocks) total += b.bytes.size();
    std::string out;
    out.reserve(total);
    out += head;
    // The signature is set to GIF89a, since extensions need that version; the trailer closes the
    // output.
    if (out.size() >= 6) out.replace(0, 6, "GIF89a");
    for (const auto& b : blocks) out += b.bytes;
    out += '\x3B';
    return out;
}

namespace {

// Walks the blocks up to the trailer; with `keepBlocks` the blocks are kept byte for byte.
GifParseResult walkGif(std::string_view data, bool firstFrameExtensionsOnly, bool keepBlocks) {
    GifParseResult result;
    // Data that is too short or has another signature returns before the status becomes Truncated.
    if (data.size() < 13 || (data.substr(0, 6) != "GIF89a" && data.substr(0, 6) != "GIF87a")) return result;
    // Byte 10 is the packed field of the screen descriptor; the head is 13 bytes plus any global
    // table.
    const size_t headEnd = 13 + colourTableSize(static_cast<uint8_t>(data[10]));
    result.status = GifParseStatus::Truncated;
    if (headEnd > data.size()) return result;
    result.file.head.assign(data.substr(0, headEnd));

    size_t pos = headEnd;
    while (pos < data.size()) {
        const auto introducer = static_cast<uint8_t>(data[pos]);
        size_t end = std::string_view::npos;
        uint8_t label = 0;
        if (introducer == 0x3B) {
            result.status = GifParseStatus::Complete;
            result.end = pos + 1;
            return result;
        } else if (introducer == GifBlock::kExtensionIntroducer) {
            // Running out of data anywhere from here on returns Truncated; an unknown introducer
            // is Malformed.
            if (pos + 2 > data.size()) return result;
            label = static_cast<uint8_t>(data[pos + 1]);
            end = skipSubBlocks(data, pos + 2);
        } else if (introducer == GifBlock::kImageSeparator) {
            // Reading only the first frame's extensions ends at the first image, Complete but
            // without setting end.
            if (firstFrameExtensionsOnly) {
                result.status = GifParseStatus::Complete;
                return result;
            }
            if (pos + 10 > data.size()) return result;
            // The image descriptor is 10 bytes with its packed field last, and a local table may
            // follow it.
            const size_t lzwStart = pos + 10 + colourTableSize(static_cast<uint8_t>(data[pos + 9]));
            // The LZW minimum code size byte, then the data sub-blocks.
            if (lzwStart + 1 > data.size()) return result;
            end = skipSubBlocks(data, lzwStart + 1);
        } else {
            result.status = GifParseStatus::Malformed;
            return result;
        }
        if (end == std::string_view::npos || end > data.size()) return result;
        // measureGif passes false, so only the status and end are produced.
        if (keepBlocks)
            result.file.blocks.push_back({introducer, label, std::string(data.substr(pos, end - pos))});
        pos = end;
    }
    return result;
}

} // namespace

GifParseResult parseGif(std::string_view data, bool firstFrameExtensionsOnly) {
    return walkGif(data, firstFrameExtensionsOnly, true);
}

GifParseResult measureGif(std::string_view data) {
    return walkGif(data, false, false);
}

} // namespace cl
