#pragma once
// The two ways a command ends early; the top level turns them into exit statuses.

#include <stdexcept>

namespace cl::tool {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitFailure = 2;

// The command line is wrong: the usage text follows the message.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The command could not be carried out (unreadable file, not a cardlinker, failed save ...).
struct ToolFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace cl::tool
