#pragma once
// The optional files of the Modules folder. Each only adds a feature; a missing one removes it
// without a message.

#include <filesystem>
#include <optional>
#include <vector>

namespace cl {

struct OptionalModules {
    bool mp3PlayerAvailable = false;                       // "Zuvuv.esp": the "Play MP3" command exists
    std::vector<std::filesystem::path> soundPlayerModules; // every "*.esp", loaded at the first MP3
    std::optional<std::filesystem::path> installerStub;    // "zipsfx32.bin", for collection installers
    std::optional<std::filesystem::path> activityModule;   // "kvtmmon.dll", idle times for Auto Surf
};

// Names compare without regard to case; only regular files count.
OptionalModules FindOptionalModules(const std::filesystem::path& modulesFolder);

} // namespace cl
