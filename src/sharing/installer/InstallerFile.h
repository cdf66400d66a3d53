#pragma once
// An installer file: the installer program (the stub), the 256-byte block, then a zip archive
// whose offsets count from the start of the whole file, so that ordinary zip readers open it too.

#include "InstallerConfig.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace cl {

// Writes stub + block + the archive `zipFile` to `target` through a temporary file beside it; the
// result is executable. False, with `error` set, when anything fails; `target` is then unchanged.
bool WriteInstallerFile(const std::filesystem::path& stubFile, const InstallerConfig& config,
                        const std::filesystem::path& zipFile, const std::filesystem::path& target,
                        std::string& error);

struct InstallerLayout {
    uint64_t stubSize = 0;
    InstallerConfig config;
    uint64_t zipOffset = 0; // where the archive's first entry begins
};

// The layout when `file` is an installer of ours: a zip archive whose first entry follows a block
// with our signature and marker, with a program in front of it. Nothing otherwise.
std::optional<InstallerLayout> FindInstallerLayout(const std::filesystem::path& file);

} // namespace cl
