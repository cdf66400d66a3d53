#pragma once
// The ten Auto Surf channels of the remote control in "autoSurf.ini": per channel a section
// "autoSurfChannel" + N (N = 1..9, 0) with one key per chosen collection (its name relative to the
// CollectionsRoot) valued "autoShow", and the names in section "Remote channels".

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

inline constexpr std::string_view kAutoSurfFileName = "autoSurf.ini";
inline constexpr std::string_view kRemoteChannelsSection = "Remote channels";
inline constexpr std::string_view kUnnamedChannel = "empty";
inline constexpr int kChannelCount = 10;

// The channel at `index` (0..9) is numbered 1..9 and then 0, as on the remote control.
inline int channelNumber(int index) {
    return (index + 1) % kChannelCount;
}
// The index of the channel shown as "Ch N".
inline int channelIndex(int number) {
    return (number + kChannelCount - 1) % kChannelCount;
}

struct ChannelDefinition {
    std::string name;
    std::vector<std::string> collections; // relative names, sorted

    bool operator==(const ChannelDefinition&) const = default;
};

using ChannelDefinitions = std::array<ChannelDefinition, kChannelCount>;

// An unreadable or missing file gives ten empty channels.
ChannelDefinitions ReadChannelDefinitions(const std::filesystem::path& settingsFolder);
// Replaces the file as a whole. Collections whose names an INI key cannot hold are left out and
// listed in `skipped`; false when the file could not be written (the old one then stays).
bool WriteChannelDefinitions(const std::filesystem::path& settingsFolder, const ChannelDefinitions& channels,
                             std::vector<std::string>* skipped = nullptr);

} // namespace cl
