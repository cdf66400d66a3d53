#pragma once
// The 256-byte block between an installer's program and its zip archive:
//   0   3  "MPU"
//   3   1  flags (5)
//   4   1  length A of the caption
//   5   1  length B of the marker
//   6   1  length C of the package name
//   7 249  the three texts back to back, the rest zero
// The marker is a fixed text that both the builder and the installer program know.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cl {

inline constexpr size_t kInstallerConfigSize = 256;
inline constexpr size_t kInstallerTextRoom = 249;
inline constexpr std::string_view kInstallerSignature = "MPU";
inline constexpr uint8_t kInstallerFlags = 0x05;
inline constexpr std::string_view kInstallerCaption = "Cardlinker Collection installer";
inline constexpr std::string_view kInstallerMarker = "7C1A93E05B2D48F61.CLI";
// What is left for the package name beside the caption and the marker.
inline constexpr size_t kInstallerNameRoom =
    kInstallerTextRoom - kInstallerCaption.size() - kInstallerMarker.size();

struct InstallerConfig {
    uint8_t flags = kInstallerFlags;
    std::string caption{kInstallerCaption};
    std::string marker{kInstallerMarker};
    std::string packageName; // UTF-8, at most kInstallerNameRoom bytes

    // The block for a package: a longer name is cut at a character boundary to fit.
    static InstallerConfig forPackage(std::string_view packageName);

    std::string encode() const; // exactly kInstallerConfigSize bytes
    // Nothing unless the block has the signature, lengths that fit, and our marker.
    static std::optional<InstallerConfig> decode(std::string_view block);
};

// The longest prefix of `text` of at most `bytes` bytes that does not split a UTF-8 character.
std::string Utf8Prefix(std::string_view text, size_t bytes);

} // namespace cl
