#pragma once
// What the installer program does when a recipient runs it: find the package behind itself, find
// this user's program folder by the program's own rules, and install the package's cardlinkers into
// a collection there, while the registry values tell a running program what is happening.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace cl {

struct InstallRequest {
    std::filesystem::path installer;       // the installer file (the running program)
    std::optional<std::string> homeOption; // --home DIR
    std::optional<std::string> collection; // relative to the collections folder; else the package name
    bool replaceExisting = false;          // replace cardlinkers of the same name
    // The package password, asked only when the package is protected; nothing when not given.
    std::function<std::optional<std::string>()> askPassword;
};

// Exit codes of the installer program.
inline constexpr int kInstalled = 0;
inline constexpr int kInstallFailed = 1;
inline constexpr int kNoProgramFolder = 2;
inline constexpr int kWrongPassword = 3;

// Installs and tells the user on `out` (what was done) and `err` (why it failed).
int InstallCollection(const InstallRequest& request, std::ostream& out, std::ostream& err);

} // namespace cl
