/*
 * Builds and parses the fixed 256-byte installer block. encode writes the signature, the flags,
 * three length bytes and the texts back to back. decode checks the size, the signature and the
 * lengths, then requires the marker to match. Utf8Prefix keeps the package name within its room
 * without splitting a character.
 */
#include "InstallerConfig.h"

#include <algorithm>

namespace cl {

std::string Utf8Prefix(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return std::string(text);
    size_t end = bytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

InstallerConfig InstallerConfig::forPackage(std::string_view packageName) {
    InstallerConfig config;
    config.packageName = Utf8Prefix(packageName, kInstallerNameRoom);
    return config;
}

std::string InstallerConfig::encode() const {
    std::string block(kInstallerConfigSize, '\0');
    block.replace(0, kInstallerSignature.size(), kInstallerSignature);
    block[3] = static_cast<char>(flags);
    // Caption and marker are placed first, capped together at the text room. If they took 60
    // bytes, the name would get at most 189.
    const size_t fixed = std::min(caption.size() + marker.size(), kInstallerTextRoom);
    const std::string name = Utf8Prefix(packageName, kInstallerTextRoom - fixed);
    const std::string texts = (caption + marker).substr(0, fixed) + name;
    // When the cap cuts the texts, the caption keeps its length first and the marker gets what
    // remains. The three lengths always add up to the bytes actually written.
    block[4] = static_cast<char>(std::min(caption.size(), fixed));
    block[5] = static_cast<char>(fixed - std::min(caption.size(), fixed));
    block[6] = static_cast<char>(name.size());
    block.replace(7, texts.size(), texts);
    return block;
}

std::optional<InstallerConfig> InstallerConfig::decode(std::string_view block) {
    if (block.size() != kInstallerConfigSize || !block.starts_with(kInstallerSignature)) return std::nullopt;
    const size_t a = static_cast<uint8_t>(block[4]);
    const size_t b = static_cast<uint8_t>(block[5]);
    const size_t c = static_cast<uint8_t>(block[6]);
    // Keeping the sum within 249 keeps every substring inside the block, since 7 + 249 = 256.
    if (a + b + c > kInstallerTextRoom) return std::nullopt;
    InstallerConfig config;
    config.flags = static_cast<uint8_t>(block[3]);
    config.caption = std::string(block.substr(7, a));
    config.marker = std::string(block.substr(7 + a, b));
    config.packageName = std::string(block.substr(7 + a + b, c));
    // The flags and the caption are taken as stored; only a different marker rejects the block.
    if (config.marker != kInstallerMarker) return std::nullopt;
    return config;
}

} // namespace cl
